#include "tracking/piwik/PiwikTracker.h"

#include "platform/net/HttpClient.h"
#include "tracking/TrackingErrors.h"
#include "tracking/piwik/BlockingFetch.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace folivo::tracking::piwik {

struct PiwikTracker::HttpCall {
    net::HttpRequest request;
};

namespace {

[[noreturn]] void ThrowTransportError(const QString& error)
{
    throw std::runtime_error(
        HideToken(error.isEmpty() ? QStringLiteral("No answer from the server") : error).toStdString());
}

int TimeoutMs(double seconds)
{
    return static_cast<int>(std::clamp(seconds * 1000.0, 1.0, 2147483647.0));
}

}  // namespace

PiwikTracker::HttpCall PiwikTracker::MakeCall(const QString& url, const QByteArray& method,
                                              const QByteArray& data) const
{
    HttpCall call;
    net::HttpRequest& r = call.request;
    r.method = method == "POST" ? net::HttpRequest::Method::Post : net::HttpRequest::Method::Get;
    r.url = QUrl(url);
    r.headers.append(std::pair<QByteArray, QByteArray>("User-Agent", _userAgent.toUtf8()));
    r.headers.append(std::pair<QByteArray, QByteArray>("Accept-Language", _acceptLanguage.toUtf8()));
    if (!data.isEmpty()) {
        r.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
        r.body = data;
    }
    r.idleTimeoutMs = TimeoutMs(_requestTimeout);
    return call;
}

QString PiwikTracker::BulkEntry(const QString& url)
{
    QString entry = url;
    if (!_userAgent.isEmpty()) {
        entry += QStringLiteral("&ua=") + UrlEncode(_userAgent);
    }
    if (!_acceptLanguage.isEmpty()) {
        entry += QStringLiteral("&lang=") + UrlEncode(_acceptLanguage);
    }
    return entry;
}

std::optional<TrackingResponse> PiwikTracker::StoreOrNull(const QString& url)
{
    _storedTrackingActions << BulkEntry(url);
    ClearCustomVariables();
    ClearCustomTrackingParameters();
    _userAgent = QString();
    _acceptLanguage = QString();
    return std::nullopt;
}

TrackingResponse PiwikTracker::SendRequest(const QString& url, const QByteArray& method, const QByteArray& data,
                                           bool force)
{
    if (_doBulkRequests && !force) {
        StoreOrNull(url);
        return {};
    }
    const HttpCall call = MakeCall(url, method, data);
    const net::HttpResponse response = FetchBlocking(call.request, TimeoutMs(_requestTimeout));
    if (response.status <= 0) {
        ThrowTransportError(response.error);
    }
    return TrackingResponse{response.status, url};
}

Task<TrackingResponse> PiwikTracker::SendRequestAsync(QString url, QByteArray method, QByteArray data, bool force)
{
    if (_doBulkRequests && !force) {
        StoreOrNull(url);
        co_return TrackingResponse{};
    }
    HttpCall call = MakeCall(url, method, data);
    const net::HttpResponse response = co_await net::Fetch(std::move(call.request));
    if (response.status <= 0) {
        ThrowTransportError(response.error);
    }
    co_return TrackingResponse{response.status, url};
}

Task<std::optional<TrackingResponse>> PiwikTracker::Send(QString url)
{
    if (_doBulkRequests) {
        co_return StoreOrNull(url);
    }
    TrackingResponse response = co_await SendRequestAsync(std::move(url), "GET", {}, false);
    co_return std::optional<TrackingResponse>(std::move(response));
}

QString PiwikTracker::Timed(QString url, quint32 time)
{
    url = AddTimeStampToUrl(url, time);
    if (_setNewSession) {
        url += QStringLiteral("&new_visit=1");
        _setNewSession = false;
    }
    return url;
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoTrackPageView(const QString& documentTitle, quint32 time)
{
    return Send(Timed(GetUrlTrackPageView(documentTitle), time));
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoTrackEvent(const QString& category, const QString& action,
                                                                 const QString& name, const QString& value,
                                                                 quint32 time)
{
    return Send(Timed(GetUrlTrackEvent(category, action, name, value), time));
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoTrackContentImpression(const QString& contentName,
                                                                             const QString& contentPiece,
                                                                             const QString& contentTarget, quint32 time)
{
    return Send(Timed(GetUrlTrackContentImpression(contentName, contentPiece, contentTarget), time));
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoTrackContentInteraction(const QString& interaction,
                                                                              const QString& contentName,
                                                                              const QString& contentPiece,
                                                                              const QString& contentTarget,
                                                                              quint32 time)
{
    return Send(Timed(GetUrlTrackContentInteraction(interaction, contentName, contentPiece, contentTarget), time));
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoTrackSiteSearch(const QString& keyword, const QString& category,
                                                                      std::optional<int> countResults, quint32 time)
{
    return Send(Timed(GetUrlTrackSiteSearch(keyword, category, countResults), time));
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoTrackGoal(int idGoal, float revenue, quint32 time)
{
    return Send(Timed(GetUrlTrackGoal(idGoal, revenue), time));
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoTrackAction(const QString& actionUrl, ActionType actionType,
                                                                  quint32 time)
{
    return Send(Timed(GetUrlTrackAction(actionUrl, actionType), time));
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoTrackEcommerceCartUpdate(double grandTotal)
{
    return Send(GetUrlTrackEcommerceCartUpdate(grandTotal));
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoTrackEcommerceOrder(const QString& orderId, double grandTotal,
                                                                          double subTotal, double tax, double shipping,
                                                                          double discount)
{
    return Send(GetUrlTrackEcommerceOrder(orderId, grandTotal, subTotal, tax, shipping, discount));
}

Task<std::optional<TrackingResponse>> PiwikTracker::DoPing()
{
    QString url = GetRequest(_idSite);
    if (_setNewSession) {
        url += QStringLiteral("&new_visit=1");
        _setNewSession = false;
    } else {
        url += QStringLiteral("&ping=0");
    }
    return Send(url);
}

QByteArray PiwikTracker::BulkBody(const QStringList& requests) const
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["requests"] = nlohmann::ordered_json::array();
    for (const QString& r : requests) {
        body["requests"].push_back(r.toStdString());
    }
    if (!_tokenAuth.trimmed().isEmpty()) {
        body["token_auth"] = _tokenAuth.toStdString();
    }
    return QByteArray::fromStdString(body.dump());
}

namespace {
void ThrowIfEmpty(const QStringList& list)
{
    if (list.isEmpty()) {
        throw InvalidOperationError(
            QStringLiteral("Error: you must call the function DoTrackPageView or DoTrackGoal from this class, before "
                           "calling this method DoBulkTrack()"));
    }
}
}  // namespace

TrackingResponse PiwikTracker::PostBulk(const QStringList& requests)
{
    ThrowIfEmpty(requests);
    return SendRequest(_piwikBaseUrl, "POST", BulkBody(requests), true);
}

Task<TrackingResponse> PiwikTracker::PostBulkAsync(QStringList requests)
{
    ThrowIfEmpty(requests);
    TrackingResponse response = co_await SendRequestAsync(_piwikBaseUrl, "POST", BulkBody(requests), true);
    co_return response;
}

TrackingResponse PiwikTracker::DoBulkTrack()
{
    TrackingResponse response = PostBulk(_storedTrackingActions);
    _storedTrackingActions = {};
    return response;
}

Task<TrackingResponse> PiwikTracker::DoBulkTrackAsync()
{
    TrackingResponse response = co_await PostBulkAsync(_storedTrackingActions);
    _storedTrackingActions = {};
    co_return response;
}

}  // namespace folivo::tracking::piwik
