/*
 * Scene changes happen in two halves that meet in one shared Request. Load, Unload and LoadScene
 * record what is wanted and queue the load of the loading scene; the SceneLoader in that scene
 * reads the record in OnReady, opens its panel if the style asks for it and starts a routine that
 * swaps the scenes. The routine raises its event and, with auto-removal on, calls
 * RemoveSceneLoader, which leads to RaiseRemoved clearing the names. The Blank style skips the
 * loading scene and passes on the runtime's own event. A saver and a restorer carry the active
 * scene's name across runs through the preferences.
 */
#include "frame/scenes/SceneLoader.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"

#include <QCoreApplication>

namespace folivo {

namespace {

// The request lives here, class-wide, from the call until its last event.
struct Request {
    SceneLoader::SceneLoadingMode loadingMode = SceneLoader::SingleScene;
    SceneLoader::SceneLoadingStyle loadingStyle = SceneLoader::Blank;
    bool autoRemoveSceneLoader = true;
    SceneLoader::LoadingMode currentLoadingMode = SceneLoader::HardScreenChange;
    // Chooses the path in OnReady: true only after LoadScene, and reset by Load and Unload.
    bool useDeprecatedWay = false;
    // At most one of the two names drives a loader: OnReady looks at this one first, so Unload has
    // to clear it before it records its own.
    QString sceneNameToLoad;
    QString sceneNameToUnload;
    QPointer<SceneLoader> instance;
    // Ids of the one-shot runtime listeners of the Blank style; 0 means none is registered.
    int loadedListener = 0;
    int unloadedListener = 0;
};

Request& State()
{
    static Request request;
    return request;
}

struct Events {
    VoidEvent sceneLoaded;
    StringEvent sceneUnloaded;
    VoidEvent sceneLoaderRemoved;
};

Events& ClassEvents()
{
    // Allocated once and never deleted, so the pointers handed out by SceneLoaded() and its
    // siblings stay valid until the process ends, even during static destruction.
    static Events* events = new Events();
    return *events;
}

SceneManager* Runtime()
{
    SceneManager* scenes = SceneManager::Instance();
    if (scenes == nullptr) {
        Log::Error(QStringLiteral("SceneLoader: there is no scene runtime."));
    }
    return scenes;
}

// Loads outside of any component's step: a scene loaded alone replaces the caller's own scene.
void Later(std::function<void()> step)
{
    // The queued connection runs the step from the event loop, after the caller has returned. The
    // step therefore has to capture its arguments by value.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [step = std::move(step)] {
            // An exception must not travel out into Qt's event loop, so it ends here as a log
            // entry.
            try {
                step();
            } catch (const std::exception& e) {
                Log::Error(QString::fromUtf8(e.what()));
            }
        },
        Qt::QueuedConnection);
}

// Loads a scene by mode; the asynchronous modes give a task to wait for.
std::optional<Task<Scene*>> LoadSceneDirectly(const QString& name, SceneLoader::SceneLoadingMode mode)
{
    SceneManager* scenes = Runtime();
    if (scenes == nullptr) {
        return std::nullopt;
    }
    // An empty result means there is nothing to wait for: a synchronous mode has finished its call
    // by the time it returns.
    switch (mode) {
        case SceneLoader::SingleScene:
            scenes->Load(name, LoadMode::Single);
            return std::nullopt;
        case SceneLoader::SingleSceneAsync:
            return scenes->LoadAsync(name, LoadMode::Single);
        case SceneLoader::AdditiveScene:
            scenes->Load(name, LoadMode::Additive);
            return std::nullopt;
        case SceneLoader::AdditiveSceneAsync:
            break;
    }
    return scenes->LoadAsync(name, LoadMode::Additive);
}

// Additive keeps the present scenes alive beneath the loading scene, which the animated style
// needs while its panel opens. Otherwise the loading scene replaces them at once.
void LoadLoadingScene(bool additive)
{
    Later([additive] {
        if (SceneManager* scenes = Runtime()) {
            scenes->Load(SceneLoader::LoadingSceneName, additive ? LoadMode::Additive : LoadMode::Single);
        }
    });
}

