/*
 * Keeps the run's build mode, target frame rate, multi-touch switch and log filter in one
 * surviving component. The first instance to reach OnCreate applies its values, lets the
 * deployment settings override the mode, picks the log filter from the table and then raises its
 * initialized event. Later instances delete themselves, and the static getters read the first one
 * through _instance.
 */
#include "frame/settings/AppSettings.h"

#include "frame/settings/DeploymentSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"

#include <QMetaEnum>

namespace folivo {

namespace {
bool multiTouch = false;

LogLevel FilterOf(int logType)
{
    switch (logType) {
        case LogType::Log:
            return LogLevel::Info;
        case LogType::Warning:
            return LogLevel::Warning;
        default:
            // Error, Assert and Exception: only the severe messages pass.
            return LogLevel::Error;
    }
}
}  // namespace

// A QPointer turns null when the instance is destroyed, and RuntimeBuildMode then answers RELEASE
// again.
QPointer<AppSettings> AppSettings::_instance;

BuildModeLogLevel::BuildModeLogLevel(QObject* parent)
    : QObject(parent), buildMode(AppSettings::PREVIEW), logType(LogType::Log)
{
}

BuildModeLogLevel::BuildModeLogLevel(int mode, int type, QObject* parent)
    : QObject(parent), buildMode(mode), logType(type)
{
}

AppSettings::AppSettings(QObject* parent) : Component(parent)
{
    // The table starts with one row, which limits RELEASE to warnings and errors. The row is a
    // child of this object and is freed with it.
    _buildModeLogLevels.push_back(new BuildModeLogLevel(RELEASE, LogType::Warning, this));
}

AppSettings::~AppSettings() = default;

AppSettings::BuildMode AppSettings::RuntimeBuildMode()
{
    return _instance ? static_cast<BuildMode>(_instance->_runtimeBuildMode) : RELEASE;
}

AppSettings* AppSettings::Instance()
{
    return _instance;
}

QString AppSettings::BuildModeName(int mode)
{
    // valueToKey gives null for an unknown value, which fromLatin1 turns into an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<BuildMode>().valueToKey(mode));
}

int AppSettings::BuildModeFromName(const QString& name)
{
    bool ok = false;
    // The match is case-sensitive: "TEST" gives 2, "test" gives -1.
    const int value = QMetaEnum::fromType<BuildMode>().keyToValue(name.toLatin1().constData(), &ok);
    return ok ? value : -1;
}

void AppSettings::ResetToDefaultFrameRate()
{
    if (_instance) {
        FrameLoop::Instance().SetTargetFrameRate(_instance->_targetFrameRate);
    }
}

bool AppSettings::MultiTouchEnabled()
{
    return multiTouch;
}

void AppSettings::SetMultiTouchEnabled(bool enabled)
{
    multiTouch = enabled;
}

void AppSettings::SetConfiguredBuildMode(int mode)
{
    _runtimeBuildMode = mode;
    const QString name = BuildModeName(mode);
    // The last raised name starts empty, so the first known mode is raised even if it equals the
    // default: 0 raises "RELEASE", a second 0 raises nothing. The log filter is not touched here.
    if (name != _buildModeLastSet) {
        _buildModeLastSet = name;
        _runtimeBuildModeChanged.Raise(name);
    }
}

void AppSettings::OnCreate()
{
    if (_instance && _instance != this) {
        // The first scene loaded again: the first instance stays in charge.
        if (QQuickItem* object = Object()) {
            // Deferred, because this instance is still inside its own callback.
            object->deleteLater();
        } else {
            deleteLater();
        }
        return;
    }
    SetMultiTouchEnabled(_useMultiTouchDefaultValue);
    FrameLoop::Instance().SetTargetFrameRate(_targetFrameRate);
    // Set before the mode is, so a listener of the mode change already gets this instance's mode
    // from RuntimeBuildMode().
    _instance = this;
    if (QQuickItem* object = Object(); object != nullptr && SceneManager::Instance() != nullptr) {
        SceneManager::Instance()->KeepAcrossLoads(object);
    }
    // The deployment decides the mode; the scene's value is the default for a file that names none.
    if (const auto mode = DeploymentSettings::Current().buildMode) {
        SetConfiguredBuildMode(*mode);
    }
    // Runs after the deployment's override, so the final mode counts. The first matching row wins;
    // with no match the filter stays as it was.
    for (const BuildModeLogLevel* level : _buildModeLogLevels) {
        if (level != nullptr && level->buildMode == _runtimeBuildMode) {
            Log::SetFilter(FilterOf(level->logType));
            break;
        }
    }
    _initialized.Raise();
}

QQmlListProperty<BuildModeLogLevel> AppSettings::BuildModeLogLevels()
{
    // The second argument comes back to the static callbacks as list->data, which they cast to
    // AppSettings.
    return {this,
            this,
            &AppSettings::AppendLevel,
            &AppSettings::CountLevels,
            &AppSettings::LevelAt,
            &AppSettings::ClearLevels};
}

qsizetype AppSettings::CountLevels(QQmlListProperty<BuildModeLogLevel>* list)
{
    return static_cast<qsizetype>(static_cast<AppSettings*>(list->data)->_buildModeLogLevels.size());
}

BuildModeLogLevel* AppSettings::LevelAt(QQmlListProperty<BuildModeLogLevel>* list, qsizetype index)
{
    auto& levels = static_cast<AppSettings*>(list->data)->_buildModeLogLevels;
    return index >= 0 && index < static_cast<qsizetype>(levels.size()) ? levels[static_cast<size_t>(index)] : nullptr;
}

void AppSettings::AppendLevel(QQmlListProperty<BuildModeLogLevel>* list, BuildModeLogLevel* level)
{
    static_cast<AppSettings*>(list->data)->_buildModeLogLevels.push_back(level);
}

void AppSettings::ClearLevels(QQmlListProperty<BuildModeLogLevel>* list)
{
    // Forgets the rows without deleting them; the list does not own them.
    static_cast<AppSettings*>(list->data)->_buildModeLogLevels.clear();
}

}  // namespace folivo
