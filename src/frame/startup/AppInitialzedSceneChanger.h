/*
 * Declares the component that leaves the start-up scene. The scene supplies the controller, one
 * target scene per result and the waiting time; the private flags remember which conditions have
 * been met. The trigger flag is set once and not cleared, so one instance changes the scene at
 * most once.
 */
#pragma once

#include "frame/startup/AppInitializeController.h"

namespace folivo {

// Waits for the chain's result and for a minimum of unscaled time, then loads the scene for that result. An
// empty scene name keeps the app where it is.
class AppInitialzedSceneChanger : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::AppInitializeController* _appInitializeController MEMBER _appInitializeController)
    Q_PROPERTY(QString _sceneToLoadAfterInitSuccess MEMBER _sceneToLoadAfterInitSuccess)
    Q_PROPERTY(QString _sceneToLoadAfterInitFailedWithoutBreak MEMBER _sceneToLoadAfterInitFailedWithoutBreak)
    Q_PROPERTY(QString _sceneToLoadAfterInitFailedWithBreak MEMBER _sceneToLoadAfterInitFailedWithBreak)
    Q_PROPERTY(double _minWaitTimeUntilNextScene MEMBER _minWaitTimeUntilNextScene)
    Q_PROPERTY(bool sceneChangeTriggered READ SceneChangeTriggered NOTIFY sceneChangeTriggeredChanged)
public:
    using Component::Component;

    bool SceneChangeTriggered() const { return _sceneChangeTriggered; }
    // Empty until a change is triggered; it keeps the name even if loading then fails.
    QString TriggeredScene() const { return _triggeredScene; }

signals:
    void sceneChangeTriggeredChanged();

protected:
    void OnCreate() override;
    void OnReady() override;
    void OnUpdate() override { CheckMinInitTime(); }

private:
    void CheckMinInitTime();
    void OnAppInitialized(const InitResult& result);
    void CheckForContinueToNextScene();
    void ContinueNextScene(const QString& name);

    // Becomes null by itself if the controller is destroyed first.
    QPointer<AppInitializeController> _appInitializeController;
    QString _sceneToLoadAfterInitSuccess;
    QString _sceneToLoadAfterInitFailedWithoutBreak;
    QString _sceneToLoadAfterInitFailedWithBreak;
    // Counts down while waiting, so it holds the time left, not the configured value. Zero or less
    // ends the wait at the first check.
    double _minWaitTimeUntilNextScene = 1;
    bool _minInitTimeGone = false;
    bool _appInitializd = false;
    bool _appInitFailedWithoutBreak = false;
    bool _appInitFailedWithBreak = false;
    bool _sceneChangeTriggered = false;
    QString _triggeredScene;
};

}  // namespace folivo
