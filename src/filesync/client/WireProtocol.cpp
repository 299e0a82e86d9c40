/*
 * Translates between the service's JSON and the program's types: Request::GetBytes writes
 * requests, and the Parse functions read answers. An answer passes through ParseObjectText, which
 * yields a JSON object or throws, then ReadEnvelope, which fills status and details and hands the
 * content to a reader supplied by its caller. Parsing does not judge the status; that is left to
 * ThrowIfStatusError. ReadEnvelopeStatus uses the same path to tell an envelope from file content,
 * answering with an empty optional where the others throw.
 */
#include "filesync/client/WireProtocol.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace folivo::filesync {

using Json = nlohmann::json;

namespace {

std::string Quoted(const QString& text)
{
    // dump() adds the surrounding quotes and escapes quotes, backslashes and control characters,
    // so a path can be pasted into the text built by GetBytes.
    return Json(text.toStdString()).dump();
}

Json ParseObjectText(const QByteArray& text)
{
    // The depth test runs while parsing, so a hostile nesting is refused before it is built.
    Json::parser_callback_t limit = [](int depth, Json::parse_event_t, Json&) {
        if (depth > MAX_JSON_DEPTH) {
            throw JsonReadException("The answer is nested too deeply.");
        }
        return true;
    };
    try {
        Json value = Json::parse(text.constData(), text.constData() + text.size(), limit);
        // Valid JSON such as a bare number or an array is refused too, since ReadEnvelope walks
        // members.
        if (!value.is_object()) {
            throw JsonReadException("The answer is not a JSON object.");
        }
        return value;
    } catch (const Json::exception& e) {
        // Library errors leave as JsonReadException, the type ReadEnvelopeStatus catches.
        throw JsonReadException(std::string("The answer is not valid JSON: ") + e.what());
    }
}

[[noreturn]] void WrongKind(const char* member, const char* record)
{
    throw JsonReadException(std::string("Unexpected value for '") + member + "' of " + record + ".");
}

QString ReadString(const Json& value, const char* member, const char* record)
{
    // Null reads as an empty string, so text members may be null without failing the record.
    if (value.is_null()) {
        return {};
    }
    if (!value.is_string()) {
        WrongKind(member, record);
    }
    return QString::fromStdString(value.get<std::string>());
}

qint64 ReadInt(const Json& value, const char* member, const char* record)
{
    // Tested first because is_number_integer() is true for unsigned values as well. A value too
    // large for qint64 leaves this branch and ends in WrongKind.
    if (value.is_number_unsigned()) {
        // Above the largest qint64 it would read as a negative number.
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            return value.get<qint64>();
        }
    } else if (value.is_number_integer()) {
        return value.get<qint64>();
    } else if (value.is_number_float()) {
        // A whole number only, and only inside qint64's range: converting any other double is undefined.
        const double d = value.get<double>();
        // The lower bound is included because it is the smallest qint64; the upper one is one past
        // the largest. So 12.0 gives 12, while 12.5 is refused.
        if (d >= -0x1p63 && d < 0x1p63 && d == std::trunc(d)) {
            return static_cast<qint64>(d);
        }
    }
    WrongKind(member, record);
}

bool ReadBool(const Json& value, const char* member, const char* record)
{
    if (!value.is_boolean()) {
        WrongKind(member, record);
    }
    return value.get<bool>();
}

