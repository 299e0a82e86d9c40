#include "tracking/json/ValdrisTrackerPayload.h"

#include <array>
#include <utility>

namespace folivo::tracking::valdris::payloadjson {

namespace {

using Json = nlohmann::ordered_json;

template <typename Record>
struct Field {
    const char* name;
    Text Record::* member;
};

// Declaration order is member order in every form.
const std::array<Field<Head>, 10> kHeadFields{{
    {"Created", &Head::Created},
    {"AppId", &Head::AppId},
    {"AppVersion", &Head::AppVersion},
    {"AppStage", &Head::AppStage},
    {"UsageProductId", &Head::UsageProductId},
    {"SalesProductId", &Head::SalesProductId},
    {"UserId", &Head::UserId},
    {"Location", &Head::Location},
    {"RequestId", &Head::RequestId},
    {"UserAgent", &Head::UserAgent},
}};

const std::array<Field<Event>, 4> kEventFields{{
    {"EventId", &Event::EventId},
    {"EventSubject", &Event::EventSubject},
    {"EventVerb", &Event::EventVerb},
    {"EventObject", &Event::EventObject},
}};

const std::array<Field<EventPayload>, 15> kPayloadFields{{
    {"AssetTitle", &EventPayload::AssetTitle},
    {"AssetId", &EventPayload::AssetId},
    {"AssetFilename", &EventPayload::AssetFilename},
    {"AssetType", &EventPayload::AssetType},
    {"AssetDownloadState", &EventPayload::AssetDownloadState},
    {"ProfileTitle", &EventPayload::ProfileTitle},
    {"ProfileId", &EventPayload::ProfileId},
    {"ProfileLanguageSetting", &EventPayload::ProfileLanguageSetting},
    {"ScreenTitle", &EventPayload::ScreenTitle},
    {"ScreenId", &EventPayload::ScreenId},
    {"UielementTitle", &EventPayload::UielementTitle},
    {"UielementId", &EventPayload::UielementId},
    {"UielementType", &EventPayload::UielementType},
    {"UielementAction", &EventPayload::UielementAction},
    {"UielementInput", &EventPayload::UielementInput},
}};

enum class Form { Wire, Stored };

std::string Name(const char* name, Form form)
{
    std::string text(name);
    if (form == Form::Wire && !text.empty()) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

template <typename Record, std::size_t N>
Json Write(const Record& record, const std::array<Field<Record>, N>& fields, Form form)
{
    Json json = Json::object();
    for (const auto& field : fields) {
        const Text& value = record.*field.member;
        if (value) {
            json[Name(field.name, form)] = value->toStdString();
        } else if (form == Form::Stored) {
            json[Name(field.name, form)] = nullptr;
        }
    }
    return json;
}

Json Write(const ValdrisTrackerPayload& payload, Form form)
{
    Json event = Write(payload.Event, kEventFields, form);
    event[Name("EventPayload", form)] = Write(payload.Event.EventPayload, kPayloadFields, form);
    Json json = Json::object();
    json[Name("Head", form)] = Write(payload.Head, kHeadFields, form);
    json[Name("Event", form)] = std::move(event);
    return json;
}

bool SameName(const std::string& a, const char* b)
{
    const std::string other(b);
    if (a.size() != other.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(other[i]))) {
            return false;
        }
    }
    return true;
}

const Json* Member(const Json& object, const char* name)
{
    if (!object.is_object()) {
        return nullptr;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SameName(it.key(), name)) {
            return &it.value();
        }
    }
    return nullptr;
}

Text ReadText(const Json& value)
{
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    // A number or flag where a text belongs is kept as its JSON text rather than lost.
    return QString::fromStdString(value.dump());
}

template <typename Record, std::size_t N>
void Read(const Json* json, Record& record, const std::array<Field<Record>, N>& fields)
{
    if (json == nullptr) {
        return;
    }
    for (const auto& field : fields) {
        if (const Json* value = Member(*json, field.name)) {
            record.*field.member = ReadText(*value);
        }
    }
}

}  // namespace

std::string ToWire(const ValdrisTrackerPayload& payload)
{
    return Write(payload, Form::Wire).dump();
}

std::string ToStored(const std::vector<std::shared_ptr<ValdrisTrackerPayload>>& payloads)
{
    Json array = Json::array();
    for (const auto& payload : payloads) {
        if (payload) {
            array.push_back(Write(*payload, Form::Stored));
        }
    }
    return array.dump();
}

ValdrisTrackerPayload FromJson(const Json& json)
{
    ValdrisTrackerPayload payload;
    Read(Member(json, "Head"), payload.Head, kHeadFields);
    const Json* event = Member(json, "Event");
    Read(event, payload.Event, kEventFields);
    if (event != nullptr) {
        Read(Member(*event, "EventPayload"), payload.Event.EventPayload, kPayloadFields);
    }
    return payload;
}

std::vector<std::shared_ptr<ValdrisTrackerPayload>> FromStored(const std::string& text)
{
    const Json json = Json::parse(text);
    if (!json.is_array()) {
        throw nlohmann::json::type_error::create(302, "the stored payloads are not an array", &json);
    }
    std::vector<std::shared_ptr<ValdrisTrackerPayload>> payloads;
    for (const Json& item : json) {
        if (item.is_object()) {
            payloads.push_back(std::make_shared<ValdrisTrackerPayload>(FromJson(item)));
        }
    }
    return payloads;
}

}  // namespace folivo::tracking::valdris::payloadjson
