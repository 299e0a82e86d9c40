#pragma once

#include "platform/scene/Task.h"
#include "tracking/piwik/PiwikTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace folivo::tracking::piwik {

// The client-side state of one visitor of a Piwik analytics server: builds the request URLs of its HTTP
// tracking API and sends them, one by one or collected into one bulk request. No cookies are kept: the visitor
// is known by a user id and a visitor id derived from it. Every value that goes into a query is percent-encoded,
// so no value can add parameters of its own; the authentication token appears in no log line or text form.
// Main thread only; requests are built one after another, as they share the per-request state.
class PiwikTracker {
public:
    static constexpr int Version = 1;
    static constexpr int LengthVisitorId = 16;
    static inline const QString DefaultCharsetParameterValues = QStringLiteral("utf-8");
    static inline const QString FirstPartyCookiesPrefix = QStringLiteral("_pk_");
    static constexpr int CvarIndexEcommerceItemPrice = 2;
    static constexpr int CvarIndexEcommerceItemSku = 3;
    static constexpr int CvarIndexEcommerceItemName = 4;
    static constexpr int CvarIndexEcommerceItemCategory = 5;
    static inline const QString DefaultCookiePath = QStringLiteral("/");
    static constexpr int ConfigVisitorCookieTimeout = 33955200;
    static constexpr int ConfigSessionCookieTimeout = 1800;
    static constexpr int ConfigReferralCookieTimeout = 15768000;

    // Throws ArgumentError for an empty address.
    PiwikTracker(int idSite, const QString& apiUrl);

    const QString& PiwikBaseUrl() const { return _piwikBaseUrl; }
    int IdSite() const { return _idSite; }
    // Seconds a request may take; 600 when created.
    double RequestTimeout() const { return _requestTimeout; }
    void SetRequestTimeout(double seconds) { _requestTimeout = seconds; }

    void SetPageCharset(const QString& charset) { _pageCharset = charset; }
    void SetUrl(const QString& url) { _pageUrl = url; }
    void SetUrlReferrer(const QString& url) { _referrerUrl = url; }
    void SetGenerationTime(int timeMs) { _generationTime = timeMs; }
    void SetAttributionInfo(const AttributionInfo& info) { _attributionInfo = info; }
    std::optional<AttributionInfo> GetAttributionInfo() const { return _attributionInfo; }
    void SetCustomTrackingParameter(const QString& trackingApiParameter, const QString& value);
    QString GetCustomTrackingParameter(const QString& trackingApiParameter) const;
    Dimensions GetCustomDimensions() const { return _customParameters; }
    void SetCustomDimensions(const Dimensions& dimensions) { _customParameters = dimensions; }
    void ClearCustomTrackingParameters() { _customParameters = {}; }
    void ClearCustomVariables();
    void SetBrowserLanguage(const QString& acceptLanguage) { _acceptLanguage = acceptLanguage; }
    void SetUserAgent(const QString& userAgent) { _userAgent = userAgent; }
    void SetCountry(const QString& country) { _country = country; }
    void SetRegion(const QString& region) { _region = region; }
    void SetCity(const QString& city) { _city = city; }
    void SetLatitude(float lat) { _latitude = lat; }
    void SetLongitude(float longitude) { _longitude = longitude; }
    void SetResolution(int width, int height);
    void SetForceVisitDateTime(const QDateTime& dateTime) { _forcedDatetime = dateTime; }
    void SetForceNewVisit() { _forcedNewVisit = true; }
    void SetIp(const QString& ip) { _ip = ip; }
    void SetTokenAuth(const QString& tokenAuth) { _tokenAuth = tokenAuth; }
    void SetLocalTime(const QDateTime& localTime) { _localTime = localTime; }
    void SetBrowserHasCookies(bool hasCookies) { _hasCookies = hasCookies; }
    void SetDebugStringAppend(const QString& debugString) { _debugAppendUrl = QStringLiteral("&") + debugString; }
    void SetPlugins(const BrowserPlugins& plugins);
    void DisableSendImageResponse() { _sendImageResponse = false; }
    void EnableBulkTracking() { _doBulkRequests = true; }
    void DisableBulkTracking();
    bool IsBulkTracking() const { return _doBulkRequests; }
    QStringList GetStoredTrackingActions() const { return _storedTrackingActions; }
    int GetStoredTrackingActionsCount() const { return static_cast<int>(_storedTrackingActions.size()); }

