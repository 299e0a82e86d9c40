/*
 * Passes static tracking calls on to the service of the registered instance. Service() looks it up
 * afresh on every call, so the static tracking and registering methods turn into no-ops while
 * either is gone. The on/off switch belongs to the instance: OnCreate restores it, and
 * SetTrackingEnabled both applies and stores it. Pause and quit callbacks sit in static members,
 * which small forwarders on the service's events read when the event comes.
 */
#include "tracking/piwik/Tracker.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

#include <stdexcept>

namespace folivo::tracking::piwik {

namespace {
// Tags by which the forwarders are found again in the service's events.
const int kPauseTag = 0;
// The address is handed over as the tag, not the value, so pause and quit stay distinct although
// both constants hold 0.
const int kQuitTag = 0;
}  // namespace

Tracker::Tracker(QObject* parent) : Component(parent)
{
}

Tracker::~Tracker() = default;

void Tracker::OnCreate()
{
    // The QPointer reads null once its tracker is destroyed, so a later one can then take the
    // place. A duplicate returns before it touches the scene manager or the stored switch.
    if (!instance.isNull() && instance != this) {
        if (QQuickItem* object = Object()) {
            object->deleteLater();
        } else {
            deleteLater();
        }
        return;
    }
    instance = this;
    if (SceneManager* scenes = SceneManager::Instance(); scenes != nullptr && Object() != nullptr) {
        scenes->KeepAcrossLoads(Object());
    }
    if (_persistState) {
        RestorePersistentState();
    }
}

PiwikTrackerService* Tracker::Service()
{
    return instance.isNull() ? nullptr : instance->trackerService.data();
}

bool Tracker::TrackingEnabled() const
{
    return !trackerService.isNull() && trackerService->TrackingEnabled();
}

void Tracker::SetTrackingEnabled(bool enabled)
{
    // Without a service nothing is stored either, so a choice saved earlier stays as it was.
    if (trackerService.isNull()) {
        return;
    }
    trackerService->SetTrackingEnabled(enabled);
    if (_persistState) {
        PreferenceStore& prefs = PreferenceStore::Instance();
        prefs.SetInt(_persistKey, enabled ? 1 : 0);
        prefs.Save();
    }
}

void Tracker::RestorePersistentState()
{
    const PreferenceStore& prefs = PreferenceStore::Instance();
    // A stored 1 means on, any other stored number off. With no key yet the service's present
    // state is taken, and the call below stores it if persisting is on.
    const bool on = prefs.HasKey(_persistKey) ? prefs.GetInt(_persistKey) == 1 : TrackingEnabled();
    SetTrackingEnabled(on);
}

void Tracker::SetSiteId(const QString& id)
{
    if (PiwikTrackerService* service = Service()) {
        bool ok = false;
        // Blanks around the number are accepted: " 12 " gives 12, while "12a" or a number too
        // large for int clears ok and throws.
        const int site = id.trimmed().toInt(&ok, 10);
        if (!ok) {
            throw std::invalid_argument("the site id is not a decimal number");
        }
        service->SetSiteID(site);
    }
}

void Tracker::TrackPageView(const QString& pageID, bool neverKill)
{
    if (PiwikTrackerService* service = Service()) {
        service->TrackPageView(pageID, neverKill);
    }
}

void Tracker::TrackEvent(const QString& category, const QString& action, const QString& name, float value,
                         bool neverKill)
{
    if (PiwikTrackerService* service = Service()) {
        service->TrackEvent(category, action, name, value, neverKill, QString());
    }
}

void Tracker::TrackContentInteraction(const QString& interaction, const QString& contentName,
                                      const QString& contentPiece, const QString& contentTarget, bool neverKill)
{
    if (PiwikTrackerService* service = Service()) {
        service->TrackContentInteraction(interaction, contentName, contentPiece, contentTarget, neverKill);
    }
}

void Tracker::TrackContentImpression(const QString& contentName, const QString& contentPiece,
                                     const QString& contentTarget, bool neverKill)
{
    if (PiwikTrackerService* service = Service()) {
        service->TrackContentImpression(contentName, contentPiece, contentTarget, neverKill);
    }
}

void Tracker::RegisterCallBackOnOnApplicationWillPause(std::function<void()> callback)
{
    if (PiwikTrackerService* service = Service()) {
        // Removing first keeps a single forwarder however often a callback is registered; a second
        // one would run the callback twice for one pause.
        service->ApplicationWillPause().RemoveListener(nullptr, &kPauseTag);
        service->ApplicationWillPause().AddListener(nullptr, [] { OnApplicationWillPause(); }, &kPauseTag);
        _applicationWillPauseCallBack = std::move(callback);
    }
}

void Tracker::RegisterCallBackOnOnApplicationWillQuit(std::function<void()> callback)
{
    if (PiwikTrackerService* service = Service()) {
        service->ApplicationWillQuit().RemoveListener(nullptr, &kQuitTag);
        service->ApplicationWillQuit().AddListener(nullptr, [] { OnApplicationWillQuit(); }, &kQuitTag);
        // The forwarder captures nothing and reads this member when the event comes, so a new
        // callback simply replaces the old one.
        _applicationWillQuitCallBack = std::move(callback);
    }
}

void Tracker::OnApplicationWillPause()
{
    if (_applicationWillPauseCallBack) {
        _applicationWillPauseCallBack();
    }
}

void Tracker::OnApplicationWillQuit()
{
    if (_applicationWillQuitCallBack) {
        _applicationWillQuitCallBack();
    }
}

}  // namespace folivo::tracking::piwik
