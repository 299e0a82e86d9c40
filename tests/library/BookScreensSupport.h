#pragma once

#include "LibraryTestSupport.h"
#include "frame/localization/Language.h"
#include "frame/util/BuiltInResources.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/device/FakeDevice.h"
#include "platform/scene/Component.h"
#include "support/TestSupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace folivo::test {

// The app's own language file, in English or German, so that the screens show their real texts.
inline void UseAppLanguage(FakeDevice& device, const QString& id)
{
    Language::Reset();
    device.systemLanguage = id;
    Device::SetCurrent(&device);
    BuiltInResources::Register(QStringLiteral("Language/Language"),
                               QStringLiteral(SAMPLE_SHELF) + QStringLiteral("/../src/app/language/Language.xml"));
    Language::SetResourcesXmlPath(QStringLiteral("Language/Language"));
    Language::SetPersistantXmlPath(IOConfig::Join(IOConfig::FILES_PATH(), QStringLiteral("language/Language.xml")));
    Language::Initialize();
    Language::SetLanguage(id);
}

inline void DropAppLanguage()
{
    Language::Reset();
    BuiltInResources::Unregister(QStringLiteral("Language/Language"));
}

// A piece of a scene from QML text with the library's types, its components created as a load creates them.
class LibraryScene {
public:
    explicit LibraryScene(const QByteArray& body, QSizeF size = {412, 915})
    {
        _engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&_engine);
        component.setData("import QtQuick\nimport Folivo.Platform\nimport Folivo.Frame\nimport Folivo.Library\n" + body,
                          QUrl(QStringLiteral("qrc:/test/LibraryScene.qml")));
        _root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!_root) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        _root->setSize(size);
        SceneRuntime::Instance().Adopt(_root.get());
        ProcessEvents();
    }
    QQuickItem* Root() const { return _root.get(); }
    template <typename T = QObject>
    T* Find(const QString& name = {}) const
    {
        return _root ? _root->findChild<T*>(name) : nullptr;
    }
    QQmlEngine& Engine() { return _engine; }
    // An item by name along the item tree (delegates of a repeater are not the QObject children of the scene).
    QQuickItem* Item(const QString& name) const { return FindItem(_root.get(), name); }
    static QQuickItem* FindItem(QQuickItem* from, const QString& name)
    {
        if (from == nullptr) {
            return nullptr;
        }
        if (from->objectName() == name) {
            return from;
        }
        for (QQuickItem* child : from->childItems()) {
            if (QQuickItem* found = FindItem(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

private:
    QQmlEngine _engine;
    std::unique_ptr<QQuickItem> _root;
};

}  // namespace folivo::test
