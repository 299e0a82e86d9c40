#include "tracking/piwik/PiwikTracker.h"

#include "platform/device/Device.h"
#include "tracking/CryptoExtensions.h"
#include "tracking/TrackingErrors.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <nlohmann/json.hpp>

namespace folivo::tracking::piwik {

namespace {

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// A custom-variable map as the server reads it: {"1":["name","value"],...} in slot order.
QString CustomVarJson(const CustomVarMap& map)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, pair] : map) {
        json[Utf8(key)] = nlohmann::ordered_json::array({Utf8(pair[0]), Utf8(pair[1])});
    }
    return QString::fromStdString(json.dump());
}

}  // namespace

PiwikTracker::PiwikTracker(int idSite, const QString& apiUrl)
{
    if (apiUrl.isEmpty()) {
        throw ArgumentError(QStringLiteral("Piwik api url must not be emty or null."), QStringLiteral("apiUrl"));
    }
    _piwikBaseUrl = FixPiwikBaseUrl(apiUrl);
    _idSite = idSite;
    const Device& device = Device::Current();
    _userAgent = device.PlatformName();
    _width = device.ScreenSize().width();
    _height = device.ScreenSize().height();
    _pageUrl = GetCurrentUrl();
    _currentTs = QDateTime::currentSecsSinceEpoch();
    _createTs = _currentTs;
    SetNewVisitorId();
}

QString PiwikTracker::FixPiwikBaseUrl(const QString& url)
{
    if (url.contains(QStringLiteral("/piwik.php")) || url.contains(QStringLiteral("/proxy-piwik.php"))) {
        return url;
    }
    return url + QStringLiteral("/piwik.php");
}

QString PiwikTracker::GetCurrentUrl()
{
    // An app has no page of its own: its screens are addressed under its product name.
    return QStringLiteral("https://") + QCoreApplication::applicationName();
}

void PiwikTracker::SetNewVisitorId()
{
    _randomVisitorId = CryptoExtensions::ToSha1(QUuid::createUuid().toRfc4122()).left(LengthVisitorId);
    _cookieVisitorId.clear();
    _userId.clear();
    _forcedVisitorId.clear();
}

void PiwikTracker::SetCustomTrackingParameter(const QString& trackingApiParameter, const QString& value)
{
    _customParameters.Set(trackingApiParameter, value);
}

QString PiwikTracker::GetCustomTrackingParameter(const QString& trackingApiParameter) const
{
    const QString* value = _customParameters.Find(trackingApiParameter);
    return value != nullptr ? *value : QString();
}

void PiwikTracker::ClearCustomVariables()
{
    _visitorCustomVar = {};
    _pageCustomVar = {};
    _eventCustomVar = {};
}

void PiwikTracker::SetResolution(int width, int height)
{
    _width = width;
    _height = height;
}

void PiwikTracker::SetPlugins(const BrowserPlugins& p)
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    _plugins = QStringLiteral("&fla=") + flag(p.Flash) + QStringLiteral("&java=") + flag(p.Java) +
               QStringLiteral("&dir=") + flag(p.Director) + QStringLiteral("&qt=") + flag(p.QuickTime) +
               QStringLiteral("&realp=") + flag(p.RealPlayer) + QStringLiteral("&pdf=") + flag(p.Pdf) +
               QStringLiteral("&wma=") + flag(p.WindowsMedia) + QStringLiteral("&gears=") + flag(p.Gears) +
               QStringLiteral("&ag=") + flag(p.Silverlight);
}

void PiwikTracker::DisableBulkTracking()
{
    _doBulkRequests = false;
    _storedTrackingActions = {};
}

void PiwikTracker::SetUserId(const QString& userId)
{
    if (userId.isEmpty()) {
        throw ArgumentError(QStringLiteral("User ID must not be empty or null."), QStringLiteral("userId"));
    }
    _userId = userId;
}

void PiwikTracker::SetVisitorId(const QString& visitorId)
{
    static const QRegularExpression hex(QStringLiteral("\\A\\b[0-9a-fA-F]+\\b\\Z"));
    if (visitorId.size() != LengthVisitorId || !hex.match(visitorId).hasMatch()) {
        throw ArgumentError(QStringLiteral("setVisitorId() expects a %1 characters hexadecimal string (containing only "
                                           "the following: 01234567890abcdefABCDEF)")
                                .arg(LengthVisitorId),
                            QStringLiteral("visitorId"));
    }
    _forcedVisitorId = visitorId;
}

