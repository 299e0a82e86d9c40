#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace folivo {

// Hides its object in the chosen build modes, or everywhere but in them.
class SceneObjectDisablerByBuildMode : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _disableMode MEMBER _disableMode)
    Q_PROPERTY(QList<int> _selectedBuildModes MEMBER _selectedBuildModes)
public:
    enum DisableMode { DisableOnSelectedBuildModes = 0, EnableOnSelectedBuildModes = 1 };
    Q_ENUM(DisableMode)
    using Component::Component;

protected:
    void OnReady() override;

private:
    int _disableMode = DisableOnSelectedBuildModes;
    QList<int> _selectedBuildModes;
};

// Removes its object from builds made for the pupils (those compiled without debugging).
class EnableForDevelopment : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    static bool IsDevelopmentBuild();

protected:
    void OnCreate() override;
};

// Hides its object in RELEASE.
class PanelDevelopmentAndTestController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;

protected:
    void OnReady() override;
};

// Appends " (MODE)" to a version label in every mode but RELEASE: 3.1.5 reads 3.1.5 (TEST).
class AppVersionAppModeSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _textfield MEMBER _textfield)
public:
    using Component::Component;
    static QString WithMode(const QString& text, int mode);

protected:
    void OnReady() override;

private:
    QPointer<QQuickItem> _textfield;
};

// The same for a rich-text label.
class AppVersionAppModeSetterRichText : public folivo::AppVersionAppModeSetter {
    Q_OBJECT
    QML_ELEMENT
public:
    using AppVersionAppModeSetter::AppVersionAppModeSetter;
};

// Fills "#VERSION#", "#PLATFORM#", "#OS#", "#ARCHITECTURE#", "#BITS#" and "#RUNTIME#" in the label it sits on.
class AppVersionSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    static QString GetArchitecture();
    static QString GetBits();
    static QString Fill(QString text);

protected:
    void OnReady() override;
};

// The developer menu's frame-rate entry: a whole number 1..60 sets the target frame rate.
class DevMenuSetFramerate : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _textFramerateIs MEMBER _textFramerateIs)
    Q_PROPERTY(QQuickItem* _textFramerateNew MEMBER _textFramerateNew)
public:
    using Component::Component;
    Q_INVOKABLE void SetFramerate();
    Q_INVOKABLE void UpdateTextfields();

protected:
    void OnReady() override { UpdateTextfields(); }

private:
    QPointer<QQuickItem> _textFramerateIs;
    QPointer<QQuickItem> _textFramerateNew;
};

}  // namespace folivo
