#pragma once

#include "frame/util/TypedEvents.h"
#include "library/model/BooksMeta.h"
#include "platform/scene/Component.h"
#include "platform/vision/ImageTracker.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QVideoSink>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace folivo::scan {

class TrackableEventHandler;
using ARTrackableEvent = TypedEvent<TrackableEventHandler*>;
using ARInitErrorEvent = TypedEvent<int>;

// Turns one target's status changes into found and lost events. Found counts only while the handler is enabled;
// lost always.
class TrackableEventHandler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString targetId READ TargetID CONSTANT)
public:
    explicit TrackableEventHandler(vision::Trackable* trackable, QObject* parent = nullptr);
    ~TrackableEventHandler() override;

    QString TargetID() const { return _targetId; }
    void SetTargetID(const QString& id) { _targetId = id; }
    bool IsFound() const { return _isFound; }
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    ARTrackableEvent* ArTrackableFoundEvent() { return &_found; }
    ARTrackableEvent* ArTrackableLostEvent() { return &_lost; }
    vision::Trackable* Trackable() const { return _trackable; }
    // Where the target's object lies along the row of targets.
    float PositionX() const { return _positionX; }
    void SetPositionX(float x) { _positionX = x; }

    // The tracker's status callback.
    virtual void OnTrackableStateChanged(vision::TrackableStatus previous, vision::TrackableStatus status);
    void ForceTrackingLost() { OnTrackingLost(); }
    // The trackable is going away with its set.
    void Detach();

protected:
    virtual void OnTrackingFound();
    virtual void OnTrackingLost();

private:
    vision::Trackable* _trackable;
    int _handlerId = 0;
    QString _targetId;
    bool _isFound = false;
    bool _enabled = true;
    float _positionX = 0;
    ARTrackableEvent _found;
    ARTrackableEvent _lost;
};

// The app's handler: it may carry the book's record of the target (the app passes none).
class FolivoTrackableEventHandler : public TrackableEventHandler {
    Q_OBJECT
public:
    using TrackableEventHandler::TrackableEventHandler;
    const library::ArTargetPtr& ArTarget() const { return _arTarget; }
    void SetArTarget(library::ArTargetPtr target) { _arTarget = std::move(target); }

private:
    library::ArTargetPtr _arTarget;
};

// The scene "AR"'s one facade over the image-target tracker: it starts the tracker, reports when it is ready or
// failed, loads and unloads target sets, switches tracking, the camera and recognition, and forwards each found
// target while tracking is on.
class ARController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SceneEvent* _arInitiated READ ArInitiated CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _initializationError READ InitializationError CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _cameraEnabledEvent READ CameraEnabledEvent CONSTANT)
public:
    explicit ARController(QObject* parent = nullptr);
    ~ARController() override;

    static ARController* Instance();

    // What stands in for the camera (`folivo --camera PATH`); empty: the system's camera.
    static void SetFrameSourcePath(const QString& path);
    static QString FrameSourcePath();
    // Makes the device in place of the camera or its stand-in (tests fake the device with it); empty: none.
    using FrameSourceMaker = std::function<std::unique_ptr<vision::FrameSource>()>;
    static void SetFrameSourceMaker(FrameSourceMaker maker);

    VoidEvent* ArInitiated() { return &_arInitiated; }
    ARInitErrorEvent* InitializationError() { return &_initializationError; }
    ARTrackableEvent* ArTargetFoundEvent() { return &_arTargetFoundEvent; }
    VoidEvent* CameraEnabledEvent() { return &_cameraEnabledEvent; }
    bool IsInitialized() const { return _initialized; }
    vision::ImageTracker* Tracker() const { return _tracker.get(); }

    static bool TrackingEnabled();
    static void SetTrackingEnabled(bool enabled);
    static bool CameraEnabled();
    static void SetCameraEnabled(bool enabled);
    static void SetArEnabled(bool enabled);
    static void EnableRecognition();
    static void DisableRecognition(bool keepCameraImageAlive);

    // The picture behind the scan screen.
    void SetDisplaySink(QVideoSink* sink);
    // A tap on that picture, not on a control: the scene's focus setter, if any, may focus the camera.
    void PictureTapped();

    vision::DataSet* LoadDataSet(const QString& dataSetPath);
    void UnloadAllDataSets();
    void SetUpTrackableBehaviours(vision::DataSet* dataSet,
                                  const std::optional<QList<library::ArTargetPtr>>& targets = std::nullopt);
    const std::vector<std::unique_ptr<FolivoTrackableEventHandler>>& Handlers() const { return _handlers; }
    float LastTrackableX() const { return _lastTrackableX; }

    // Recognition of the tracker camera: the component's enabled flag and its object's active flag.
    bool IsArBehaviourEnabled() const { return _arBehaviourEnabled; }
    bool IsArBehaviourObjectActive() const { return _arBehaviourActive; }

protected:
    void OnCreate() override;
    void OnReady() override;
    void OnUpdate() override;
    void OnRemove() override;
    void OnPause() override;
    void OnResume() override;

private:
    void OnARInitializationError(int code);
    void ARTrackingFound(TrackableEventHandler* handler);
    FolivoTrackableEventHandler* HandlerOf(const vision::Trackable* trackable) const;
    void PlaceImageTarget(FolivoTrackableEventHandler* handler);
    void ApplyRecognition();
    Task<> DisableCameraAndTrackingAfterPause();

    static inline QPointer<ARController> _instance;
    static inline QString _frameSourcePath;
    static inline FrameSourceMaker _frameSourceMaker;
    std::unique_ptr<vision::ImageTracker> _tracker;
    std::vector<std::unique_ptr<FolivoTrackableEventHandler>> _handlers;
    int _initCallback = 0;
    bool _trackingEnabled = true;
    bool _cameraWasSetEnabled = true;
    bool _initialized = false;
    bool _runtimeStarted = false;
    bool _arBehaviourEnabled = true;
    bool _arBehaviourActive = true;
    float _lastTrackableX = 0;
    Task<> _afterPause;
    VoidEvent _arInitiated;
    ARInitErrorEvent _initializationError;
    ARTrackableEvent _arTargetFoundEvent;
    VoidEvent _cameraEnabledEvent;
};

// Republishes the tracker's start-up errors to listeners configured in the scene.
class ARInitializationErrorHandler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SceneEvent* _onInitializationError READ OnInitializationErrorEvent CONSTANT)
public:
    using Component::Component;
    ARInitErrorEvent* OnInitializationErrorEvent() { return &_onInitializationError; }

protected:
    void OnReady() override;
    void OnRemove() override;

private:
    ARInitErrorEvent _onInitializationError;
    int _callback = 0;
};

// Keeps the camera focused: continuous autofocus where the device offers it, else one autofocus run shortly
// after a tap on the picture. A tap counts at most every 2 s.
class ARCameraFocusSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::scan::ARController* _arController MEMBER _arController)
public:
    using Component::Component;
    // A tap on the camera picture (not on a control).
    Q_INVOKABLE void OnPictureTapped();
    bool CanUseContinuousFocus() const { return _canUseContinuousFocus; }

protected:
    void OnReady() override;
    void OnResume() override;
    void OnRemove() override;

private:
    void OnArInitiated();
    void OnArCameraEnabled();
    void TryContinuousAutofocus();
    void ScheduleFocus();
    void SetFocus();

    QPointer<ARController> _arController;
    double _timeLastFocusRequest = 0;
    double _setFocusInvocationTime = 0.5;
    bool _triedContinuousAutofocus = false;
    bool _canUseContinuousFocus = false;
    int _pending = 0;
};

}  // namespace folivo::scan