// The request is over with its last event: a name left behind would make every later restorer think a
// request is still under way.
void RaiseRemoved()
{
    // Raised before the names are cleared, so a listener can still ask SceneNameToLoad() or
    // SceneNameToUnload() which request has ended.
    ClassEvents().sceneLoaderRemoved.Raise();
    State().sceneNameToLoad.clear();
    State().sceneNameToUnload.clear();
}

void UnloadLoadingScene()
{
    SceneManager* scenes = SceneManager::Instance();
    // After a Single load the loading scene has already been replaced; there is nothing to unload
    // then, but the removed event is still due. The unload is not awaited, so the event does not
    // wait for it to finish.
    if (scenes != nullptr && scenes->ByName(SceneLoader::LoadingSceneName) != nullptr) {
        auto unload = scenes->UnloadAsync(SceneLoader::LoadingSceneName);
    }
    RaiseRemoved();
}

void OnPanelLoadingCloseComplete();
// Only the address counts: it identifies the close listener, which is added without an owner, so
// that it can be found and removed again.
const char CloseTag = 0;

// The routines run free of the loader component: a scene loaded alone takes the loading scene with it.
Task<> RemoveOldScenes()
{
    SceneManager* scenes = Runtime();
    if (scenes == nullptr) {
        co_return;
    }
    // Counts down so that a scene leaving the list does not shift the ones still to be visited.
    // With Main, Loading and Hud at 0 to 2, Hud goes first, Loading is skipped and Main goes last.
    for (int i = scenes->Count() - 1; i >= 0; --i) {
        Scene* scene = scenes->At(i);
        if (scene != nullptr && scene->Name() != SceneLoader::LoadingSceneName) {
            co_await scenes->UnloadAsync(scene->Name());
        }
    }
}

// Works on the shared request by reference, so after each wait it sees the request's current
// values and not those from its start.
Task<> LoadRoutine()
{
    Request& request = State();
    co_await NextFrame();
    if (request.loadingMode == SceneLoader::SingleScene || request.loadingMode == SceneLoader::SingleSceneAsync) {
        co_await RemoveOldScenes();
    }
    co_await NextFrame();
    SceneLoader::SceneLoadingMode mode = request.loadingMode;
    // The loading scene has to survive the load, because its panel still plays the hide animation.
    // The old scenes are already gone, so additive gives the same result as single:
    // SingleSceneAsync (1) turns into AdditiveSceneAsync (3).
    if (request.loadingStyle == SceneLoader::LoadingScreenWithShowHideAnimation) {
        if (mode == SceneLoader::SingleScene) {
            mode = SceneLoader::AdditiveScene;
        } else if (mode == SceneLoader::SingleSceneAsync) {
            mode = SceneLoader::AdditiveSceneAsync;
        }
    }
    auto operation = LoadSceneDirectly(request.sceneNameToLoad, mode);
    if (operation) {
        while (!operation->IsDone()) {
            co_await NextFrame();
        }
        if (operation->Failed()) {
            co_await *operation;  // reports the load's error
        }
    }
    ClassEvents().sceneLoaded.Raise();
    // Read only after the event: a listener that called RemoveSceneLoader itself has set the flag
    // to false, and the removal is not started twice.
    if (request.autoRemoveSceneLoader) {
        SceneLoader::RemoveSceneLoader();
    }
}

Task<> UnloadRoutine()
{
    Request& request = State();
    co_await NextFrame();
    SceneManager* scenes = Runtime();
    // A scene that is already gone, for example because the loading scene came in alone and
    // replaced it, is not an error; its event is raised all the same.
    if (scenes != nullptr && scenes->ByName(request.sceneNameToUnload) != nullptr) {
        co_await scenes->UnloadAsync(request.sceneNameToUnload);
    }
    ClassEvents().sceneUnloaded.Raise(request.sceneNameToUnload);
    if (request.autoRemoveSceneLoader) {
        SceneLoader::RemoveSceneLoader();
    }
}

