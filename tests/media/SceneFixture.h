/*
 * Builds a QML root item from source text, shows it in a window and hands it to the scene runtime,
 * then lets pending events run before the constructor returns. When the QML does not give an item,
 * the root stays null and the error text is kept, so callers check Root() before they use Find().
 */
#pragma once

#include "platform/scene/Component.h"
#include "support/TestSupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace folivo::test {

// One screen of the media module, made from QML in a phone-sized window, with its components created.
class SceneFixture {
public:
    explicit SceneFixture(const QByteArray& qml, QSize size = {412, 915})
    {
        _engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        _window.resize(size);
        QQmlComponent component(&_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        _root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!_root) {
            _error = component.errorString();
            return;
        }
        // This sets the visual parent only; the unique_ptr still owns the item.
        _root->setParentItem(_window.contentItem());
        _root->setSize(size);
        _window.show();
        SceneRuntime::Instance().Adopt(_root.get());
        ProcessEvents();
    }
    ~SceneFixture() { _root.reset(); }

    QQuickItem* Root() const { return _root.get(); }
    QString Error() const { return _error; }
    QQuickWindow& Window() { return _window; }
    QQmlEngine& Engine() { return _engine; }
    template <typename T>
    T* Find(const char* name = nullptr) const
    {
        return name ? _root->findChild<T*>(QString::fromLatin1(name)) : _root->findChild<T*>();
    }

private:
    // Members are destroyed in reverse order, so the item and the window are gone before the
    // engine.
    QQmlEngine _engine;
    QQuickWindow _window;
    std::unique_ptr<QQuickItem> _root;
    QString _error;
};

}  // namespace folivo::test