    // Visitor identity.
    QString GetUserId() const { return _userId; }
    void SetUserId(const QString& userId);
    [[deprecated("We recommend to use  ->setUserId($userId).")]] void SetVisitorId(const QString& visitorId);
    QString GetVisitorId() const;
    static QString GetUserIdHashed(const QString& id);

    // Custom variables.
    void SetCustomVariable(int id, const QString& name, const QString& value, Scopes scope = Scopes::Visit);
    std::optional<CustomVar> GetCustomVariable(int id, Scopes scope = Scopes::Visit) const;

    // Ecommerce.
    void AddEcommerceItem(const QString& sku, const QString& name = {},
                          const std::optional<QStringList>& categories = {}, double price = 0, quint64 quantity = 1);
    void SetEcommerceView(const QString& sku = {}, const QString& name = {},
                          const std::optional<QStringList>& categories = {}, double price = 0);

    // Cookies are not kept; these only hold the configuration.
    void EnableCookies(const QString& domain = {}, const QString& path = QStringLiteral("/"));
    void DisableCookieSupport() { _configCookiesDisabled = true; }
    QString GetCookieName(const QString& cookieName) const;
    static QString DomainFixup(const QString& domain);
    bool LoadVisitorIdCookie() const { return false; }
    std::optional<QString> GetCookieMatchingName(const QString&) const { return std::nullopt; }
    void DeleteCookies() const {}
    void SetCookie(const QString&, const QString&, long long) const {}
    static QString GetCurrentHost() { return QStringLiteral("unknown"); }
    static QString GetCurrentScheme() { return QStringLiteral("http"); }
    static QString GetCurrentScriptName() { return {}; }
    static QString GetCurrentQueryString() { return {}; }

    // Request URLs; none of them sends anything. The action builders check their arguments first.
    QString GetUrlTrackPageView(const QString& documentTitle = {});
    QString GetUrlTrackEvent(const QString& category, const QString& action, const QString& name = {},
                             const QString& value = {});
    QString GetUrlTrackContentImpression(const QString& contentName,
                                         const QString& contentPiece = QStringLiteral("Unknown"),
                                         const QString& contentTarget = {});
    QString GetUrlTrackContentInteraction(const QString& interaction, const QString& contentName,
                                          const QString& contentPiece = QStringLiteral("Unknown"),
                                          const QString& contentTarget = {});
    QString GetUrlTrackSiteSearch(const QString& keyword, const QString& category = {},
                                  std::optional<int> countResults = {});
    QString GetUrlTrackGoal(int idGoal, float revenue = 0);
    QString GetUrlTrackAction(const QString& actionUrl, ActionType actionType);
    QString GetUrlTrackEcommerceOrder(const QString& orderId, double grandTotal, double subTotal = 0, double tax = 0,
                                      double shipping = 0, double discount = 0);
    QString GetUrlTrackEcommerceCartUpdate(double grandTotal);
    QString GetUrlTrackEcommerce(double grandTotal, double subTotal = 0, double tax = 0, double shipping = 0,
                                 double discount = 0);
    // The common query string that starts every request; consumes the per-request state.
    QString GetRequest(int idSite);
    static QString AddTimeStampToUrl(const QString& url, quint32 time);
    static QString UrlEncode(const QString& value);
    static QString FormatMonetaryValue(double value);
    static QString FormatGeoLocationValue(float value);
    static QString FormatDateValue(const QDateTime& date);

