#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>

namespace folivo {

// One self-check of the build's settings; the kinds below say what they check.
class ProjectSettingChecker : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    virtual bool Check() { return true; }
};

// The Android manifest removes the phone-state permission (the manifest of the project's Android plug-in).
class ProjectSettingCheckerAndroidManifestReadPhoneState : public folivo::ProjectSettingChecker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _expectedValue MEMBER _expectedValue)
public:
    using ProjectSettingChecker::ProjectSettingChecker;
    bool Check() override;
    static QString ManifestPath();
    static bool CheckManifest(const QString& path);

private:
    bool _expectedValue = true;
};

// Whether a component of a class is in the loaded scenes, compared with the expected value.
class ProjectSettingCheckerAudioSessionSetter : public folivo::ProjectSettingChecker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _expectedValue MEMBER _expectedValue)
public:
    using ProjectSettingChecker::ProjectSettingChecker;
    bool Check() override;

private:
    bool _expectedValue = true;
};

class ProjectSettingCheckerSafeAreaHelper : public folivo::ProjectSettingChecker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _expectedValue MEMBER _expectedValue)
public:
    using ProjectSettingChecker::ProjectSettingChecker;
    bool Check() override;

private:
    bool _expectedValue = true;
};

// The design environment's editor code is never part of the running app: the check answers false.
class ProjectSettingCheckerEditorPostProcess : public folivo::ProjectSettingChecker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _class MEMBER _class)
    Q_PROPERTY(bool _expectedValue MEMBER _expectedValue)
public:
    using ProjectSettingChecker::ProjectSettingChecker;
    bool Check() override { return false; }

private:
    QString _class;
    bool _expectedValue = true;
};

class ProjectSettingCheckerFrameRate : public folivo::ProjectSettingChecker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _expectedValue MEMBER _expectedValue)
public:
    using ProjectSettingChecker::ProjectSettingChecker;
    bool Check() override;

private:
    int _expectedValue = 60;
};

class ProjectSettingCheckerMultiTouchEnabled : public folivo::ProjectSettingChecker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _expectedValue MEMBER _expectedValue)
public:
    using ProjectSettingChecker::ProjectSettingChecker;
    bool Check() override;

private:
    bool _expectedValue = false;
};

// Whether a type of that name is known to the app, compared with the expected value.
class ProjectSettingCheckerPackage : public folivo::ProjectSettingChecker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _class MEMBER _class)
    Q_PROPERTY(QString _assembly MEMBER _assembly)
    Q_PROPERTY(bool _expectedValue MEMBER _expectedValue)
public:
    using ProjectSettingChecker::ProjectSettingChecker;
    bool Check() override;

private:
    QString _class;
    QString _assembly;
    bool _expectedValue = false;
};

// -2: the screen sleeps as the system says; -1: it never sleeps.
class ProjectSettingCheckerSleepTimeout : public folivo::ProjectSettingChecker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _expectedValue MEMBER _expectedValue)
public:
    using ProjectSettingChecker::ProjectSettingChecker;
    bool Check() override;

private:
    int _expectedValue = -2;
};

// Collects the checks on its object and below. In the app its check routine ends at once; the checks are run
// by the developers' tools.
class ProjectSettingsChecker : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _delay MEMBER _delay)
public:
    using Component::Component;
    const QList<QPointer<ProjectSettingChecker>>& Checkers() const { return _checkers; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    int _delay = 1;
    QList<QPointer<ProjectSettingChecker>> _checkers;
};

}  // namespace folivo
