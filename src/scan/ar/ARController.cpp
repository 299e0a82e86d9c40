/*
 * Drives an image tracker through the life of a scene component. OnCreate builds the tracker,
 * OnReady starts it, and OnUpdate polls it until it is ready, then raises the initiated event and
 * turns updates off. The static switches act on whatever Instance() finds and do nothing without a
 * controller that has a tracker. SetUpTrackableBehaviours gives the trackables of a loaded set
 * their handlers, whose found events leave through ARTrackingFound. The focus setter listens to
 * the initiated and camera events and delays its focus runs.
 */
#include "scan/ar/ARController.h"

#include "platform/core/Log.h"
#include "platform/scene/Await.h"
#include "platform/scene/SceneManager.h"

#include <QQuickWindow>

#include <algorithm>

namespace folivo::scan {

using vision::TrackableStatus;

TrackableEventHandler::TrackableEventHandler(vision::Trackable* trackable, QObject* parent)
    : QObject(parent), _trackable(trackable)
{
    if (_trackable) {
        _targetId = _trackable->Name();
        _handlerId = _trackable->AddStatusHandler(
            [this](TrackableStatus previous, TrackableStatus now) { OnTrackableStateChanged(previous, now); });
    }
}

TrackableEventHandler::~TrackableEventHandler()
{
    // The status callback holds this object's address, so it must be off the trackable before the
    // object goes.
    Detach();
}

void TrackableEventHandler::Detach()
{
    if (_trackable && _handlerId) {
        _trackable->RemoveStatusHandler(_handlerId);
    }
    // Cleared so that a second call, such as the destructor's after UnloadAllDataSets, does not
    // touch a trackable whose set is already destroyed.
    _trackable = nullptr;
    _handlerId = 0;
}

void TrackableEventHandler::OnTrackableStateChanged(TrackableStatus, TrackableStatus status)
{
    // The previous status is not looked at, so a step from Detected to Tracked runs the found path
    // a second time. A status other than these three counts as lost.
    if (status == TrackableStatus::Detected || status == TrackableStatus::Tracked ||
        status == TrackableStatus::ExtendedTracked) {
        OnTrackingFound();
    } else {
        OnTrackingLost();
    }
}

void TrackableEventHandler::OnTrackingFound()
{
    // Set even while the handler is disabled: IsFound() then tells the truth, but enabling the
    // handler later raises no event by itself.
    _isFound = true;
    if (_enabled) {
        _found.Raise(this);
    }
}

void TrackableEventHandler::OnTrackingLost()
{
    _isFound = false;
    _lost.Raise(this);
}

ARController::ARController(QObject* parent) : Component(parent)
{
}

ARController::~ARController()
{
    if (_instance == this) {
        _instance = nullptr;
    }
    // The handlers take their callbacks off the trackables, so they go while the tracker, a member
    // destroyed after this body, still exists.
    _handlers.clear();
}

ARController* ARController::Instance()
{
    // The cached controller counts only while it has a tracker. After OnRemove it has none, and
    // the open scenes are searched in index order for another one.
    if (_instance && _instance->_tracker) {
        return _instance;
    }
    _instance = nullptr;
    if (SceneManager* scenes = SceneManager::Instance()) {
        for (int i = 0; i < scenes->Count(); ++i) {
            Scene* scene = scenes->At(i);
            if (scene && scene->Root()) {
                auto* found = scene->Root()->findChild<ARController*>();
                if (found && found->_tracker) {
                    _instance = found;
                    return found;
                }
            }
        }
    }
    return nullptr;
}

void ARController::SetFrameSourcePath(const QString& path)
{
    _frameSourcePath = path;
}

QString ARController::FrameSourcePath()
{
    return _frameSourcePath;
}

void ARController::SetFrameSourceMaker(FrameSourceMaker maker)
{
    _frameSourceMaker = std::move(maker);
}

void ARController::PictureTapped()
{
    // The focus setter is a component of this scene: beside the controller or further up.
    for (QQuickItem* item = Object(); item != nullptr; item = item->parentItem()) {
        if (auto* focus = item->findChild<ARCameraFocusSetter*>()) {
            focus->OnPictureTapped();
            return;
        }
    }
}

void ARController::OnCreate()
{
    _instance = this;
    // A scene's objects may outlive the window they were shown in; the camera and the worker go with it.
    if (QQuickItem* item = Object()) {
        connect(item, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
            if (window == nullptr) {
                OnRemove();
            }
        });
    }
    // Maker and path are read once per controller, so setting them later does not change one
    // already created. A maker takes precedence over the path.
    _tracker = std::make_unique<vision::ImageTracker>(
        _frameSourceMaker ? _frameSourceMaker() : vision::FrameSource::Create(_frameSourcePath));
    // Registered before OnReady calls Init, so that no result can arrive without a listener.
    _initCallback = _tracker->AddInitCallback([this](int code) { OnARInitializationError(code); });
    // An unplugged camera stops the picture; the screen stays and scanning resumes when it starts again.
    connect(_tracker.get(), &vision::ImageTracker::CameraFailed, this,
            [](const QString& reason) { Log::Warning(QStringLiteral("AR camera stopped: ") + reason); });
}

