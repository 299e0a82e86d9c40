#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQmlListProperty>

#include <vector>

namespace folivo {

// The platform log's levels as the build-mode table names them. A filter level passes its own level and the
// ones numbered below it; exceptions always pass.
class LogType : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an enumeration")
public:
    enum Value { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    Q_ENUM(Value)
};

// One row of the build mode's log table: in this mode, the log passes this level and the more severe ones.
class BuildModeLogLevel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _buildMode MEMBER buildMode)
    Q_PROPERTY(int _logType MEMBER logType)
public:
    explicit BuildModeLogLevel(QObject* parent = nullptr);
    BuildModeLogLevel(int mode, int type, QObject* parent = nullptr);
    int buildMode;
    int logType;
};

// The build mode of this run, set once in the first scene and kept for the whole run. The deployment's settings
// file, when it names a mode, wins over the scene's value. The same component fixes the target frame rate and
// the multi-touch switch, and sets the log filter for the mode.
class AppSettings : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _useMultiTouchDefaultValue MEMBER _useMultiTouchDefaultValue)
    Q_PROPERTY(int _targetFrameRate MEMBER _targetFrameRate)
    Q_PROPERTY(int _runtimeBuildMode READ EditorInstanceBuildMode WRITE SetConfiguredBuildMode)
    Q_PROPERTY(QQmlListProperty<folivo::BuildModeLogLevel> _buildModeLogLevels READ BuildModeLogLevels)
    Q_PROPERTY(bool _logAllInEditorMode MEMBER _logAllInEditorMode)
    Q_PROPERTY(folivo::SceneEvent* _initialized READ Initialized CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _runtimeBuildModeChanged READ RuntimeBuildModeChanged CONSTANT)
public:
    enum BuildMode { RELEASE = 0, DEVELOPMENT = 1, TEST = 2, PREVIEW = 3, DEBUG = 4, IAP = 5 };
    Q_ENUM(BuildMode)

    explicit AppSettings(QObject* parent = nullptr);
    ~AppSettings() override;

    // The live instance's mode; RELEASE before the first scene made one.
    static BuildMode RuntimeBuildMode();
    static AppSettings* Instance();
    // The mode's name as shown and raised, such as "DEVELOPMENT"; empty for a value outside the enumeration.
    static QString BuildModeName(int mode);
    // The mode of a name; -1 when the name is none of the six.
    static int BuildModeFromName(const QString& name);
    static void ResetToDefaultFrameRate();
    // The platform's multi-touch switch. Qt always delivers every touch point; the switch tells the app's
    // gesture code whether to look past the first one.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    int EditorInstanceBuildMode() const { return _runtimeBuildMode; }
    // A change of the configured mode: raises RuntimeBuildModeChanged when the name differs from the last raised.
    void SetConfiguredBuildMode(int mode);

    VoidEvent* Initialized() { return &_initialized; }
    StringEvent* RuntimeBuildModeChanged() { return &_runtimeBuildModeChanged; }

    QQmlListProperty<BuildModeLogLevel> BuildModeLogLevels();
    std::vector<BuildModeLogLevel*>& LogLevels() { return _buildModeLogLevels; }

protected:
    void OnCreate() override;

private:
    static qsizetype CountLevels(QQmlListProperty<BuildModeLogLevel>* list);
    static BuildModeLogLevel* LevelAt(QQmlListProperty<BuildModeLogLevel>* list, qsizetype index);
    static void AppendLevel(QQmlListProperty<BuildModeLogLevel>* list, BuildModeLogLevel* level);
    static void ClearLevels(QQmlListProperty<BuildModeLogLevel>* list);

    static QPointer<AppSettings> _instance;
    bool _useMultiTouchDefaultValue = false;
    int _targetFrameRate = 60;
    int _runtimeBuildMode = RELEASE;
    QString _buildModeLastSet;
    std::vector<BuildModeLogLevel*> _buildModeLogLevels;
    bool _logAllInEditorMode = false;
    VoidEvent _initialized;
    StringEvent _runtimeBuildModeChanged;
};

}  // namespace folivo