QString PiwikTracker::GetVisitorId() const
{
    if (!_userId.isEmpty()) {
        return GetUserIdHashed(_userId);
    }
    if (!_forcedVisitorId.isEmpty()) {
        return _forcedVisitorId;
    }
    return _randomVisitorId;
}

QString PiwikTracker::GetUserIdHashed(const QString& id)
{
    return CryptoExtensions::ToSha1(id.isNull() ? QStringLiteral("") : id).left(LengthVisitorId);
}

CustomVarMap& PiwikTracker::ScopeMap(Scopes scope)
{
    return const_cast<CustomVarMap&>(std::as_const(*this).ScopeMap(scope));
}

const CustomVarMap& PiwikTracker::ScopeMap(Scopes scope) const
{
    switch (scope) {
        case Scopes::Visit:
            return _visitorCustomVar;
        case Scopes::Page:
            return _pageCustomVar;
        case Scopes::Event:
            return _eventCustomVar;
    }
    throw ArgumentError(QStringLiteral("Invalid 'scope' parameter value"), QStringLiteral("scope"));
}

void PiwikTracker::SetCustomVariable(int id, const QString& name, const QString& value, Scopes scope)
{
    ScopeMap(scope).Set(QString::number(id), {name, value});
}

std::optional<CustomVar> PiwikTracker::GetCustomVariable(int id, Scopes scope) const
{
    const auto* pair = ScopeMap(scope).Find(QString::number(id));
    if (pair == nullptr) {
        return std::nullopt;
    }
    return CustomVar{(*pair)[0], (*pair)[1]};
}

void PiwikTracker::EnableCookies(const QString& domain, const QString& path)
{
    _configCookiesDisabled = false;
    _configCookieDomain = DomainFixup(domain);
    _configCookiePath = path;
}

QString PiwikTracker::DomainFixup(const QString& domain)
{
    // A blank or one-character domain has nothing to fix: "." stays a domain rather than none.
    if (IsBlank(domain) || domain.size() < 2) {
        return domain;
    }
    QString fixed = domain;
    if (fixed.endsWith(QLatin1Char('.'))) {
        fixed.chop(1);
    }
    if (fixed.startsWith(QStringLiteral("*."))) {
        fixed = fixed.mid(1);
    }
    return fixed;
}

QString PiwikTracker::GetCookieName(const QString& cookieName) const
{
    const QString domain = IsBlank(_configCookieDomain) ? QStringLiteral("unknown") : _configCookieDomain;
    const QString hash = CryptoExtensions::ToSha1(domain + _configCookiePath).left(4);
    return FirstPartyCookiesPrefix + cookieName + QStringLiteral(".") + QString::number(_idSite) + QStringLiteral(".") +
           hash;
}