void ARController::OnReady()
{
    // The flag keeps Init to one call should OnReady run again. Updates are turned on only for the
    // polling in OnUpdate.
    if (!_runtimeStarted && _tracker) {
        _runtimeStarted = true;
        _tracker->Init();
        SetUpdates(true);
    }
}

void ARController::OnUpdate()
{
    if (_initialized) {
        SetUpdates(false);
        return;
    }
    if (_tracker && _tracker->IsReady()) {
        // The object tracker runs from the start, as tracking is on until the app switches it off.
        if (_trackingEnabled) {
            _tracker->StartTracker();
        }
        // Set before the event is raised, so a listener that asks IsInitialized() gets true, and
        // one that comes too late for the event can tell that it has passed.
        _initialized = true;
        SetUpdates(false);
        _arInitiated.Raise();
    }
}

// Runs also when the item loses its window, so each step has to stand a repeat. The handlers go
// before the tracker because they still have to reach their trackables. Afterwards Instance()
// passes this controller over.
void ARController::OnRemove()
{
    if (_instance == this) {
        _instance = nullptr;
    }
    if (_tracker) {
        _tracker->RemoveInitCallback(_initCallback);
    }
    _afterPause.Stop();
    _handlers.clear();
    _tracker.reset();
}

void ARController::OnARInitializationError(int code)
{
    // Success is not reported here; readiness is found by the polling in OnUpdate.
    if (code != vision::InitCode::Success) {
        _initializationError.Raise(code);
    }
}

bool ARController::TrackingEnabled()
{
    ARController* c = Instance();
    return c != nullptr && c->_trackingEnabled;
}

void ARController::SetTrackingEnabled(bool enabled)
{
    ARController* c = Instance();
    // Setting the present value again must not restart a running tracker.
    if (c == nullptr || enabled == c->_trackingEnabled) {
        return;
    }
    vision::ImageTracker* tracker = c->_tracker && c->_tracker->IsReady() ? c->_tracker.get() : nullptr;
    if (enabled) {
        if (tracker) {
            tracker->StopTracker();
            tracker->StartTracker();
        }
        c->_trackingEnabled = true;
    } else if (tracker) {
        tracker->StopTracker();
        c->_trackingEnabled = false;
    }
}

bool ARController::CameraEnabled()
{
    ARController* c = Instance();
    return c != nullptr && c->_tracker && c->_tracker->HasCamera() && c->_tracker->IsCameraActive();
}

void ARController::SetCameraEnabled(bool enabled)
{
    ARController* c = Instance();
    if (c == nullptr || !c->_tracker || !c->_tracker->HasCamera()) {
        return;
    }
    if (enabled) {
        c->_tracker->StartCamera();
        // Remembered for pause and resume: only a camera switched off here makes OnPause turn
        // recognition off and OnResume start the after-pause task.
        c->_cameraWasSetEnabled = true;
        // Raised after the camera start, since the focus setter answers by forgetting its earlier
        // attempt and scheduling a new one.
        c->_cameraEnabledEvent.Raise();
    } else {
        c->_tracker->StopCamera();
        c->_cameraWasSetEnabled = false;
    }
}

// Changes the enabled flag alone. After DisableRecognition(false) the active flag is off too, so
// recognition stays off until EnableRecognition sets both.
void ARController::SetArEnabled(bool enabled)
{
    if (ARController* c = Instance()) {
        c->_arBehaviourEnabled = enabled;
        c->ApplyRecognition();
    }
}

void ARController::EnableRecognition()
{
    if (ARController* c = Instance()) {
        c->_arBehaviourActive = true;
        c->_arBehaviourEnabled = true;
        c->ApplyRecognition();
    }
}

void ARController::DisableRecognition(bool keepCameraImageAlive)
{
    ARController* c = Instance();
    if (c == nullptr) {
        return;
    }
    if (keepCameraImageAlive) {
        // The last picture stays behind the interface.
        c->_arBehaviourEnabled = false;
    } else {
        // No camera view at all: the device is released for other programs.
        c->_arBehaviourActive = false;
        if (c->_tracker) {
            c->_tracker->StopCamera();
        }
    }
    c->ApplyRecognition();
}