// Accepts a status by name in any letter case or by number, and leaves it to the caller to fail on
// an empty result.
std::optional<ResponseStatus> StatusFrom(const Json& value)
{
    if (value.is_string()) {
        const QString name = QString::fromStdString(value.get<std::string>());
        for (ResponseStatus s : {ResponseStatus::Unset, ResponseStatus::Success, ResponseStatus::Error}) {
            if (name.compare(ResponseStatusName(s), Qt::CaseInsensitive) == 0) {
                return s;
            }
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        // An unsigned value beyond qint64 turns negative in this conversion and fails the range
        // test as well.
        const auto n = value.get<qint64>();
        if (n >= 0 && n <= 2) {
            return static_cast<ResponseStatus>(n);
        }
    }
    return std::nullopt;
}

PlatformType PlatformFrom(const Json& value)
{
    // Null means Unset, whereas an empty string matches the text of None.
    if (value.is_null()) {
        return PlatformType::Unset;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<qint64>();
        // Numbers 0 to 3 are taken as enum values; 4 drops through to WrongKind.
        if (n >= 0 && n <= 3) {
            return static_cast<PlatformType>(n);
        }
    } else if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        for (PlatformType p : {PlatformType::Unset, PlatformType::None, PlatformType::Android, PlatformType::iOS}) {
            if (text.compare(PlatformText(p), Qt::CaseInsensitive) == 0) {
                return p;
            }
        }
    }
    WrongKind("platform", "ResourceMetaData");
}

// Builds one record and, through children, the tree below it. Unknown members are skipped here,
// unlike in ReadEnvelope, and absent ones keep their defaults. The recursion is bounded by the
// depth limit of ParseObjectText.
ResourceMetaData MetaDataFrom(const Json& object)
{
    constexpr const char* record = "ResourceMetaData";
    if (!object.is_object()) {
        WrongKind("content", record);
    }
    ResourceMetaData m;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "id") {
            // Null is refused for id, while parentId, size and version turn it into 0.
            m.id = ReadInt(v, "id", record);
        } else if (key == "directory") {
            m.directory = v.is_null() ? false : ReadBool(v, "directory", record);
        } else if (key == "name") {
            m.name = ReadString(v, "name", record);
        } else if (key == "extension") {
            m.extension = ReadString(v, "extension", record);
        } else if (key == "path") {
            m.path = ReadString(v, "path", record);
        } else if (key == "parentId") {
            m.parentId = v.is_null() ? 0 : ReadInt(v, "parentId", record);
        } else if (key == "size") {
            m.size = v.is_null() ? 0 : ReadInt(v, "size", record);
        } else if (key == "platform") {
            m.platform = PlatformFrom(v);
        } else if (key == "version") {
            m.version = v.is_null() ? 0 : static_cast<int>(ReadInt(v, "version", record));
        } else if (key == "lastModified") {
            m.lastModified = v.is_null() ? 0 : ReadInt(v, "lastModified", record);
        } else if (key == "hash") {
            m.hash = ReadString(v, "hash", record);
        } else if (key == "children") {
            if (v.is_null()) {
                continue;
            }
            if (!v.is_array()) {
                WrongKind("children", record);
            }
            std::vector<ResourceMetaData> children;
            children.reserve(v.size());
            for (const Json& child : v) {
                children.push_back(MetaDataFrom(child));
            }
            m.children = std::move(children);
        }
    }
    return m;
}

// Reads the envelope's three members; any other member makes the answer unreadable.
template <typename Content>
void ReadEnvelope(const Json& object, ResponseStatus& status, QString& details, Content&& readContent)
{
    // Json keeps its members sorted by key, so content is read before status whatever order the
    // text has. A content reader therefore cannot ask for the status.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "status") {
            const auto s = StatusFrom(it.value());
            // A null or unknown status fails the whole answer instead of leaving the initial value
            // standing.
            if (!s) {
                WrongKind("status", "Response");
            }
            status = *s;
        } else if (it.key() == "details") {
            details = ReadString(it.value(), "details", "Response");
        } else if (it.key() == "content") {
            readContent(it.value());
        } else {
            throw JsonReadException("Could not find member '" + it.key() + "' on object of type 'Response'.");
        }
    }
}

}  // namespace

QString PlatformText(PlatformType platform)
{
    switch (platform) {
        case PlatformType::Unset:
            return QStringLiteral("unset");
        case PlatformType::None:
            // None travels as an empty string; PlatformFrom compares with this same text when
            // reading.
            return QString();
        case PlatformType::Android:
            return QStringLiteral("android");
        case PlatformType::iOS:
            return QStringLiteral("ios");
    }
    return QString();
}

