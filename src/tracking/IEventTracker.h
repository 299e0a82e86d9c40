#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Task.h"
#include "tracking/TrackerPayload.h"

#include <QString>

#include <memory>

namespace folivo::tracking {

// The contract of a tracker plug-in: its settings, the two app events it raises before flushing, and the ways
// a payload reaches it. Payloads are shared: the plug-in may keep them queued after the call.
class IEventTracker {
public:
    virtual ~IEventTracker() = default;

    virtual bool TrackingEnabled() const = 0;
    virtual void SetTrackingEnabled(bool enabled) = 0;
    virtual QString TrackerURL() const = 0;
    virtual void SetTrackerURL(const QString& url) = 0;
    virtual QString TrackerEndpoint() const = 0;
    virtual void SetTrackerEndpoint(const QString& endpoint) = 0;
    virtual QString ApiKey() const = 0;
    virtual void SetApiKey(const QString& key) = 0;
    virtual int QueueMaxSize() const = 0;
    virtual void SetQueueMaxSize(int size) = 0;
    virtual double CommunicationInterval() const = 0;
    virtual void SetCommunicationInterval(double seconds) = 0;
    virtual bool Verbose() const = 0;
    virtual void SetVerbose(bool verbose) = 0;
    virtual Event<>& ApplicationWillPause() = 0;
    virtual void SetApplicationWillPause(std::shared_ptr<Event<>> event) = 0;
    virtual Event<>& ApplicationWillQuit() = 0;
    virtual void SetApplicationWillQuit(std::shared_ptr<Event<>> event) = 0;

    virtual void OnInitialized() = 0;
    virtual void Track(std::shared_ptr<TrackerPayload> payload) = 0;
    virtual Task<bool> TrackImmediately(std::shared_ptr<TrackerPayload> payload, bool queueOnFail,
                                        int maximumRetries) = 0;
};

}  // namespace folivo::tracking
