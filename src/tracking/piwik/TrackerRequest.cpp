/*
 * Builds tracking requests and converts lists of them to and from the JSON text that is stored.
 * The shorter constructors delegate to the full one, so defaults are filled in one place. ToJson
 * writes every member, with null for an absent optional, and FromJson reads them back through the
 * full constructor. Reading is more lenient than writing: apart from the type, a missing member
 * gets a default.
 */
#include "tracking/piwik/TrackerRequest.h"

#include <nlohmann/json.hpp>

namespace folivo::tracking::piwik {

namespace {
using Json = nlohmann::ordered_json;

// An absent text becomes null while an empty one stays "", so the two can still be told apart
// after reading back.
Json Text(const std::optional<QString>& text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}

std::optional<QString> ReadText(const Json& json)
{
    return json.is_string() ? std::optional<QString>(QString::fromStdString(json.get<std::string>())) : std::nullopt;
}
}  // namespace

// neverKill is kept inverted as killable, so FromJson has to invert the stored value again before
// it calls this constructor.
TrackerRequest::TrackerRequest(TrackingType trackingType, std::optional<QStringList> trackingArgs, quint32 time,
                               std::optional<Dimensions> trackingParameters, bool neverKill,
                               std::optional<QString> pageUrlOrScreenPath)
    : dimensions(std::move(trackingParameters)),
      type(trackingType),
      pageUrl(std::move(pageUrlOrScreenPath)),
      args(std::move(trackingArgs)),
      killable(!neverKill),
      timestamp(time)
{
}

TrackerRequest::TrackerRequest(TrackingType trackingType, std::optional<QStringList> trackingArgs, bool neverKill)
    : TrackerRequest(trackingType, std::move(trackingArgs), 0, std::nullopt, neverKill, std::nullopt)
{
}

TrackerRequest::TrackerRequest(TrackingType trackingType, std::optional<QStringList> trackingArgs, quint32 time,
                               bool neverKill)
    : TrackerRequest(trackingType, std::move(trackingArgs), time, std::nullopt, neverKill, std::nullopt)
{
}

std::optional<QString> TrackerRequest::Arg(int index, std::optional<QString> fallback) const
{
    // With two arguments, index 1 gives the second and index 2 the fallback. An empty argument
    // counts as present and is returned as it is.
    if (args && index >= 0 && index < args->size()) {
        return args->at(index);
    }
    return fallback;
}

QString TrackerRequest::TypeName(TrackingType type)
{
    switch (type) {
        case TrackingType::PageView:
            return QStringLiteral("PageView");
        case TrackingType::Event:
            return QStringLiteral("Event");
        case TrackingType::ContentInteraction:
            return QStringLiteral("ContentInteraction");
        case TrackingType::ContentImpression:
            return QStringLiteral("ContentImpression");
        case TrackingType::Search:
            return QStringLiteral("Search");
        case TrackingType::NewSession:
            return QStringLiteral("NewSession");
    }
    // Reached only by a value outside the enum, which is given as its number: 9 becomes "9".
    return QString::number(static_cast<int>(type));
}

std::string TrackerRequest::ToJson(const std::vector<std::shared_ptr<TrackerRequest>>& requests)
{
    Json array = Json::array();
    // The pointers are dereferenced unchecked, so the list must not hold a null one.
    for (const auto& r : requests) {
        Json item = Json::object();
        if (r->dimensions) {
            Json dims = Json::object();
            for (const auto& [key, value] : *r->dimensions) {
                dims[key.toStdString()] = value.toStdString();
            }
            item["dimensions"] = std::move(dims);
        } else {
            item["dimensions"] = nullptr;
        }
        // The enum's number is what gets stored, so renumbering TrackingType would change the
        // meaning of queues already saved.
        item["type"] = static_cast<int>(r->type);
        item["pageUrl"] = Text(r->pageUrl);
        if (r->args) {
            Json args = Json::array();
            for (const QString& a : *r->args) {
                args.push_back(a.toStdString());
            }
            item["args"] = std::move(args);
        } else {
            item["args"] = nullptr;
        }
        item["killable"] = r->killable;
        item["timestamp"] = r->timestamp;
        array.push_back(std::move(item));
    }
    return array.dump();
}

std::vector<std::shared_ptr<TrackerRequest>> TrackerRequest::FromJson(const std::string& text)
{
    const Json json = Json::parse(text);
    // Valid JSON of another shape is refused here; looping over an object would walk its member
    // values as if they were requests.
    if (!json.is_array()) {
        throw nlohmann::json::type_error::create(302, "the stored requests are not an array", &json);
    }
    std::vector<std::shared_ptr<TrackerRequest>> requests;
    for (const Json& item : json) {
        // The type is the one required member: if it is missing or not a number, this throws and
        // the whole list is given up. An unknown number drops just that request: 5 is kept, 6 is
        // skipped.
        const int type = item.at("type").get<int>();
        if (type < 0 || type > static_cast<int>(TrackingType::NewSession)) {
            continue;  // a kind this version does not know cannot be sent
        }
        std::optional<Dimensions> dimensions;
        if (const auto it = item.find("dimensions"); it != item.end() && it->is_object()) {
            dimensions.emplace();
            for (auto d = it->begin(); d != it->end(); ++d) {
                dimensions->Set(QString::fromStdString(d.key()), ReadText(d.value()).value_or(QString()));
            }
        }
        std::optional<QStringList> args;
        if (const auto it = item.find("args"); it != item.end() && it->is_array()) {
            args.emplace();
            for (const Json& a : *it) {
                // A null or non-string element is kept as an empty text, so the arguments after it
                // keep their index.
                args->append(ReadText(a).value_or(QString()));
            }
        }
        const auto page = item.find("pageUrl");
        const auto killable = item.find("killable");
        const auto timestamp = item.find("timestamp");
        // A missing killable passes neverKill as false and so gives a killable request; a stored
        // false passes true. A missing timestamp becomes 0.
        requests.push_back(std::make_shared<TrackerRequest>(
            static_cast<TrackingType>(type), std::move(args), timestamp != item.end() ? timestamp->get<quint32>() : 0u,
            std::move(dimensions), killable != item.end() ? !killable->get<bool>() : false,
            page != item.end() ? ReadText(*page) : std::nullopt));
    }
    return requests;
}

}  // namespace folivo::tracking::piwik