void OnPanelLoadingCloseComplete()
{
    Request& request = State();
    // The loader may have been destroyed by now, so both pointers are checked. Taking the listener
    // off makes it fire once per removal.
    if (request.instance && request.instance->LoadingPanel()) {
        request.instance->LoadingPanel()->HideCompleted()->RemoveListener(nullptr, &CloseTag);
    }
    UnloadLoadingScene();
}

}  // namespace

SceneLoader::SceneLoader(QObject* parent) : Component(parent)
{
    // The loader built last becomes the current one, and RemoveSceneLoader looks for the panel
    // there.
    State().instance = this;
}

SceneLoader::~SceneLoader()
{
    // A newer loader may have registered before this one is destroyed; its entry must then stay.
    if (State().instance == this) {
        State().instance = nullptr;
    }
}

VoidEvent* SceneLoader::SceneLoaded()
{
    return &ClassEvents().sceneLoaded;
}

StringEvent* SceneLoader::SceneUnloaded()
{
    return &ClassEvents().sceneUnloaded;
}

VoidEvent* SceneLoader::SceneLoaderRemoved()
{
    return &ClassEvents().sceneLoaderRemoved;
}

QString SceneLoader::SceneNameToLoad()
{
    return State().sceneNameToLoad;
}

QString SceneLoader::SceneNameToUnload()
{
    return State().sceneNameToUnload;
}

SceneLoader* SceneLoader::Current()
{
    return State().instance;
}

void SceneLoader::Load(const QString& sceneName, SceneLoadingMode mode, SceneLoadingStyle style, bool autoRemove)
{
    Request& request = State();
    request.useDeprecatedWay = false;
    request.sceneNameToUnload.clear();
    SceneManager* scenes = Runtime();
    if (scenes == nullptr) {
        return;
    }
    // Blank needs no loading scene, so it returns before the name is recorded, and no removed
    // event follows.
    if (style == Blank) {
        // Drops the listener of an earlier Blank load that has not fired yet. Two such calls in a
        // row thus leave one listener, and sceneLoaded is raised once for the next scene the
        // runtime reports.
        scenes->SceneLoaded.RemoveListener(request.loadedListener);
        request.loadedListener = scenes->SceneLoaded.AddListener(scenes, [](Scene*) {
            Request& r = State();
            if (SceneManager* s = SceneManager::Instance()) {
                s->SceneLoaded.RemoveListener(r.loadedListener);
            }
            r.loadedListener = 0;
            ClassEvents().sceneLoaded.Raise();
        });
        // Queued after the listener is in place, so even a synchronous load cannot finish
        // unnoticed.
        Later([sceneName, mode] { auto operation = LoadSceneDirectly(sceneName, mode); });
        return;
    }
    request.sceneNameToLoad = sceneName;
    request.loadingMode = mode;
    request.loadingStyle = style;
    request.autoRemoveSceneLoader = autoRemove;
    LoadLoadingScene(style == LoadingScreenWithShowHideAnimation);
}

void SceneLoader::Unload(const QString& sceneName, SceneLoadingStyle style, bool autoRemove)
{
    Request& request = State();
    request.useDeprecatedWay = false;
    request.sceneNameToLoad.clear();
    SceneManager* scenes = Runtime();
    // Unloading a scene that is not loaded ends here without any event.
    if (scenes == nullptr || scenes->ByName(sceneName) == nullptr) {
        return;
    }
    if (style == Blank) {
        scenes->SceneUnloaded.RemoveListener(request.unloadedListener);
        request.unloadedListener = scenes->SceneUnloaded.AddListener(scenes, [](const QString& name) {
            Request& r = State();
            if (SceneManager* s = SceneManager::Instance()) {
                s->SceneUnloaded.RemoveListener(r.unloadedListener);
            }
            r.unloadedListener = 0;
            ClassEvents().sceneUnloaded.Raise(name);
        });
        auto unload = scenes->UnloadAsync(sceneName);
        return;
    }
    request.sceneNameToUnload = sceneName;
    request.loadingStyle = style;
    request.autoRemoveSceneLoader = autoRemove;
    // Blank has returned above, so this is true for the animated style alone.
    LoadLoadingScene(style != LoadingScreenHardSwitch);
}

