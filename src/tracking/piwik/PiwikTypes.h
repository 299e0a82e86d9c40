#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace folivo::tracking::piwik {

// The scope of a custom variable.
enum class Scopes { Visit = 0, Page = 1, Event = 2 };
// The kind of an outlink or download action.
enum class ActionType { Download = 0, Link = 1 };

// A map that keeps its keys in the order they were first set; setting a key again replaces its value in place.
template <typename Value>
class OrderedMap {
public:
    using Entry = std::pair<QString, Value>;

    void Set(const QString& key, Value value)
    {
        for (Entry& e : _entries) {
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(key, std::move(value));
    }
    const Value* Find(const QString& key) const
    {
        for (const Entry& e : _entries) {
            if (e.first == key) {
                return &e.second;
            }
        }
        return nullptr;
    }
    void Remove(const QString& key)
    {
        std::erase_if(_entries, [&key](const Entry& e) { return e.first == key; });
    }
    bool IsEmpty() const { return _entries.empty(); }
    int Count() const { return static_cast<int>(_entries.size()); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> _entries;
};

// Custom tracking parameters (custom dimensions), name to value.
using Dimensions = OrderedMap<QString>;
// Custom variables by slot key ("1", "2", ...): [name, value].
using CustomVarMap = OrderedMap<std::array<QString, 2>>;

struct CustomVar {
    QString Name;
    QString Value;
    QString ToString() const { return QStringLiteral("Name: ") + Name + QStringLiteral(", Value: ") + Value; }
};

// Seconds since 1970-01-01 UTC of an instant, as the text of a double: a fraction stays when there is one.
class DateTimeUtils {
public:
    static QDateTime UnixEpoch() { return QDateTime::fromSecsSinceEpoch(0, Qt::UTC); }
    static QString ConvertToUnixTime(const QDateTime& dateTime);
};

// Campaign and referrer attribution. An invalid timestamp stands for none.
struct AttributionInfo {
    QString CampaignName;
    QString CampaignKeyword;
    QDateTime ReferrerTimestamp;
    QString ReferrerUrl;
    QStringList ToArray() const
    {
        return {CampaignName, CampaignKeyword, DateTimeUtils::ConvertToUnixTime(ReferrerTimestamp), ReferrerUrl};
    }
};

struct BrowserPlugins {
    bool Flash = false;
    bool Java = false;
    bool Director = false;
    bool QuickTime = false;
    bool RealPlayer = false;
    bool Pdf = false;
    bool WindowsMedia = false;
    bool Gears = false;
    bool Silverlight = false;
};

// The outcome of one request sent to the server. Its text form hides the authentication token.
struct TrackingResponse {
    int HttpStatusCode = 0;
    QString RequestedUrl;
    QString ToString() const;
};

// The name by which a status is known ("OK", "NoContent"), or its number.
QString HttpStatusName(int code);
// The text with the value of any token_auth parameter replaced, for logs and text forms.
QString HideToken(QString text);

}  // namespace folivo::tracking::piwik