QString ResponseStatusName(ResponseStatus status)
{
    switch (status) {
        case ResponseStatus::Unset:
            return QStringLiteral("Unset");
        case ResponseStatus::Success:
            return QStringLiteral("Success");
        case ResponseStatus::Error:
            return QStringLiteral("Error");
    }
    return QStringLiteral("Unset");
}

namespace {
QString MethodText(RequestType type)
{
    switch (type) {
        case RequestType::Unset:
            return QStringLiteral("Unset");
        case RequestType::GetMetaData:
            return QStringLiteral("getMetaData");
        case RequestType::GetFile:
            return QStringLiteral("getFile");
        case RequestType::GetSize:
            return QStringLiteral("getSize");
        case RequestType::GetFileLinks:
            return QStringLiteral("getFileLinks");
    }
    return QStringLiteral("Unset");
}

// Shared base of the four Create functions. fileIds is not set here, and an unset list is written
// by GetBytes as null.
Request Make(RequestType method, const QString& path, PlatformType platform, int version, const QString& custom,
             bool deep)
{
    Request r;
    r.method = method;
    r.path = path;
    r.filter.platform = platform;
    r.filter.customParameter = custom;
    r.filter.dataVersion = version;
    r.filter.getSubSubfoldersToo = deep;
    return r;
}
}  // namespace

Request Request::CreateGetMetaDataRequest(const QString& path, PlatformType platform, int version,
                                          const QString& customParameter, bool deep)
{
    return Make(RequestType::GetMetaData, path, platform, version, customParameter, deep);
}

Request Request::CreateGetFileRequest(const QString& path, PlatformType platform, int version,
                                      const QString& customParameter)
{
    return Make(RequestType::GetFile, path, platform, version, customParameter, false);
}

Request Request::CreateGetSizeRequest(const QString& path, PlatformType platform, int version,
                                      const QString& customParameter)
{
    return Make(RequestType::GetSize, path, platform, version, customParameter, false);
}

Request Request::CreateGetFileLinksRequest(const QList<qint64>& fileIds, PlatformType platform, int version,
                                           const QString& customParameter)
{
    // The ids name the files in this request; the path is fixed to "/".
    Request r = Make(RequestType::GetFileLinks, QStringLiteral("/"), platform, version, customParameter, false);
    r.fileIds = fileIds;
    return r;
}

QByteArray Request::GetBytes() const
{
    // The text is assembled directly, which fixes member order and spacing; a Json object would
    // sort the keys. Strings go through Quoted, as raw text could break the syntax.
    std::string out =
        "{\n  \"method\": " + Quoted(MethodText(method)) + ",\n  \"path\": " + Quoted(path) + ",\n  \"ids\": ";
    // No list and an empty list stay distinct: null against [].
    if (!fileIds) {
        out += "null";
    } else if (fileIds->isEmpty()) {
        out += "[]";
    } else {
        out += "[";
        for (qsizetype i = 0; i < fileIds->size(); ++i) {
            // The first id gets no leading comma: 4 and 9 become "[", "4,", "9" and "]" on lines
            // of their own.
            out += (i == 0 ? "\n    " : ",\n    ") + std::to_string((*fileIds)[i]);
        }
        out += "\n  ]";
    }
    out += ",\n  \"filter\": {\n    \"platform\": " + Quoted(PlatformText(filter.platform)) +
           ",\n    \"customParameter\": " + Quoted(filter.customParameter) +
           ",\n    \"version\": " + std::to_string(filter.dataVersion) +
           ",\n    \"deep\": " + (filter.getSubSubfoldersToo ? "true" : "false") + "\n  }\n}";
    return QByteArray::fromStdString(out);
}

MetaDataResponse ParseMetaDataResponse(const QByteArray& text)
{
    const Json object = ParseObjectText(text);
    MetaDataResponse r;
    ReadEnvelope(object, r.status, r.details, [&](const Json& content) {
        if (content.is_null()) {
            // Null content is not an error at this stage: content stays empty, and
            // GetMetaDataAsync rejects it after checking the status.
            return;
        }
        if (!content.is_object()) {
            WrongKind("content", "Response");
        }
        r.content = std::make_shared<ResourceMetaData>(MetaDataFrom(content));
    });
    return r;
}