void ARController::ApplyRecognition()
{
    if (!_tracker) {
        return;
    }
    // Recognition needs both flags, the picture only the active one. DisableRecognition(true)
    // leaves active true and enabled false, which gives a picture without recognition; with false,
    // both end up off.
    _tracker->SetRecognitionEnabled(_arBehaviourActive && _arBehaviourEnabled);
    _tracker->SetDisplayEnabled(_arBehaviourActive);
}

void ARController::SetDisplaySink(QVideoSink* sink)
{
    if (_tracker) {
        _tracker->SetDisplaySink(sink);
    }
}

// Null until the tracker is ready. The returned set belongs to the tracker and ends with
// UnloadAllDataSets. It is active on return, but its trackables have no handlers until
// SetUpTrackableBehaviours runs.
vision::DataSet* ARController::LoadDataSet(const QString& dataSetPath)
{
    if (!_tracker || !_tracker->IsReady() || !vision::DataSet::Exists(dataSetPath)) {
        return nullptr;
    }
    vision::DataSet* set = _tracker->CreateDataSet();
    if (!set->Load(dataSetPath)) {
        return nullptr;  // stays with the tracker until the next unload
    }
    _tracker->ActivateDataSet(set);
    return set;
}

void ARController::UnloadAllDataSets()
{
    if (!_tracker || !_tracker->IsReady()) {
        return;
    }
    // The loop walks its own copy of the list, so destroying a set cannot upset the iterators.
    auto sets = _tracker->DataSets();
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        vision::DataSet* set = *it;
        _tracker->DeactivateDataSet(set);
        // This has to stand between deactivating and destroying the set: Contains and Detach still
        // need the set and its trackables. Handlers detached earlier have no trackable left and
        // are dropped as well.
        std::erase_if(_handlers, [set](const auto& h) {
            if (h->Trackable() == nullptr || set->Contains(h->Trackable())) {
                h->Detach();
                return true;
            }
            return false;
        });
        _tracker->DestroyDataSet(set);
    }
}

FolivoTrackableEventHandler* ARController::HandlerOf(const vision::Trackable* trackable) const
{
    for (const auto& h : _handlers) {
        if (h->Trackable() == trackable) {
            return h.get();
        }
    }
    return nullptr;
}

void ARController::SetUpTrackableBehaviours(vision::DataSet* dataSet,
                                            const std::optional<QList<library::ArTargetPtr>>& targets)
{
    if (!_tracker) {
        return;
    }
    // Walks the trackables of every set, not only of the given one, so handlers from earlier
    // set-ups are placed anew too.
    for (vision::Trackable* trackable : _tracker->Trackables()) {
        FolivoTrackableEventHandler* handler = HandlerOf(trackable);
        if (dataSet && dataSet->Contains(trackable)) {
            // An existing handler is reused; a second one would forward each find twice.
            if (handler == nullptr) {
                _handlers.push_back(std::make_unique<FolivoTrackableEventHandler>(trackable));
                handler = _handlers.back().get();
                handler->ArTrackableFoundEvent()->AddListener(this,
                                                              [this](TrackableEventHandler* h) { ARTrackingFound(h); });
            }
            handler->SetTargetID(trackable->Name());
            library::ArTargetPtr match;
            if (targets) {
                for (const auto& t : *targets) {
                    if (t && t->targetId == trackable->Name()) {
                        match = t;
                        break;
                    }
                }
            }
            // Without a match this is empty, and it also replaces the record left by an earlier
            // set-up.
            handler->SetArTarget(match);
        }
        if (handler) {
            PlaceImageTarget(handler);
        } else {
            // A trackable without a handler still takes up its place. With three trackables, the
            // third one without a handler, the first two get 1.5 and 3.0, the counter ends at 4.5,
            // and the next set-up starts at 6.0.
            _lastTrackableX += 1.5f;
        }
    }
}

void ARController::PlaceImageTarget(FolivoTrackableEventHandler* handler)
{
    // The counter never resets: objects line up along x across all set-ups.
    _lastTrackableX += 1.5f;
    handler->SetPositionX(_lastTrackableX);
}

void ARController::ARTrackingFound(TrackableEventHandler* handler)
{
    // Only the forwarding stops while tracking is off; the handler's own found event has been
    // raised by then.
    if (_trackingEnabled) {
        _arTargetFoundEvent.Raise(handler);
    }
}

void ARController::OnPause()
{
    // A task left from the last resume would go on changing display and recognition during the
    // pause.
    _afterPause.Stop();
    if (!_cameraWasSetEnabled) {
        DisableRecognition(true);
    }
    if (_tracker) {
        _tracker->Pause();
    }
}

void ARController::OnResume()
{
    if (_tracker) {
        _tracker->Resume();
    }
    if (_cameraWasSetEnabled) {
        return;
    }
    _afterPause.Stop();
    _afterPause = DisableCameraAndTrackingAfterPause();
}

