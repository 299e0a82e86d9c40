/*
 * Brings the app up in one ordered pass and takes it down again. Start locks the data folder,
 * opens the preferences, applies the settings and fills the static services with paths and
 * resources; then it makes the engine, window, device and scenes, and loads the first scene last.
 * The scene manager works with the engine and with a stage item inside the window, so both must
 * exist before it and outlast it. From then on Qt's signals drive the scene runtime: state changes
 * pause or resume it, and quitting ends it and saves the preferences.
 */
#include "app/App.h"

#include "frame/localization/Language.h"
#include "frame/localization/LanguageComponents.h"
#include "frame/navigation/Panel.h"
#include "frame/settings/DeploymentSettings.h"
#include "frame/settings/IOConfig.h"
#include "frame/startup/AppInitializer_Upgrade_FV2_to_FV3.h"
#include "frame/util/BuiltInResources.h"
#include "media/player/ContentPlayers.h"
#include "media/player/MediaPaths.h"
#include "platform/core/Log.h"
#include "platform/device/linux/LinuxDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/Theme.h"
#include "scan/ar/ARController.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

#include <cstdio>

namespace folivo {

App::App(Options options, QObject* parent) : QObject(parent), _options(std::move(options))
{
}

App::~App()
{
    // Scenes first: their components still talk to the window and the engine as they go.
    _scenes.reset();
    _window.reset();
    _engine.reset();
    // Saved last, to include what the scenes stored while they were torn down. The lock is a
    // member and is released only after this body, so the folder is still held during the save.
    PreferenceStore::Instance().Save();
}

// The generic location carries no application name, so the result does not depend on what main()
// sets. Without XDG_DATA_HOME it is ~/.local/share/folivo.
QString App::DataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("folivo"));
}

