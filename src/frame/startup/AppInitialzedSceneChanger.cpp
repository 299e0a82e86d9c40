/*
 * Joins two conditions that may come true in either order: the chain's result and the end of the
 * minimum wait. Each one records its state and then calls the same check, so whichever comes
 * second starts the scene change. The change itself is queued on the scene manager.
 */
#include "frame/startup/AppInitialzedSceneChanger.h"

#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"

namespace folivo {

// Subscribes here rather than in OnReady(), because the controller may start and even finish the
// chain in its own OnReady().
void AppInitialzedSceneChanger::OnCreate()
{
    if (_appInitializeController) {
        _appInitializeController->InitFinished()->AddListener(this,
                                                              [this](InitResult result) { OnAppInitialized(result); });
    } else {
        Log::Warning(QStringLiteral("AppInitialzedSceneChanger has no AppInitializeController."));
    }
}

void AppInitialzedSceneChanger::OnReady()
{
    CheckMinInitTime();
    if (!_sceneChangeTriggered) {
        SetUpdates(true);
    }
}

void AppInitialzedSceneChanger::CheckMinInitTime()
{
    if (_minInitTimeGone) {
        return;
    }
    // The remaining time is counted down in place. With a wait of 1 and frames of 0.4 it goes 0.6,
    // 0.2, -0.2, so the third check ends the wait.
    _minWaitTimeUntilNextScene -= FrameLoop::Instance().UnscaledDeltaTime();
    if (_minWaitTimeUntilNextScene <= 0) {
        _minInitTimeGone = true;
        SetUpdates(false);
        CheckForContinueToNextScene();
    }
}

void AppInitialzedSceneChanger::OnAppInitialized(const InitResult& result)
{
    Log::Info(QStringLiteral("OnAppInitialized : ") + InitResult::Name(result.Type));
    if (result.Type == InitResult::FailAndContinue) {
        _appInitFailedWithoutBreak = true;
    } else if (result.Type == InitResult::FailAndBreak) {
        _appInitFailedWithBreak = true;
    } else {
        _appInitializd = true;
    }
    CheckForContinueToNextScene();
}

// Success is tested first, so it wins if more than one result was recorded.
void AppInitialzedSceneChanger::CheckForContinueToNextScene()
{
    if (_sceneChangeTriggered || !_minInitTimeGone) {
        return;
    }
    if (_appInitializd) {
        ContinueNextScene(_sceneToLoadAfterInitSuccess);
    } else if (_appInitFailedWithoutBreak) {
        ContinueNextScene(_sceneToLoadAfterInitFailedWithoutBreak);
    } else if (_appInitFailedWithBreak) {
        ContinueNextScene(_sceneToLoadAfterInitFailedWithBreak);
    }
}

void AppInitialzedSceneChanger::ContinueNextScene(const QString& name)
{
    // An empty name leaves the trigger unset, so a later result can still change the scene.
    if (_sceneChangeTriggered || name.isEmpty()) {
        return;
    }
    // Set before the signal, so a slot that leads back here does not trigger a second change.
    _sceneChangeTriggered = true;
    _triggeredScene = name;
    emit sceneChangeTriggeredChanged();
    SceneManager* scenes = SceneManager::Instance();
    if (scenes == nullptr) {
        Log::Error(QStringLiteral("No scene runtime to load %1.").arg(name));
        return;
    }
    // The load replaces this very scene: it runs once this component's own step has returned.
    QPointer<SceneManager> guard(scenes);
    QMetaObject::invokeMethod(
        scenes,
        [guard, name] {
            // Runs from the event loop, which exceptions must not pass through, so a failed load
            // is logged here.
            try {
                guard->Load(name);
            } catch (const std::exception& e) {
                Log::Error(QString::fromUtf8(e.what()));
            }
        },
        Qt::QueuedConnection);
}

}  // namespace folivo
