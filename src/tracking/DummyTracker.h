#pragma once

#include "tracking/TrackerPlugIn.h"

namespace folivo::tracking {

// Stands in when no plug-in is linked: keeps its settings and drops every payload.
class DummyTracker : public folivo::tracking::TrackerPlugIn {
    Q_OBJECT
public:
    explicit DummyTracker(QObject* parent = nullptr) : TrackerPlugIn(parent) {}

    void OnInitialized() override;
    void Track(std::shared_ptr<TrackerPayload> payload) override;
    Task<bool> TrackImmediately(std::shared_ptr<TrackerPayload> payload, bool queueOnFail, int maximumRetries) override;
};

}  // namespace folivo::tracking
