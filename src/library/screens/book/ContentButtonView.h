#pragma once

#include "frame/mvvm/View.h"
#include "library/screens/PooledView.h"
#include "library/viewmodels/ContentViewModel.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QMetaMethod>
#include <QUrl>

class QQmlEngine;
class QJSEngine;

#include <functional>

namespace folivo::library {

// One media button: the type's icon, a mark once the item was used, the chapter's tint and the title. The
// tap is not the view's: it goes to the content dispatch of the players (ContentButtonDispatch).
class ContentButtonView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public PooledView<ContentViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString typeIconName READ TypeIconName NOTIFY buttonChanged)
    Q_PROPERTY(QUrl typeIconSprite READ TypeIconSprite NOTIFY buttonChanged)
    Q_PROPERTY(QString typeGlyph READ TypeGlyph NOTIFY buttonChanged)
    Q_PROPERTY(bool usedVisible READ UsedVisible NOTIFY buttonChanged)
    Q_PROPERTY(QColor iconColor READ IconColor NOTIFY buttonChanged)
    Q_PROPERTY(QString titleText READ TitleText NOTIFY buttonChanged)
    Q_PROPERTY(bool interactable READ Interactable NOTIFY buttonChanged)
public:
    using PooledView::PooledView;

    QString TypeIconName() const { return _typeIconName; }
    QUrl TypeIconSprite() const { return _typeIconSprite; }
    QString TypeGlyph() const { return _typeGlyph; }
    bool UsedVisible() const { return _usedVisible; }
    QColor IconColor() const { return _iconColor; }
    QString TitleText() const { return _titleText; }
    bool Interactable() const { return _interactable; }

    // The name of the icon that the media item shows (a content-type icon name, or its own override).
    static QString IconNameFor(const ContentViewModel& vm);
    // The icon font's glyph for an icon name; a generic one for names it does not know (custom icons).
    static QString GlyphFor(const QString& iconName);

    Q_INVOKABLE void OnItemClicked() {}
    // The button's tap: hands the item to the content dispatch.
    Q_INVOKABLE void OnButtonTapped();

signals:
    void buttonChanged();

protected:
    void ViewModelUpdated() override;

private:
    QString _typeIconName;
    QUrl _typeIconSprite;
    QString _typeGlyph;
    bool _usedVisible = false;
    QColor _iconColor{0, 0, 0};
    QString _titleText;
    bool _interactable = false;
};

// Where a media button's tap goes: to a handler set in code, else to the scene, which hears openRequested and
// hands the item to the players. With neither, a tap is logged and nothing opens.
class ContentButtonDispatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using Handler = std::function<void(ContentViewModel*)>;
    static ContentButtonDispatch* Instance();
    static ContentButtonDispatch* create(QQmlEngine*, QJSEngine*);
    static void SetHandler(Handler handler);
    static bool HasHandler();
    static void Open(ContentViewModel* content);

signals:
    void openRequested(folivo::library::ContentViewModel* content);

private:
    explicit ContentButtonDispatch(QObject* parent = nullptr) : QObject(parent) {}
    bool IsHeard() const { return isSignalConnected(QMetaMethod::fromSignal(&ContentButtonDispatch::openRequested)); }
    Handler _handler;
};

}  // namespace folivo::library