void SceneLoader::RemoveSceneLoader()
{
    Request& request = State();
    // Marks the removal as begun, for the routine that checks the flag after raising its event.
    request.autoRemoveSceneLoader = false;
    Panel* panel = request.instance ? request.instance->LoadingPanel() : nullptr;
    if (request.loadingStyle == LoadingScreenWithShowHideAnimation && panel != nullptr) {
        // Removing before adding keeps a repeated call from stacking listeners, which would raise
        // the removed event several times.
        panel->HideCompleted()->RemoveListener(nullptr, &CloseTag);
        panel->HideCompleted()->AddListener(nullptr, [] { OnPanelLoadingCloseComplete(); }, &CloseTag);
        panel->Hide(true, NavigationDirection::Forward);
        return;
    }
    UnloadLoadingScene();
}

void SceneLoader::OnReady()
{
    Request& request = State();
    _makeASceneUnload = false;
    // A name to load takes precedence over one to unload; with both empty, the loader stays idle.
    if (!request.sceneNameToLoad.isEmpty()) {
        if (request.useDeprecatedWay) {
            auto process = BeginSceneLoadingProcess();
        } else {
            LoadSceneWithLoadingScreen(false);
        }
    } else if (!request.sceneNameToUnload.isEmpty()) {
        _makeASceneUnload = true;
        LoadSceneWithLoadingScreen(true);
    }
}

void SceneLoader::LoadSceneWithLoadingScreen(bool unload)
{
    Request& request = State();
    if (request.loadingStyle == LoadingScreenWithShowHideAnimation && !_panel) {
        Log::Error(unload ? QStringLiteral("You tried to unload a scene in animated style, but no panel for animation "
                                           "is defined! Fallback to SceneLoadingStyle.LoadingScreenHardSwitch will "
                                           "be used.")
                          : QStringLiteral("You tried to load a scene in animated style, but no panel for animation "
                                           "is defined! Fallback to SceneLoadingStyle.LoadingScreenHardSwitch will "
                                           "be used."));
        // Written into the shared request, not a local, because later steps read it too:
        // LoadRoutine then keeps the single mode, and RemoveSceneLoader does not wait for a hide
        // animation.
        request.loadingStyle = LoadingScreenHardSwitch;
    }
    if (request.loadingStyle != LoadingScreenHardSwitch) {
        StartRoutine(OpenPanel());
        return;
    }
    if (_panel) {
        _panel->Show(false, NavigationDirection::Forward);
    }
    auto routine = unload ? UnloadRoutine() : LoadRoutine();
}

Task<> SceneLoader::OpenPanel()
{
    // The panel is hidden first, so that Show has a transition to play a frame later. The listener
    // goes on before Show, so a completion raised at once is not missed.
    _panel->Hide(false, NavigationDirection::Forward);
    co_await NextFrame();
    _panel->ShowCompleted()->AddListener(this, [this] { OnPanelLoadingOpenComplete(); }, this);
    _panel->Show(true, NavigationDirection::Forward);
}

void SceneLoader::OnPanelLoadingOpenComplete()
{
    if (_panel) {
        // Uses the same owner and tag as OpenPanel, so a later showing of the panel does not start
        // the routine again.
        _panel->ShowCompleted()->RemoveListener(this, this);
    }
    auto routine = _makeASceneUnload ? UnloadRoutine() : LoadRoutine();
}

void SceneLoader::LoadScene(const QString& name, bool useLoadingScene, LoadingMode mode)
{
    Request& request = State();
    // The direct path leaves the request untouched and raises none of this class's events.
    if (!useLoadingScene) {
        Later([name] {
            if (SceneManager* scenes = Runtime()) {
                scenes->Load(name, LoadMode::Single);
            }
        });
        return;
    }
    request.useDeprecatedWay = true;
    request.sceneNameToLoad = name;
    request.currentLoadingMode = mode;
    LoadLoadingScene(mode == LoadingScreenFadeInAndOut);
}