bool App::Start(const QString& firstScene)
{
    const QString data = _options.dataFolder.isEmpty() ? DataFolder() : _options.dataFolder;
    // The folder must exist before the lock, which cannot create its file in a missing one.
    QDir().mkpath(data);
    _lock = std::make_unique<QLockFile>(QDir(data).filePath(QStringLiteral(".lock")));
    // Zero means that a lock never expires by age, so an instance that has run for hours keeps its
    // folder. A lock left by a dead process is still recognised by its process id.
    _lock->setStaleLockTime(0);
    if (!_lock->tryLock(0)) {
        std::fprintf(stderr, "Folivo is already running on %s.\n", qPrintable(QDir::toNativeSeparators(data)));
        return false;
    }
    // Opened only under the lock, so that two instances do not write the same preferences file.
    PreferenceStore::Instance().Open(QDir(data).filePath(QStringLiteral("preferences.json")));
    if (!ApplySettings()) {
        return false;
    }
    IOConfig::SetPersistentDataPath(data);
    // Before anything writes a preference: the wipe of what the previous generation left must not take
    // this start's own values (the language's) with it.
    AppInitializer_Upgrade_FV2_to_FV3::Run();
    MediaPaths::SetDataRoot(IOConfig::FILESYNC_STORAGE_PATH());
    // The text is looked up at each call, not stored here; an unknown key gives an empty string.
    ContentPlayers::SetTextSource([](const QString& key) { return Language::GetText(key).value_or(QString()); });
    BuiltInResources::Register(QStringLiteral("PanelsDefaultSettings"), Panel::PanelsDefaultSettingsFile);
    BuiltInResources::Register(QStringLiteral("Language/Language"),
                               QStringLiteral(":/qt/qml/Folivo/App/language/Language.xml"));
    // The help screen's pictures, one set per language: "HelpPages/de/Page_1" and on.
    const QDir help(QStringLiteral(":/qt/qml/Folivo/App/help"));
    for (const QString& language : help.entryList(QDir::Dirs)) {
        for (const QFileInfo& page : QDir(help.filePath(language)).entryInfoList({QStringLiteral("*.png")})) {
            BuiltInResources::Register(QStringLiteral("HelpPages/%1/%2").arg(language, page.completeBaseName()),
                                       page.absoluteFilePath());
        }
    }
    // Before the first scene: its labels may ask for texts before its configurator runs, and the first use
    // must already know the downloaded copy to drop a stale one.
    Language::SetResourcesXmlPath(QStringLiteral("Language/Language"));
    Language::SetPersistantXmlPath(LanguagePathConfigurator::DownloadedCopyPath());
    scan::ARController::SetFrameSourcePath(_options.camera);

    Theme::LoadFonts();
    _engine = std::make_unique<QQmlEngine>();
    _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(_engine.get(), &QQmlEngine::warnings, this, [](const QList<QQmlError>& warnings) {
        for (const auto& w : warnings) {
            Log::Warning(w.toString());
        }
    });
    // Queued, so that a quit asked for while the first scene loads waits for the event loop; a
    // direct call before exec() would have no effect.
    QObject::connect(_engine.get(), &QQmlEngine::quit, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    _window = std::make_unique<QQuickWindow>();
    _window->setTitle(QStringLiteral("Folivo"));
    _window->setColor(Qt::white);
    _window->resize(_options.window);
    _window->setMinimumSize(Options::MinimumWindow);
    auto* stage = new QQuickItem(_window->contentItem());
    stage->setObjectName(QStringLiteral("stage"));
    // The content item does not resize its children, so the stage copies its size on each change.
    // The stage is also the connections' context, which ends them when it is destroyed.
    auto fit = [stage, this] { stage->setSize(_window->contentItem()->size()); };
    QObject::connect(_window->contentItem(), &QQuickItem::widthChanged, stage, fit);
    QObject::connect(_window->contentItem(), &QQuickItem::heightChanged, stage, fit);
    // The signals report only later changes, so the first size is set by hand.
    fit();

    _device = std::make_unique<LinuxDevice>();
    _device->SetWindow(_window.get());
    Device::SetCurrent(_device.get());

    _scenes = std::make_unique<SceneManager>(_engine.get(), stage);
    RegisterScenes();

    // Qt::ApplicationInactive matches neither branch: a window that merely loses the focus keeps
    // running.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            SceneRuntime::Instance().Resume();
        } else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
            SceneRuntime::Instance().Pause();
        }
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [] {
        SceneRuntime::Instance().Quit();
        PreferenceStore::Instance().Save();
    });

    _window->show();
    // A scene that fails to load becomes a false return, which main() turns into exit code 1.
    try {
        _scenes->Load(firstScene);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

// Reads the file only if the options name one that is not already the current source, so the usual
// start through main() does not parse it twice. Only a failed read returns false; absent settings
// are logged and the start goes on.
bool App::ApplySettings()
{
    // main() has read the settings before the display opened; an App made elsewhere reads its own.
    if (!_options.settingsFile.isEmpty() &&
        DeploymentSettings::Current().sourceFile != QFileInfo(_options.settingsFile).filePath()) {
        QString error;
        const auto settings = DeploymentSettings::Read(_options.settingsFile, error);
        if (!settings) {
            std::fprintf(stderr, "folivo: %s\n", qPrintable(error));
            return false;
        }
        DeploymentSettings::SetCurrent(*settings);
    }
    const DeploymentSettings& settings = DeploymentSettings::Current();
    if (settings.sourceFile.isEmpty()) {
        // An empty source file marks settings that came from no file.
        Log::Info(QStringLiteral("No settings file at %1: the app runs as if offline")
                      .arg(QDir::toNativeSeparators(DeploymentSettings::DefaultPath())));
    } else if (!settings.live.IsSet() && !settings.test.IsSet() && !settings.development.IsSet()) {
        // One environment that is set, whichever of the three, is enough to skip this message.
        Log::Info(QStringLiteral("The settings name no content-sync environment: the app runs as if offline"));
    }
    return true;
}

// Makes every QML file in the scenes folder loadable by its base name, so it must run before the
// first Load.
void App::RegisterScenes()
{
    const QDir dir(QStringLiteral(":/qt/qml/Folivo/App/scenes"));
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.qml")}, QDir::Files)) {
        // Resource paths begin with a colon, so "qrc" in front completes the URL:
        // ":/qt/qml/Folivo/App/scenes/First.qml" is registered as "First" with
        // "qrc:/qt/qml/Folivo/App/scenes/First.qml".
        _scenes->Register(file.baseName(), QUrl(QStringLiteral("qrc") + file.absoluteFilePath()));
    }
}

}  // namespace folivo
