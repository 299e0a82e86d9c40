/*
 * Serves localized texts to QML and raises a revision number when the language's texts change.
 */
#include "ui/widgets/UiTexts.h"

#include "frame/localization/Language.h"

#include <QQmlEngine>

namespace folivo {

UiTexts::UiTexts(QObject* parent) : QObject(parent)
{
    auto bump = [this] {
        ++_revision;
        emit revisionChanged();
    };
    Language::OnTextsChanged(this, bump);
}

UiTexts* UiTexts::create(QQmlEngine* /*engine*/, QJSEngine* /*js*/)
{
    static UiTexts* instance = new UiTexts();
    // Without this the QML engine would own the static instance and delete it on shutdown.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

// The revision is unused here; passing UiTexts.revision makes a binding depend on it and run
// again.
QString UiTexts::get(const QString& key, int /*revision*/, const QString& fallback) const
{
    const QString text = Language::Text(key);
    return text.isEmpty() ? (fallback.isEmpty() ? key : fallback) : text;
}

}  // namespace folivo
