#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

namespace folivo {

// The one source of the app's colours, type sizes and spacing. Sizes are in layout points: the canvas scale
// turns them into pixels. Everything else reads them from here, so that a change of look is one file.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Surfaces and text: white and warm greys, one accent.
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surfaceStrong MEMBER surfaceStrong CONSTANT)
    Q_PROPERTY(QColor line MEMBER line CONSTANT)
    Q_PROPERTY(QColor lineStrong MEMBER lineStrong CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor textQuiet MEMBER textQuiet CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor accentSoft MEMBER accentSoft CONSTANT)
    Q_PROPERTY(QColor onAccent MEMBER onAccent CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor pressedOverlay MEMBER pressedOverlay CONSTANT)
    Q_PROPERTY(QColor hoverOverlay MEMBER hoverOverlay CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor dark MEMBER dark CONSTANT)
    Q_PROPERTY(QColor onDark MEMBER onDark CONSTANT)
    Q_PROPERTY(QColor focusRing MEMBER focusRing CONSTANT)
    Q_PROPERTY(double disabledOpacity MEMBER disabledOpacity CONSTANT)

    // Type: Inter in four sizes, and the icon font.
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(QString iconFamily MEMBER iconFamily CONSTANT)
    Q_PROPERTY(int fontCaption MEMBER fontCaption CONSTANT)
    Q_PROPERTY(int fontBody MEMBER fontBody CONSTANT)
    Q_PROPERTY(int fontTitle MEMBER fontTitle CONSTANT)
    Q_PROPERTY(int fontDisplay MEMBER fontDisplay CONSTANT)

    // The 8-point grid.
    Q_PROPERTY(int grid MEMBER grid CONSTANT)
    Q_PROPERTY(int spacingXS MEMBER spacingXS CONSTANT)
    Q_PROPERTY(int spacingS MEMBER spacingS CONSTANT)
    Q_PROPERTY(int spacingM MEMBER spacingM CONSTANT)
    Q_PROPERTY(int spacingL MEMBER spacingL CONSTANT)
    Q_PROPERTY(int spacingXL MEMBER spacingXL CONSTANT)
    Q_PROPERTY(int margin MEMBER margin CONSTANT)

    // Control sizes.
    Q_PROPERTY(int touchTarget MEMBER touchTarget CONSTANT)
    Q_PROPERTY(int headerHeight MEMBER headerHeight CONSTANT)
    Q_PROPERTY(int buttonHeight MEMBER buttonHeight CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int iconSizeSmall MEMBER iconSizeSmall CONSTANT)
    Q_PROPERTY(int radiusSmall MEMBER radiusSmall CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int radiusLarge MEMBER radiusLarge CONSTANT)
    Q_PROPERTY(int lineWidth MEMBER lineWidth CONSTANT)
    Q_PROPERTY(int focusWidth MEMBER focusWidth CONSTANT)
    Q_PROPERTY(int maxContentWidth MEMBER maxContentWidth CONSTANT)

public:
    static Theme& Instance();
    static Theme* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Adds the built-in fonts and makes Inter the application font. Safe to call more than once.
    static void LoadFonts();

    // The text colour that reads well on `background`: white on dark colours (a book's header), else text.
    Q_INVOKABLE QColor onColor(const QColor& background) const;
    // `colour` made lighter or darker for the pressed state of a filled control.
    Q_INVOKABLE QColor pressedColor(const QColor& colour) const;
    // `colour` at a given opacity, for soft tinted surfaces.
    Q_INVOKABLE QColor withAlpha(const QColor& colour, double alpha) const;

    QColor background{255, 255, 255};
    QColor surface{247, 244, 242};
    QColor surfaceStrong{238, 233, 230};
    QColor line{221, 214, 210};
    // The border of an idle choice (a filter button), a step darker than a line.
    QColor lineStrong{186, 173, 166};
    QColor text{43, 38, 35};
    QColor textQuiet{137, 126, 119};
    QColor accent{36, 88, 214};
    QColor accentSoft{233, 239, 252};
    QColor onAccent{255, 255, 255};
    QColor danger{196, 53, 43};
    QColor success{46, 125, 79};
    QColor pressedOverlay{43, 38, 35, 31};
    QColor hoverOverlay{43, 38, 35, 15};
    QColor scrim{20, 17, 15, 115};
    QColor dark{18, 17, 16};
    QColor onDark{255, 255, 255};
    QColor focusRing{36, 88, 214};
    double disabledOpacity = 0.38;

    QString fontFamily = QStringLiteral("Inter");
    QString iconFamily = QStringLiteral("Material Icons");
    int fontCaption = 13;
    int fontBody = 16;
    int fontTitle = 20;
    int fontDisplay = 28;

    int grid = 8;
    int spacingXS = 4;
    int spacingS = 8;
    int spacingM = 16;
    int spacingL = 24;
    int spacingXL = 32;
    int margin = 16;

    int touchTarget = 48;
    int headerHeight = 56;
    int buttonHeight = 48;
    int iconSize = 24;
    int iconSizeSmall = 18;
    int radiusSmall = 8;
    int radius = 12;
    int radiusLarge = 16;
    int lineWidth = 1;
    int focusWidth = 2;
    int maxContentWidth = 720;

private:
    Theme() = default;
};

}  // namespace folivo
