#pragma once

namespace folivo::tracking {

// What a tracker plug-in can be handed; each plug-in accepts only its own kind.
class TrackerPayload {
public:
    TrackerPayload() = default;
    TrackerPayload(const TrackerPayload&) = default;
    TrackerPayload& operator=(const TrackerPayload&) = default;
    virtual ~TrackerPayload() = default;
};

}  // namespace folivo::tracking
