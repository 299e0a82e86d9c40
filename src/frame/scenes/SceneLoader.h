#pragma once

#include "frame/navigation/Panel.h"
#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

#include <QPointer>

namespace folivo {

// Changes scenes, optionally behind the loading screen: the scene "Loading", whose SceneLoader picks the
// request up when it starts, shows its panel, swaps the scenes behind it and takes itself away again. One
// request at a time; callers add their listeners before they call Load or Unload.
class SceneLoader : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::Panel* _panel MEMBER _panel)
public:
    enum SceneLoadingMode { SingleScene = 0, SingleSceneAsync = 1, AdditiveScene = 2, AdditiveSceneAsync = 3 };
    Q_ENUM(SceneLoadingMode)
    enum SceneLoadingStyle { Blank = 0, LoadingScreenHardSwitch = 1, LoadingScreenWithShowHideAnimation = 2 };
    Q_ENUM(SceneLoadingStyle)
    enum LoadingMode { HardScreenChange = 0, LoadingScreenFadeInAndOut = 1 };
    Q_ENUM(LoadingMode)

    static inline const QString LoadingSceneName = QStringLiteral("Loading");

    explicit SceneLoader(QObject* parent = nullptr);
    ~SceneLoader() override;

    static void Load(const QString& sceneName, SceneLoadingMode mode = SingleScene,
                     SceneLoadingStyle style = LoadingScreenWithShowHideAnimation, bool autoRemoveSceneLoader = true);
    static void Unload(const QString& sceneName, SceneLoadingStyle style = LoadingScreenWithShowHideAnimation,
                       bool autoRemoveSceneLoader = true);
    static void RemoveSceneLoader();
    // The older calling form.
    static void LoadScene(const QString& name, bool useLoadingScene, LoadingMode mode);

    static VoidEvent* SceneLoaded();
    static StringEvent* SceneUnloaded();
    static VoidEvent* SceneLoaderRemoved();
    static QString SceneNameToLoad();
    static QString SceneNameToUnload();
    static SceneLoader* Current();
    Panel* LoadingPanel() const { return _panel; }
    void SetPanel(Panel* panel) { _panel = panel; }

protected:
    void OnReady() override;

private:
    void LoadSceneWithLoadingScreen(bool unload);
    Task<> OpenPanel();
    void OnPanelLoadingOpenComplete();
    Task<> BeginSceneLoadingProcess();

    QPointer<Panel> _panel;
    bool _makeASceneUnload = false;
};

// Records the active scene, so that the next start can reopen it.
class SceneSaver : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;

protected:
    void OnReady() override;
};

// Reopens, once per process, the scene the saver recorded (or the default one) behind the loading screen.
class SceneRestorer : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _defaultSceneName MEMBER _defaultSceneName)
public:
    using Component::Component;
    static bool Restored();
    static void ResetForTests();

protected:
    void OnReady() override;

private:
    QString _defaultSceneName;
};

}  // namespace folivo
