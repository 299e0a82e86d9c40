/*
 * Creates the shared theme on first use, with the fonts loaded before it, and derives colours from
 * the ones it is given. QML and C++ receive the same object.
 */
#include "platform/widgets/Theme.h"

#include "platform/core/Log.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace folivo {

Theme& Theme::Instance()
{
    static Theme* theme = [] {
        LoadFonts();
        return new Theme;
    }();
    return *theme;
}

Theme* Theme::create(QQmlEngine* /*engine*/, QJSEngine* /*scriptEngine*/)
{
    Theme* theme = &Instance();
    // Otherwise the QML engine would own the singleton and delete it, while Instance() still hands
    // it out.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

void Theme::LoadFonts()
{
    static bool loaded = false;
    if (loaded) {
        return;
    }
    // Set before the work, so a failed load is not tried again.
    loaded = true;
    int count = 0;
    QDirIterator it(QStringLiteral(":/fonts"), QDir::Files);
    while (it.hasNext()) {
        if (QFontDatabase::addApplicationFont(it.next()) < 0) {
            Log::Warning(QStringLiteral("Could not load the font %1").arg(it.fileName()));
        } else {
            ++count;
        }
    }
    if (count == 0) {
        Log::Warning(QStringLiteral("No built-in fonts found; the system's fonts are used"));
        return;
    }
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(16);
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

QColor Theme::onColor(const QColor& background) const
{
    // Relative luminance after the sRGB curve: white text from a mid tone down.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // A grey of 128 has a luminance of about 0.22 and gets onAccent; a grey of 186 has about 0.49
    // and gets text.
    const double l = 0.2126 * channel(background.redF()) + 0.7152 * channel(background.greenF()) +
                     0.0722 * channel(background.blueF());
    return l < 0.4 ? onAccent : text;
}

QColor Theme::pressedColor(const QColor& colour) const
{
    // Very dark colours go lighter, since darkening them further would hardly show.
    return colour.lightnessF() < 0.25 ? colour.lighter(140) : colour.darker(118);
}

QColor Theme::withAlpha(const QColor& colour, double alpha) const
{
    QColor c = colour;
    // Replaces the colour's own alpha rather than multiplying it.
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

}  // namespace folivo
