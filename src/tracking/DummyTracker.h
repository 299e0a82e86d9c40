#pragma once

#include "tracking/TrackerPlugIn.h"

namespace folivo::tracking {

// Stands in when no plug-in is linked: keeps its settings and drops every payload.
class DummyTracker : public folivo::tracking::TrackerPlugIn {
    Q_OBJECT
public:
    explicit DummyTracker(QObject* parent = nullptr) : TrackerPlugIn(parent) {}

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

    void OnInitialized() override;
    void Track(std::shared_ptr<TrackerPayload> payload) override;
    Task<bool> TrackImmediately(std::shared_ptr<TrackerPayload> payload, bool queueOnFail, int maximumRetries) override;

private:
    bool _trackingEnabled = false;
    QString _trackerURL;
    QString _trackerEndpoint;
    QString _apiKey;
    int _queueMaxSize = 100;
    double _communicationInterval = 60;
    bool _verbose = false;
};

}  // namespace folivo::tracking