Task<> ARController::DisableCameraAndTrackingAfterPause()
{
    // The frozen picture stays visible behind an open sub-menu while the camera restarts on resume.
    for (int i = 0; i < 3; ++i) {
        // Asked on every round, because the coroutine sleeps between rounds and OnRemove resets
        // the tracker. The values go straight to the tracker; the controller's two flags stay as
        // they are.
        if (_tracker) {
            _tracker->SetDisplayEnabled(true);
            _tracker->SetRecognitionEnabled(false);
        }
        co_await NextFrame();
    }
}

void ARInitializationErrorHandler::OnReady()
{
    // A controller further up in the scene goes before the global one.
    if (ARController* c =
            GetComponentInParent<ARController>() ? GetComponentInParent<ARController>() : ARController::Instance()) {
        if (c->Tracker()) {
            _callback = c->Tracker()->AddInitCallback([this](int code) {
                if (code != vision::InitCode::Success) {
                    _onInitializationError.Raise(code);
                }
            });
        }
    }
}

void ARInitializationErrorHandler::OnRemove()
{
    // The id is 0 when OnReady found no tracker, and then there is nothing to take back.
    if (ARController* c = ARController::Instance(); c && c->Tracker() && _callback) {
        c->Tracker()->RemoveInitCallback(_callback);
    }
}

void ARCameraFocusSetter::OnReady()
{
    if (!_arController) {
        _arController = ARController::Instance();
    }
    if (_arController) {
        _arController->ArInitiated()->RemoveListener(this, nullptr);
        _arController->ArInitiated()->AddListener(this, [this] { OnArInitiated(); });
        // The initiated event does not come again for a controller that is already initialized, so
        // its work is done here directly.
        if (_arController->IsInitialized()) {
            OnArInitiated();
        }
    }
}

void ARCameraFocusSetter::OnArInitiated()
{
    TryContinuousAutofocus();
    // Only the address matters: it marks this listener, so that a repeated call replaces it
    // instead of adding a second.
    static const int cameraTag = 0;
    _arController->CameraEnabledEvent()->RemoveListener(this, &cameraTag);
    _arController->CameraEnabledEvent()->AddListener(this, [this] { OnArCameraEnabled(); }, &cameraTag);
}

void ARCameraFocusSetter::TryContinuousAutofocus()
{
    // Set whatever the outcome. If the device refuses, the next SetFocus asks for a single
    // autofocus run instead of trying this again.
    _triedContinuousAutofocus = true;
    _canUseContinuousFocus = _arController && _arController->Tracker() &&
                             _arController->Tracker()->SetFocusMode(vision::FocusMode::ContinuousAuto);
}

void ARCameraFocusSetter::OnArCameraEnabled()
{
    // With both flags cleared, the delayed SetFocus tries continuous focus first again, as after a
    // fresh start.
    _triedContinuousAutofocus = false;
    _canUseContinuousFocus = false;
    ScheduleFocus();
}

void ARCameraFocusSetter::OnResume()
{
    OnArCameraEnabled();
}

void ARCameraFocusSetter::ScheduleFocus()
{
    // A new request replaces a waiting one: with the delay of 0.5, requests at 10.0 and 10.3 lead
    // to one run at 10.8.
    CancelCall(_pending);
    _pending = CallLater(_setFocusInvocationTime, [this] {
        _pending = 0;
        SetFocus();
    });
}

void ARCameraFocusSetter::SetFocus()
{
    // Checked again here, since the camera or tracking may have been switched off during the
    // delay.
    if (_canUseContinuousFocus || !ARController::CameraEnabled() || !ARController::TrackingEnabled()) {
        return;
    }
    if (_triedContinuousAutofocus) {
        if (_arController && _arController->Tracker()) {
            _arController->Tracker()->SetFocusMode(vision::FocusMode::TriggerAuto);
        }
    } else {
        TryContinuousAutofocus();
    }
}

void ARCameraFocusSetter::OnPictureTapped()
{
    if (_canUseContinuousFocus || !ARController::CameraEnabled() || !ARController::TrackingEnabled() ||
        !_arController || !_arController->IsArBehaviourObjectActive()) {
        return;
    }
    const double now = FrameLoop::Instance().Time();
    // Only an accepted tap moves the time, so ignored taps do not prolong the wait. After a tap at
    // 10.0, one at 12.0 is ignored and one at 12.1 counts.
    if (now - _timeLastFocusRequest > 2.0) {
        _timeLastFocusRequest = now;
        ScheduleFocus();
    }
}

void ARCameraFocusSetter::OnRemove()
{
    // The waiting call holds this object's address and must not run after the removal.
    CancelCall(_pending);
}

}  // namespace folivo::scan