namespace {
// The single load also replaces the loading scene, so the removed event can follow directly, with
// no unload in between.
Task<> DeprecatedHardChange()
{
    co_await NextFrame();
    if (SceneManager* scenes = Runtime()) {
        scenes->Load(State().sceneNameToLoad, LoadMode::Single);
    }
    ClassEvents().sceneLoaded.Raise();
    RaiseRemoved();
}

// The panel comes as a QPointer because it may be destroyed during the waits; it is tested again
// before the hide.
Task<> DeprecatedNewScene(QPointer<Panel> panel)
{
    SceneManager* scenes = Runtime();
    if (scenes == nullptr) {
        co_return;
    }
    for (int i = scenes->Count() - 1; i >= 0; --i) {
        Scene* scene = scenes->At(i);
        if (scene != nullptr && scene->Name() != SceneLoader::LoadingSceneName) {
            // Started without waiting, unlike in RemoveOldScenes; counting down matters here for
            // the same reason.
            auto unload = scenes->UnloadAsync(scene->Name());
        }
    }
    co_await NextFrame();
    auto operation = scenes->LoadAsync(State().sceneNameToLoad, LoadMode::Additive);
    while (!operation.IsDone()) {
        co_await NextFrame();
    }
    ClassEvents().sceneLoaded.Raise();
    if (panel) {
        static const char hideTag = 0;
        panel->HideCompleted()->RemoveListener(nullptr, &hideTag);
        panel->HideCompleted()->AddListener(
            nullptr,
            [guard = panel] {
                if (guard) {
                    guard->HideCompleted()->RemoveListener(nullptr, &hideTag);
                }
                RaiseRemoved();
            },
            &hideTag);
        panel->Hide(true, NavigationDirection::Forward);
    } else {
        RaiseRemoved();
    }
}
}  // namespace

Task<> SceneLoader::BeginSceneLoadingProcess()
{
    Request& request = State();
    if (request.currentLoadingMode == LoadingScreenFadeInAndOut && !_panel) {
        Log::Error(
            QStringLiteral("You tried to load a scene in animated style, but no panel for animation is defined!"));
    }
    // Without a panel the fade falls back to the hard change, after the error above.
    if (request.currentLoadingMode == HardScreenChange || !_panel) {
        auto change = DeprecatedHardChange();
        co_return;
    }
    _panel->Hide(false, NavigationDirection::Forward);
    static const char showTag = 0;
    // The callback gets its own guarded pointer, so it can tell whether the panel still exists
    // when the show completes.
    QPointer<Panel> panel = _panel;
    _panel->ShowCompleted()->AddListener(
        this,
        [panel] {
            if (panel) {
                panel->ShowCompleted()->RemoveListener(nullptr, &showTag);
            }
            auto routine = DeprecatedNewScene(panel);
        },
        &showTag);
    _panel->Show(true, NavigationDirection::Forward);
}

void SceneSaver::OnReady()
{
    if (SceneManager* scenes = SceneManager::Instance()) {
        if (Scene* active = scenes->Active()) {
            // SceneRestorer reads the same key; the two strings must stay equal.
            PreferenceStore::Instance().SetString(QStringLiteral("lastLoadedSceneName"), active->Name());
            PreferenceStore::Instance().Save();
        }
    }
}

namespace {
// Kept outside the component because a restorer is built anew whenever its scene loads.
bool sceneRestored = false;
}  // namespace

bool SceneRestorer::Restored()
{
    return sceneRestored;
}

void SceneRestorer::ResetForTests()
{
    sceneRestored = false;
}

void SceneRestorer::OnReady()
{
    // A request under way wins. The flag stays false in that case, so a restorer that starts later
    // can still do its work.
    if (sceneRestored || !SceneLoader::SceneNameToLoad().isEmpty()) {
        return;
    }
    QString name = PreferenceStore::Instance().GetString(QStringLiteral("lastLoadedSceneName"));
    SceneManager* scenes = SceneManager::Instance();
    // A name the build does not know (an old or edited preference) falls back to the default scene.
    if (name.isEmpty() || scenes == nullptr || !scenes->Knows(name)) {
        name = _defaultSceneName;
    }
    SceneLoader::Load(name, SceneLoader::SingleScene, SceneLoader::LoadingScreenHardSwitch, true);
    sceneRestored = true;
}

}  // namespace folivo