    // Sending. Each timed call builds its URL, adds the time stamp (unless 0) and the new-visit flag, and sends
    // it with GET; in bulk mode it only stores the URL and gives no response. Errors of the connection reach the
    // caller; an answer of any status is a response.
    Task<std::optional<TrackingResponse>> DoTrackPageView(const QString& documentTitle = {}, quint32 time = 0);
    Task<std::optional<TrackingResponse>> DoTrackEvent(const QString& category, const QString& action,
                                                       const QString& name = {}, const QString& value = {},
                                                       quint32 time = 0);
    Task<std::optional<TrackingResponse>> DoTrackContentImpression(
        const QString& contentName, const QString& contentPiece = QStringLiteral("Unknown"),
        const QString& contentTarget = {}, quint32 time = 0);
    Task<std::optional<TrackingResponse>> DoTrackContentInteraction(
        const QString& interaction, const QString& contentName, const QString& contentPiece = QStringLiteral("Unknown"),
        const QString& contentTarget = {}, quint32 time = 0);
    Task<std::optional<TrackingResponse>> DoTrackSiteSearch(const QString& keyword, const QString& category = {},
                                                            std::optional<int> countResults = {}, quint32 time = 0);
    Task<std::optional<TrackingResponse>> DoTrackGoal(int idGoal, float revenue = 0, quint32 time = 0);
    Task<std::optional<TrackingResponse>> DoTrackAction(const QString& actionUrl, ActionType actionType,
                                                        quint32 time = 0);
    Task<std::optional<TrackingResponse>> DoTrackEcommerceCartUpdate(double grandTotal);
    Task<std::optional<TrackingResponse>> DoTrackEcommerceOrder(const QString& orderId, double grandTotal,
                                                                double subTotal = 0, double tax = 0,
                                                                double shipping = 0, double discount = 0);
    Task<std::optional<TrackingResponse>> DoPing();
    // The next timed request or ping starts a new visit.
    void DoEndSession() { _setNewSession = true; }
    bool IsNewSessionPending() const { return _setNewSession; }
    // Posts the bulk list and empties it once an answer came. Throws InvalidOperationError for an empty list.
    TrackingResponse DoBulkTrack();
    Task<TrackingResponse> DoBulkTrackAsync();
    // The bulk body for the given stored URLs, and its post; the list stays with the caller, so a caller that
    // retries sends the same requests again.
    QByteArray BulkBody(const QStringList& requests) const;
    TrackingResponse PostBulk(const QStringList& requests);
    Task<TrackingResponse> PostBulkAsync(QStringList requests);

private:
    static QString FixPiwikBaseUrl(const QString& url);
    static QString GetCurrentUrl();
    void SetNewVisitorId();
    CustomVarMap& ScopeMap(Scopes scope);
    const CustomVarMap& ScopeMap(Scopes scope) const;
    QString Timed(QString url, quint32 time);
    QString BulkEntry(const QString& url);
    std::optional<TrackingResponse> StoreOrNull(const QString& url);
    Task<std::optional<TrackingResponse>> Send(QString url);
    TrackingResponse SendRequest(const QString& url, const QByteArray& method, const QByteArray& data, bool force);
    Task<TrackingResponse> SendRequestAsync(QString url, QByteArray method, QByteArray data, bool force);
    struct HttpCall;
    HttpCall MakeCall(const QString& url, const QByteArray& method, const QByteArray& data) const;

    QString _debugAppendUrl;
    QString _userAgent;
    QDateTime _localTime;
    bool _hasCookies = false;
    QString _plugins;
    CustomVarMap _visitorCustomVar;
    CustomVarMap _pageCustomVar;
    CustomVarMap _eventCustomVar;
    Dimensions _customParameters;
    QDateTime _forcedDatetime;
    bool _forcedNewVisit = false;
    QString _tokenAuth;
    std::optional<AttributionInfo> _attributionInfo;
    QDateTime _ecommerceLastOrderTimestamp;
    // sku -> [sku, name, categories JSON, price text, quantity]
    OrderedMap<std::array<QString, 5>> _ecommerceItems;
    std::optional<int> _generationTime;
    QString _referrerUrl;
    QString _pageCharset = DefaultCharsetParameterValues;
    QString _pageUrl;
    QString _ip;
    QString _acceptLanguage;
    QString _userId;
    QString _forcedVisitorId;
    QString _cookieVisitorId;
    QString _randomVisitorId;
    int _width = 0;
    int _height = 0;
    bool _doBulkRequests = false;
    QStringList _storedTrackingActions;
    QString _country;
    QString _region;
    QString _city;
    std::optional<float> _latitude;
    std::optional<float> _longitude;
    bool _configCookiesDisabled = false;
    QString _configCookiePath = DefaultCookiePath;
    QString _configCookieDomain;
    qint64 _currentTs = 0;
    qint64 _createTs = 0;
    std::optional<qint64> _visitCount = 0;
    std::optional<qint64> _currentVisitTs;
    std::optional<qint64> _lastVisitTs;
    std::optional<qint64> _lastEcommerceOrderTs;
    bool _sendImageResponse = true;
    bool _setNewSession = false;
    QString _piwikBaseUrl;
    int _idSite = 0;
    double _requestTimeout = 600;
};

}  // namespace folivo::tracking::piwik
