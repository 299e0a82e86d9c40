/*
 * Builds the tracker's request URLs and sends none itself. Each tracking method starts from
 * GetRequest for the current site and appends its own encoded parameters; mandatory ones are
 * checked first and raise ArgumentError, while optional ones are left out when blank. Ecommerce
 * items are the state shared between calls: they gather by SKU until a cart update or an order
 * writes them into its URL and empties the list. A product or category view takes another path,
 * through custom variables of page scope.
 */
#include "tracking/piwik/PiwikTracker.h"

#include "tracking/TrackingErrors.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace folivo::tracking::piwik {

namespace {

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// An optional parameter goes into the request only when it says something.
void AddIfGiven(QString& url, const QString& parameter, const QString& value)
{
    // Trimming serves the test alone: " a " goes out with its spaces, while "  " adds nothing.
    if (!IsBlank(value)) {
        url += parameter + PiwikTracker::UrlEncode(value);
    }
}

// Absent categories and an empty list both give "[]", so the result can always be parsed as a JSON
// array again when the items are written.
QString CategoriesJson(const std::optional<QStringList>& categories)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const QString& c : categories.value_or(QStringList())) {
        json.push_back(c.toStdString());
    }
    return QString::fromStdString(json.dump());
}

}  // namespace

// Rounds to cents, then strips zeros and the point from the end: 12.5 goes from "12.50" to "12.5",
// and 3 from "3.00" to "3". The loop asks for a point each time round, so 100 stops at "100" and
// keeps its own zeros. The last line drops the sign of a zero amount.
QString PiwikTracker::FormatMonetaryValue(double value)
{
    QString text = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.')))) {
        text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString PiwikTracker::FormatGeoLocationValue(float value)
{
    char buffer[32];
    // The float overload gives the shortest digits that read back as the same float, so 52.1f
    // becomes "52.1"; widened to double first, it would show digits such as 52.0999984. The point
    // doesn't depend on the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString PiwikTracker::FormatDateValue(const QDateTime& date)
{
    // Converting to UTC first gives one instant the same text whatever zone the date carries; the
    // text itself names no zone.
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString PiwikTracker::AddTimeStampToUrl(const QString& url, quint32 time)
{
    // Zero stands for no timestamp and leaves the URL as it is.
    if (time == 0) {
        return url;
    }
    // The hour, minute and second are the device's wall clock, while cdt is the same instant in
    // Unix seconds. With a local zone of UTC+1, time 3600 gives "&h=2&m=0&s=0&cdt=3600".
    const QDateTime local = QDateTime::fromSecsSinceEpoch(time).toLocalTime();
    return url + QStringLiteral("&h=") + QString::number(local.time().hour()) + QStringLiteral("&m=") +
           QString::number(local.time().minute()) + QStringLiteral("&s=") + QString::number(local.time().second()) +
           QStringLiteral("&cdt=") + QString::number(time);
}

QString PiwikTracker::GetUrlTrackPageView(const QString& documentTitle)
{
    QString url = GetRequest(_idSite);
    AddIfGiven(url, QStringLiteral("&action_name="), documentTitle);
    return url;
}

QString PiwikTracker::GetUrlTrackEvent(const QString& category, const QString& action, const QString& name,
                                       const QString& value)
{
    // Both checks come before GetRequest, so a rejected event builds no request at all.
    if (IsBlank(category)) {
        throw ArgumentError(QStringLiteral("You must specify an Event Category name (Music, Videos, Games...)."),
                            QStringLiteral("category"));
    }
    if (IsBlank(action)) {
        throw ArgumentError(QStringLiteral("You must specify an Event action (click, view, add...)."),
                            QStringLiteral("action"));
    }
    QString url = GetRequest(_idSite);
    url += QStringLiteral("&e_c=") + UrlEncode(category);
    url += QStringLiteral("&e_a=") + UrlEncode(action);
    AddIfGiven(url, QStringLiteral("&e_n="), name);
    // The value arrives as text, so "0" counts as given and is sent; only a blank value is
    // dropped.
    AddIfGiven(url, QStringLiteral("&e_v="), value);
    return url;
}

QString PiwikTracker::GetUrlTrackContentImpression(const QString& contentName, const QString& contentPiece,
                                                   const QString& contentTarget)
{
    if (IsBlank(contentName)) {
        throw ArgumentError(QStringLiteral("You must specify a content name"), QStringLiteral("contentName"));
    }
    QString url = GetRequest(_idSite);
    url += QStringLiteral("&c_n=") + UrlEncode(contentName);
    AddIfGiven(url, QStringLiteral("&c_p="), contentPiece);
    AddIfGiven(url, QStringLiteral("&c_t="), contentTarget);
    return url;
}

QString PiwikTracker::GetUrlTrackContentInteraction(const QString& interaction, const QString& contentName,
                                                    const QString& contentPiece, const QString& contentTarget)
{
    if (IsBlank(interaction)) {
        throw ArgumentError(QStringLiteral("You must specify a name for the interaction"),
                            QStringLiteral("interaction"));
    }
    if (IsBlank(contentName)) {
        throw ArgumentError(QStringLiteral("You must specify a content name"), QStringLiteral("contentName"));
    }
    QString url = GetRequest(_idSite);
    url += QStringLiteral("&c_i=") + UrlEncode(interaction);
    url += QStringLiteral("&c_n=") + UrlEncode(contentName);
    AddIfGiven(url, QStringLiteral("&c_p="), contentPiece);
    AddIfGiven(url, QStringLiteral("&c_t="), contentTarget);
    return url;
}

// The keyword isn't checked: an empty one still sends the search parameter.
QString PiwikTracker::GetUrlTrackSiteSearch(const QString& keyword, const QString& category,
                                            std::optional<int> countResults)
{
    QString url = GetRequest(_idSite);
    url += QStringLiteral("&search=") + UrlEncode(keyword);
    AddIfGiven(url, QStringLiteral("&search_cat="), category);
    // The test is for presence, not for a nonzero number: a search without hits sends
    // "&search_count=0", whereas an unknown count sends nothing.
    if (countResults) {
        url += QStringLiteral("&search_count=") + QString::number(*countResults);
    }
    return url;
}

QString PiwikTracker::GetUrlTrackGoal(int idGoal, float revenue)
{
    QString url = GetRequest(_idSite);
    url += QStringLiteral("&idgoal=") + QString::number(idGoal);
    if (revenue != 0) {
        // Rounding to cents also removes the noise of widening a float: 9.99f is about 9.9899998
        // as a double and goes out as "9.99".
        url += QStringLiteral("&revenue=") + FormatMonetaryValue(revenue);
    }
    return url;
}

QString PiwikTracker::GetUrlTrackAction(const QString& actionUrl, ActionType actionType)
{
    const QString name = actionType == ActionType::Download ? QStringLiteral("download") : QStringLiteral("link");
    return GetRequest(_idSite) + QStringLiteral("&") + name + QStringLiteral("=") + UrlEncode(actionUrl);
}

void PiwikTracker::AddEcommerceItem(const QString& sku, const QString& name,
                                    const std::optional<QStringList>& categories, double price, quint64 quantity)
{
    if (sku.isEmpty()) {
        throw ArgumentError(QStringLiteral("You must specify a SKU for the Ecommerce item"), QStringLiteral("sku"));
    }
    // Set alone would replace a known SKU in its old place. Removing it first moves it to the end,
    // so adding A, B and A again leaves B, A, with the later details of A.
    _ecommerceItems.Remove(sku);
    // GetUrlTrackEcommerce reads these five texts by position, so their order must match there.
    // The categories are already JSON text here.
    _ecommerceItems.Set(sku,
                        {sku, name, CategoriesJson(categories), FormatMonetaryValue(price), QString::number(quantity)});
}

void PiwikTracker::SetEcommerceView(const QString& sku, const QString& name,
                                    const std::optional<QStringList>& categories, double price)
{
    // Absent categories store an empty value, but an empty list stores "[]".
    SetCustomVariable(CvarIndexEcommerceItemCategory, QStringLiteral("_pkc"),
                      categories ? CategoriesJson(categories) : QString(), Scopes::Page);
    if (price != 0) {
        SetCustomVariable(CvarIndexEcommerceItemPrice, QStringLiteral("_pkp"), FormatMonetaryValue(price),
                          Scopes::Page);
    }
    // With neither SKU nor name, as for a category page, only the category and a nonzero price are
    // set.
    if (sku.isEmpty() && name.isEmpty()) {
        return;
    }
    if (!sku.isEmpty()) {
        SetCustomVariable(CvarIndexEcommerceItemSku, QStringLiteral("_pks"), sku, Scopes::Page);
    }
    // A SKU without a name still writes the name slot, with an empty value.
    SetCustomVariable(CvarIndexEcommerceItemName, QStringLiteral("_pkn"), name.isEmpty() ? QString() : name,
                      Scopes::Page);
}

QString PiwikTracker::GetUrlTrackEcommerce(double grandTotal, double subTotal, double tax, double shipping,
                                           double discount)
{
    QString url = GetRequest(_idSite) + QStringLiteral("&idgoal=0&revenue=") + FormatMonetaryValue(grandTotal);
    const std::pair<const char*, double> parts[] = {
        {"&ec_st=", subTotal}, {"&ec_tx=", tax}, {"&ec_sh=", shipping}, {"&ec_dt=", discount}};
    for (const auto& [name, value] : parts) {
        // Parts that are zero are left out, but the grand total above is always sent, even as 0.
        if (value != 0) {
            url += QString::fromLatin1(name) + FormatMonetaryValue(value);
        }
    }
    if (!_ecommerceItems.IsEmpty()) {
        // One item becomes, for example, ["S1","Mug",["Home"],"9.5",2]. Without the parse, the
        // categories would arrive as a quoted string instead of a nested array.
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const auto& [sku, item] : _ecommerceItems) {
            // The categories are a JSON array of their own; the quantity is a number.
            items.push_back(nlohmann::ordered_json::array({item[0].toStdString(), item[1].toStdString(),
                                                           nlohmann::ordered_json::parse(item[2].toStdString()),
                                                           item[3].toStdString(), item[4].toULongLong()}));
        }
        url += QStringLiteral("&ec_items=") + UrlEncode(QString::fromStdString(items.dump()));
    }
    // The items belong to this one URL; left in place, they would be counted again in the next
    // cart update or order.
    _ecommerceItems = {};
    return url;
}

QString PiwikTracker::GetUrlTrackEcommerceCartUpdate(double grandTotal)
{
    // A cart update uses up the items too, so they must be added again before the order that
    // follows it.
    return GetUrlTrackEcommerce(grandTotal, 0, 0, 0, 0);
}

QString PiwikTracker::GetUrlTrackEcommerceOrder(const QString& orderId, double grandTotal, double subTotal, double tax,
                                                double shipping, double discount)
{
    // This check must precede GetUrlTrackEcommerce, which empties the item list: a missing order
    // ID then throws with the items still there.
    if (orderId.isEmpty()) {
        throw ArgumentError(QStringLiteral("You must specifiy an orderId for the Ecommerce order"),
                            QStringLiteral("orderId"));
    }
    QString url = GetUrlTrackEcommerce(grandTotal, subTotal, tax, shipping, discount);
    url += QStringLiteral("&ec_id=") + UrlEncode(orderId);
    // Set after the URL is built, so this order's own request can't carry it; a forced date takes
    // precedence over the clock.
    _ecommerceLastOrderTimestamp = _forcedDatetime.isValid() ? _forcedDatetime : QDateTime::currentDateTime();
    return url;
}

}  // namespace folivo::tracking::piwik