QString PiwikTracker::UrlEncode(const QString& value)
{
    // Everything but the unreserved characters is percent-encoded, "&", "=", "#" and "+" included.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString PiwikTracker::GetRequest(int idSite)
{
    QString url = _piwikBaseUrl;
    url += QStringLiteral("?idsite=") + QString::number(idSite);
    url += QStringLiteral("&rec=1&apiv=") + QString::number(Version);
    url += QStringLiteral("&r=") +
           QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
    if (!_ip.isEmpty()) {
        url += QStringLiteral("&cip=") + UrlEncode(_ip);
    }
    if (!_userId.isEmpty()) {
        url += QStringLiteral("&uid=") + UrlEncode(_userId);
    }
    if (_forcedDatetime.isValid()) {
        url += QStringLiteral("&cdt=") + UrlEncode(FormatDateValue(_forcedDatetime));
    }
    if (_forcedNewVisit) {
        url += QStringLiteral("&new_visit=1");
    }
    if (!_tokenAuth.isEmpty() && !_doBulkRequests) {
        url += QStringLiteral("&token_auth=") + UrlEncode(_tokenAuth);
    }
    url += QStringLiteral("&_idts=") + QString::number(_createTs);
    url += QStringLiteral("&_idvc=") + QString::number(_visitCount.value_or(0));
    if (_lastVisitTs) {
        url += QStringLiteral("&_viewts=") + QString::number(*_lastVisitTs);
    }
    if (_lastEcommerceOrderTs) {
        url += QStringLiteral("&_ects=") + QString::number(*_lastEcommerceOrderTs);
    }
    if (!_plugins.isEmpty()) {
        url += _plugins;
    }
    if (_width != 0 && _height != 0) {
        url += QStringLiteral("&res=") + QString::number(_width) + QStringLiteral("x") + QString::number(_height);
    }
    if (_hasCookies) {
        url += QStringLiteral("&cookie=1");
    }
    if (_ecommerceLastOrderTimestamp.isValid()) {
        url += QStringLiteral("&_ects=") + UrlEncode(DateTimeUtils::ConvertToUnixTime(_ecommerceLastOrderTimestamp));
    }
    if (!_visitorCustomVar.IsEmpty()) {
        url += QStringLiteral("&_cvar=") + UrlEncode(CustomVarJson(_visitorCustomVar));
    }
    if (!_pageCustomVar.IsEmpty()) {
        url += QStringLiteral("&cvar=") + UrlEncode(CustomVarJson(_pageCustomVar));
    }
    if (!_eventCustomVar.IsEmpty()) {
        url += QStringLiteral("&e_cvar=") + UrlEncode(CustomVarJson(_eventCustomVar));
    }
    if (_generationTime) {
        url += QStringLiteral("&gt_ms=") + QString::number(*_generationTime);
    }
    if (!_forcedVisitorId.isEmpty()) {
        url += QStringLiteral("&cid=") + UrlEncode(_forcedVisitorId);
    } else {
        url += QStringLiteral("&_id=") + UrlEncode(GetVisitorId());
    }
    if (!_pageUrl.isEmpty()) {
        url += QStringLiteral("&url=") + UrlEncode(_pageUrl);
    }
    if (!_referrerUrl.isEmpty()) {
        url += QStringLiteral("&urlref=") + UrlEncode(_referrerUrl);
    }
    if (!_pageCharset.isEmpty() && _pageCharset != DefaultCharsetParameterValues) {
        url += QStringLiteral("&cs=") + UrlEncode(_pageCharset);
    }
    if (_attributionInfo) {
        if (!_attributionInfo->CampaignName.isEmpty()) {
            url += QStringLiteral("&_rcn=") + UrlEncode(_attributionInfo->CampaignName);
        }
        if (!_attributionInfo->CampaignKeyword.isEmpty()) {
            url += QStringLiteral("&_rck=") + UrlEncode(_attributionInfo->CampaignKeyword);
        }
        if (_attributionInfo->ReferrerTimestamp.isValid()) {
            url += QStringLiteral("&_refts=") +
                   UrlEncode(DateTimeUtils::ConvertToUnixTime(_attributionInfo->ReferrerTimestamp));
        }
        if (!_attributionInfo->ReferrerUrl.isEmpty()) {
            url += QStringLiteral("&_ref=") + UrlEncode(_attributionInfo->ReferrerUrl);
        }
    }
    if (!_country.isEmpty()) {
        url += QStringLiteral("&country=") + UrlEncode(_country);
    }
    if (!_region.isEmpty()) {
        url += QStringLiteral("&region=") + UrlEncode(_region);
    }
    if (!_city.isEmpty()) {
        url += QStringLiteral("&city=") + UrlEncode(_city);
    }
    if (_latitude) {
        url += QStringLiteral("&lat=") + UrlEncode(FormatGeoLocationValue(*_latitude));
    }
    if (_longitude) {
        url += QStringLiteral("&long=") + UrlEncode(FormatGeoLocationValue(*_longitude));
    }
    for (const auto& [key, value] : _customParameters) {
        url += QStringLiteral("&") + UrlEncode(key) + QStringLiteral("=") + UrlEncode(value);
    }
    if (!_sendImageResponse) {
        url += QStringLiteral("&send_image=0");
    }
    // The debug text is appended as it stands: adding raw parameters is what it is for.
    url += _debugAppendUrl;

    _pageCustomVar = {};
    _eventCustomVar = {};
    _customParameters = {};
    _forcedNewVisit = false;
    return url;
}

}  // namespace folivo::tracking::piwik
