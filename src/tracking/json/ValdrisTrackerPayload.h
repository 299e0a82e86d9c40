#pragma once

#include "tracking/TrackerPayload.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace folivo::tracking::valdris {

// A text that may also be null: templates and the stored queue keep the difference, the wire form drops nulls.
using Text = std::optional<QString>;

inline bool IsBlank(const Text& text)
{
    return !text || text->trimmed().isEmpty();
}

// Who, when and where. Every field is the empty text in a new head.
struct Head {
    Text Created = QString();
    Text AppId = QString();
    Text AppVersion = QString();
    Text AppStage = QString();
    Text UsageProductId = QString();
    Text SalesProductId = QString();
    Text UserId = QString();
    Text Location = QString();
    Text RequestId = QString();
    Text UserAgent = QString();

    Head Clone() const { return *this; }
    bool operator==(const Head&) const = default;
};

// Optional details of an event; every field is null in a new record.
struct EventPayload {
    Text AssetTitle;
    Text AssetId;
    Text AssetFilename;
    Text AssetType;
    Text AssetDownloadState;
    Text ProfileTitle;
    Text ProfileId;
    Text ProfileLanguageSetting;
    Text ScreenTitle;
    Text ScreenId;
    Text UielementTitle;
    Text UielementId;
    Text UielementType;
    Text UielementAction;
    Text UielementInput;

    // A copy without the language setting, which only the language event fills in.
    EventPayload Clone() const
    {
        EventPayload copy = *this;
        copy.ProfileLanguageSetting.reset();
        return copy;
    }
    bool operator==(const EventPayload&) const = default;
};

// What happened.
struct Event {
    Text EventId = QString();
    Text EventSubject = QString();
    Text EventVerb = QString();
    Text EventObject = QString();
    struct EventPayload EventPayload;

    Event Clone() const
    {
        Event copy = *this;
        copy.EventPayload = EventPayload.Clone();
        return copy;
    }
    bool operator==(const Event&) const = default;
};

// The record that the publisher's tracking service receives for every usage event.
class ValdrisTrackerPayload : public TrackerPayload {
public:
    struct Head Head;
    struct Event Event;

    ValdrisTrackerPayload Clone() const
    {
        ValdrisTrackerPayload copy;
        copy.Head = Head.Clone();
        copy.Event = Event.Clone();
        return copy;
    }
    bool operator==(const ValdrisTrackerPayload& other) const { return Head == other.Head && Event == other.Event; }
};

// The three JSON forms of a payload.
namespace payloadjson {
// One payload as the service reads it: camel-case members, nulls left out, no whitespace.
std::string ToWire(const ValdrisTrackerPayload& payload);
// The persisted queue: an array, members named as the fields, every member written, nulls as null.
std::string ToStored(const std::vector<std::shared_ptr<ValdrisTrackerPayload>>& payloads);
// Reads the stored form or the app's event templates: member names without regard to case, absent members
// keep a new record's defaults. Throws nlohmann::json::exception on text that is not such an array.
std::vector<std::shared_ptr<ValdrisTrackerPayload>> FromStored(const std::string& text);
ValdrisTrackerPayload FromJson(const nlohmann::ordered_json& json);
}  // namespace payloadjson

}  // namespace folivo::tracking::valdris
