/*
 * Writes a log line for each call while _verbose is set and otherwise does nothing; payloads are
 * neither read nor kept.
 */
#include "tracking/DummyTracker.h"

#include "platform/core/Log.h"

namespace folivo::tracking {

void DummyTracker::OnInitialized()
{
    if (_verbose) {
        Log::Info(QStringLiteral("Dummy tracker initialized."));
    }
}

void DummyTracker::Track(std::shared_ptr<TrackerPayload> /*payload*/)
{
    if (_verbose) {
        Log::Info(QStringLiteral("Dummy tracker recieved payload."));
    }
}

Task<bool> DummyTracker::TrackImmediately(std::shared_ptr<TrackerPayload> /*payload*/, bool /*queueOnFail*/,
                                          int /*maximumRetries*/)
{
    if (_verbose) {
        Log::Info(QStringLiteral("Dummy tracker recieved payload for immediate processing."));
    }
    // The result is true whatever the arguments, so a caller sees no failure to queue or retry.
    co_return true;
}

}  // namespace folivo::tracking
