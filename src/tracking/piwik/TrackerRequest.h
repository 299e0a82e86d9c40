#pragma once

#include "tracking/piwik/PiwikTypes.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folivo::tracking::piwik {

// One queued or immediate Piwik request, as the service keeps it and as it is stored across runs.
class TrackerRequest {
public:
    enum class TrackingType {
        PageView = 0,
        Event = 1,
        ContentInteraction = 2,
        ContentImpression = 3,
        Search = 4,
        NewSession = 5
    };

    TrackerRequest(TrackingType trackingType, std::optional<QStringList> trackingArgs, quint32 time,
                   std::optional<Dimensions> trackingParameters, bool neverKill,
                   std::optional<QString> pageUrlOrScreenPath);
    TrackerRequest(TrackingType trackingType, std::optional<QStringList> trackingArgs, bool neverKill);
    TrackerRequest(TrackingType trackingType, std::optional<QStringList> trackingArgs, quint32 time, bool neverKill);

    std::optional<Dimensions> dimensions;
    TrackingType type = TrackingType::PageView;
    std::optional<QString> pageUrl;
    std::optional<QStringList> args;
    bool killable = true;
    quint32 timestamp = 0;

    // The argument at `index`, or `fallback` when the request has fewer.
    std::optional<QString> Arg(int index, std::optional<QString> fallback = std::nullopt) const;
    // Its default text: the type's full name.
    static QString ToString() { return QStringLiteral("folivo::tracking::piwik::TrackerRequest"); }
    static QString TypeName(TrackingType type);

    // The persisted queue: a compact JSON array, members in declaration order, nulls written as null.
    static std::string ToJson(const std::vector<std::shared_ptr<TrackerRequest>>& requests);
    // Throws nlohmann::json::exception on text that is not such an array.
    static std::vector<std::shared_ptr<TrackerRequest>> FromJson(const std::string& text);
};

}  // namespace folivo::tracking::piwik
