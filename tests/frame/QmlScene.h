/*
 * Turns QML text into a live item tree of 400 by 800, hands it to SceneRuntime and then processes
 * the events this leaves pending. If creation fails, the constructor records a test failure and
 * Root() and Find() return null, so tests need to check before using the scene.
 */
#pragma once

#include "platform/scene/Component.h"
#include "support/TestSupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace folivo::test {

// A piece of a scene made from QML text, its components created as the scene runtime does for a load.
class QmlScene {
public:
    explicit QmlScene(const QByteArray& body, const QByteArray& imports = {})
    {
        _engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&_engine);
        // The extra imports run straight into the body, so they must bring their own closing line
        // break.
        component.setData("import QtQuick\nimport Folivo.Platform\nimport Folivo.Frame\n" + imports + body,
                          QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        _root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!_root) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        _root->setSize({400, 800});
        SceneRuntime::Instance().Adopt(_root.get());
        ProcessEvents();
    }
    QQuickItem* Root() const { return _root.get(); }
    template <typename T = QObject>
    T* Find(const QString& name) const
    {
        return _root ? _root->findChild<T*>(name) : nullptr;
    }
    QQmlEngine& Engine() { return _engine; }
    void Destroy() { _root.reset(); }

private:
    // Declared before _root, so the items are destroyed while their engine still exists.
    QQmlEngine _engine;
    std::unique_ptr<QQuickItem> _root;
};

}  // namespace folivo::test
