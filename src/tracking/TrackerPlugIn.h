#pragma once

#include "platform/scene/Component.h"
#include "tracking/IEventTracker.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::tracking {

// The base of a tracker plug-in that a scene holds: it keeps the settings that the controller pushes in, and its
// two app events exist from creation on, so that listeners can always be added.
class TrackerPlugIn : public folivo::Component, public IEventTracker {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit TrackerPlugIn(QObject* parent = nullptr) : Component(parent) {}

    bool TrackingEnabled() const override { return _trackingEnabled; }
    void SetTrackingEnabled(bool enabled) override { _trackingEnabled = enabled; }
    QString TrackerURL() const override { return _trackerURL; }
    void SetTrackerURL(const QString& url) override { _trackerURL = url; }
    QString TrackerEndpoint() const override { return _trackerEndpoint; }
    void SetTrackerEndpoint(const QString& endpoint) override { _trackerEndpoint = endpoint; }
    QString ApiKey() const override { return _apiKey; }
    void SetApiKey(const QString& key) override { _apiKey = key; }
    int QueueMaxSize() const override { return _queueMaxSize; }
    void SetQueueMaxSize(int size) override { _queueMaxSize = size; }
    double CommunicationInterval() const override { return _communicationInterval; }
    void SetCommunicationInterval(double seconds) override { _communicationInterval = seconds; }
    bool Verbose() const override { return _verbose; }
    void SetVerbose(bool verbose) override { _verbose = verbose; }

    Event<>& ApplicationWillPause() override { return *_applicationWillPause; }
    void SetApplicationWillPause(std::shared_ptr<Event<>> event) override
    {
        if (event) {
            _applicationWillPause = std::move(event);
        }
    }
    Event<>& ApplicationWillQuit() override { return *_applicationWillQuit; }
    void SetApplicationWillQuit(std::shared_ptr<Event<>> event) override
    {
        if (event) {
            _applicationWillQuit = std::move(event);
        }
    }

protected:
    bool _trackingEnabled = false;
    QString _trackerURL;
    QString _trackerEndpoint;
    QString _apiKey;
    int _queueMaxSize = 100;
    double _communicationInterval = 60;
    bool _verbose = false;

private:
    std::shared_ptr<Event<>> _applicationWillPause = std::make_shared<Event<>>();
    std::shared_ptr<Event<>> _applicationWillQuit = std::make_shared<Event<>>();
};

}  // namespace folivo::tracking
