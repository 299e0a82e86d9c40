#include "tracking/TrackerController.h"

#include "frame/settings/DeploymentSettings.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

namespace folivo::tracking {

TrackerController::TrackerController(QObject* parent)
    : Singleton<TrackerController>(parent),
      _trackerURL(DeploymentSettings::Current().tracking.endpoint),
      _apiKey(DeploymentSettings::Current().tracking.secret)
{
}

TrackerController::~TrackerController() = default;

void TrackerController::OnCreate()
{
    // A scene loaded again brings a second controller: the first one stays in charge.
    if (TrackerController* first = Instance(); first != nullptr && first != this) {
        if (QQuickItem* object = Object()) {
            object->deleteLater();
        } else {
            deleteLater();
        }
        return;
    }
    if (SceneManager* scenes = SceneManager::Instance(); scenes != nullptr && Object() != nullptr) {
        scenes->KeepAcrossLoads(Object());
    }
    if (_initializeWhenCreated) {
        InitializeTracker();
    }
}

void TrackerController::SetLinkedTracker(TrackerPlugIn* tracker)
{
    _linkedTracker = tracker;
    _initialized = false;
}

IEventTracker* TrackerController::Active()
{
    // A plug-in that went with its scene is set up anew, like a freshly linked one.
    if (_initialized && _tracker.isNull()) {
        _initialized = false;
    }
    if (!_initialized && !_isInitializing) {
        InitializeTracker();
    }
    return _tracker.data();
}

void TrackerController::InitializeTracker()
{
    if (_initialized && !_tracker.isNull()) {
        return;
    }
    _isInitializing = true;
    if (!_tracker.isNull()) {
        _tracker->SetTrackingEnabled(false);
    }
    if (!_linkedTracker.isNull()) {
        _tracker = _linkedTracker.data();
    } else {
        _dummy = std::make_unique<DummyTracker>();
        _tracker = _dummy.get();
    }
    TrackerPlugIn* tracker = _tracker.data();
    tracker->SetTrackingEnabled(RestoreTrackingEnabledState());
    tracker->SetTrackerURL(_trackerURL);
    tracker->SetTrackerEndpoint(_trackerEndpoint);
    tracker->SetApiKey(_apiKey);
    tracker->SetCommunicationInterval(_communicationInterval);
    tracker->SetQueueMaxSize(_queueMaxSize);
    tracker->SetVerbose(_verbose);
    tracker->OnInitialized();
    _initialized = true;
    _isInitializing = false;
}

bool TrackerController::RestoreTrackingEnabledState() const
{
    const PreferenceStore& prefs = PreferenceStore::Instance();
    if (prefs.HasKey(_trackingEnabledPersistKey)) {
        return prefs.GetInt(_trackingEnabledPersistKey) == 1;
    }
    return _trackingEnabledDefault;
}

bool TrackerController::TrackingEnabled()
{
    IEventTracker* tracker = Active();
    return tracker != nullptr && tracker->TrackingEnabled();
}

void TrackerController::SetTrackingEnabled(bool enabled)
{
    if (IEventTracker* tracker = Active()) {
        tracker->SetTrackingEnabled(enabled);
    }
    PreferenceStore& prefs = PreferenceStore::Instance();
    prefs.SetInt(_trackingEnabledPersistKey, enabled ? 1 : 0);
    prefs.Save();
    emit trackingEnabledChanged();
}

#define FOLIVO_FORWARD(Type, Get, Set, fallback)                 \
    Type TrackerController::Get()                                \
    {                                                            \
        IEventTracker* tracker = Active();                       \
        return tracker != nullptr ? tracker->Get() : (fallback); \
    }                                                            \
    void TrackerController::Set(const Type& value)               \
    {                                                            \
        if (IEventTracker* tracker = Active()) {                 \
            tracker->Set(value);                                 \
        }                                                        \
    }

FOLIVO_FORWARD(QString, TrackerURL, SetTrackerURL, QString())
FOLIVO_FORWARD(QString, TrackerEndpoint, SetTrackerEndpoint, QString())
FOLIVO_FORWARD(QString, ApiKey, SetApiKey, QString())
#undef FOLIVO_FORWARD

double TrackerController::CommunicationInterval()
{
    IEventTracker* tracker = Active();
    return tracker != nullptr ? tracker->CommunicationInterval() : _communicationInterval;
}

void TrackerController::SetCommunicationInterval(double seconds)
{
    if (IEventTracker* tracker = Active()) {
        tracker->SetCommunicationInterval(seconds);
    }
}

int TrackerController::QueueMaxSize()
{
    IEventTracker* tracker = Active();
    return tracker != nullptr ? tracker->QueueMaxSize() : _queueMaxSize;
}

void TrackerController::SetQueueMaxSize(int size)
{
    if (IEventTracker* tracker = Active()) {
        tracker->SetQueueMaxSize(size);
    }
}

bool TrackerController::Verbose()
{
    IEventTracker* tracker = Active();
    return tracker != nullptr && tracker->Verbose();
}

void TrackerController::SetVerbose(bool verbose)
{
    if (IEventTracker* tracker = Active()) {
        tracker->SetVerbose(verbose);
    }
}

void TrackerController::Track(std::shared_ptr<TrackerPayload> payload)
{
    if (IEventTracker* tracker = Active()) {
        tracker->Track(std::move(payload));
    }
}

Task<bool> TrackerController::TrackImmediately(std::shared_ptr<TrackerPayload> payload, bool queueOnFail,
                                               int maximumRetries)
{
    IEventTracker* tracker = Active();
    if (tracker == nullptr) {
        co_return false;
    }
    const bool sent = co_await tracker->TrackImmediately(std::move(payload), queueOnFail, maximumRetries);
    co_return sent;
}

}  // namespace folivo::tracking