SizeResponse ParseSizeResponse(const QByteArray& text)
{
    const Json object = ParseObjectText(text);
    SizeResponse r;
    // An error envelope carries a null content; its status, not the null, is what the caller must hear about.
    ReadEnvelope(object, r.status, r.details, [&](const Json& content) {
        if (content.is_null()) {
            r.contentIsNull = true;
            return;
        }
        r.content = ReadInt(content, "content", "ResponseGetSize");
    });
    return r;
}

FileLinksResponse ParseFileLinksResponse(const QByteArray& text)
{
    const Json object = ParseObjectText(text);
    FileLinksResponse r;
    ReadEnvelope(object, r.status, r.details, [&](const Json& content) {
        if (content.is_null()) {
            return;
        }
        if (!content.is_array()) {
            WrongKind("content", "ResponseGetFileLinks");
        }
        for (const Json& element : content) {
            if (element.is_null()) {
                // Skipped entries can make the result shorter than the list of ids asked for, so
                // match links by id and not by position.
                continue;
            }
            if (!element.is_object()) {
                WrongKind("content", "ResourceFileLink");
            }
            ResourceFileLink link;
            // A missing id or link leaves that field at its default; a null id fails, and a null
            // link reads as empty.
            if (element.contains("id")) {
                link.id = ReadInt(element["id"], "id", "ResourceFileLink");
            }
            if (element.contains("link")) {
                link.link = ReadString(element["link"], "link", "ResourceFileLink");
            }
            r.content.push_back(link);
        }
    });
    return r;
}

void ThrowIfStatusError(ResponseStatus status, const QString& details)
{
    // Only Success passes; Unset fails just as Error does.
    if (status != ResponseStatus::Success) {
        throw FileSyncClientException(
            QStringLiteral("Unexpected response status: %1: %2").arg(ResponseStatusName(status), details));
    }
}

// Cuts an envelope out of surrounding text, or returns the input unchanged. All three keys must
// occur with the colon right after the quote, and one of them must directly follow the first
// brace. In ab{"status":2,"details":null,"content":null}c the first brace is at index 2 and the
// last at 43, so 42 bytes are returned.
QByteArray TryExtractResponseStringFromString(const QByteArray& text)
{
    static const QByteArray keys[] = {"\"status\":", "\"details\":", "\"content\":"};
    for (const QByteArray& key : keys) {
        if (!text.contains(key)) {
            return text;
        }
    }
    const qsizetype open = text.indexOf('{');
    const qsizetype close = text.lastIndexOf('}');
    if (open < 0 || close < open) {
        return text;
    }
    const QByteArray after = text.mid(open + 1);
    bool keyFollows = false;
    for (const QByteArray& key : keys) {
        keyFollows = keyFollows || after.startsWith(key);
    }
    return keyFollows ? text.mid(open, close - open + 1) : text;
}

// Tries the text as a whole first, then the part cut out of it. An empty result means the bytes
// are not an envelope, and ValidateBytes then lets them pass as content.
std::optional<ResponseStatus> ReadEnvelopeStatus(const QByteArray& text, QString* details)
{
    auto tryRead = [&](const QByteArray& candidate) -> std::optional<ResponseStatus> {
        try {
            const Json object = ParseObjectText(candidate);
            // Only an object that names a status is an envelope: a file holding "{}" is content.
            if (!object.contains("status")) {
                return std::nullopt;
            }
            MetaDataResponse r;
            // The content is ignored, so its kind does not matter, but a member outside the three
            // still throws. A JSON file with a status and other members of its own is thus
            // content.
            ReadEnvelope(object, r.status, r.details, [](const Json&) {});
            if (details != nullptr) {
                *details = r.details;
            }
            return r.status;
        } catch (const JsonReadException&) {
            return std::nullopt;
        }
    };
    if (auto status = tryRead(text)) {
        return status;
    }
    const QByteArray cut = TryExtractResponseStringFromString(text);
    // An unchanged cut has already failed above, so it is not parsed again.
    return cut == text ? std::nullopt : tryRead(cut);
}

}  // namespace folivo::filesync
