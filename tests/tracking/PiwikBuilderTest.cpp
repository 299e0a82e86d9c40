/*
 * Checks the URL text that PiwikTracker builds for page views, events, goals, content and
 * ecommerce, without sending anything. Setters fill the tracker with state, a GetUrl call turns it
 * into a query, and the tests then look at the text or at the decoded parameters. Much of what is
 * checked is the lifetime of that state: some values leave with the next URL, others stay for
 * later ones. The fixture installs a fake device before the test body creates its tracker. The
 * last tests cover the static formatters, cookie names and the masking of the token.
 */
#include "platform/device/FakeDevice.h"
#include "tracking/CryptoExtensions.h"
#include "tracking/TrackingErrors.h"
#include "tracking/piwik/PiwikTracker.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::tracking;
using namespace folivo::tracking::piwik;

namespace {

class PiwikBuilderTest : public testing::Test {
protected:
    // The current device is a pointer to a fixture member, so TearDown must clear it before that
    // member is destroyed.
    void SetUp() override { Device::SetCurrent(&device); }
    void TearDown() override { Device::SetCurrent(nullptr); }

    // The URL with its random piece and creation time written as placeholders.
    static QString Stable(QString url)
    {
        // The pattern takes in both ampersands, so the replacement puts them back. It matches when
        // another parameter follows, which the expected order guarantees.
        url.replace(QRegularExpression(QStringLiteral("&r=\\d{6}&")), QStringLiteral("&r=R&"));
        url.replace(QRegularExpression(QStringLiteral("&_idts=\\d+&")), QStringLiteral("&_idts=T&"));
        return url;
    }
    // The query's parameters, decoded, in order.
    static QList<QPair<QString, QString>> Params(const QString& url)
    {
        // The query is split while still encoded and decoded afterwards. Decoding first would turn
        // a %26 inside a value into a separator and break one parameter into two.
        return QUrlQuery(QUrl(url).query(QUrl::FullyEncoded)).queryItems(QUrl::FullyDecoded);
    }
    static QStringList Keys(const QString& url)
    {
        QStringList keys;
        for (const auto& [k, v] : Params(url)) {
            keys << k;
        }
        return keys;
    }
    static QString Value(const QString& url, const QString& key)
    {
        // An absent key gives the same empty string as an empty value, so tests for absence look
        // at Keys instead.
        return QUrlQuery(QUrl(url).query(QUrl::FullyEncoded)).queryItemValue(key, QUrl::FullyDecoded);
    }

    FakeDevice device;
};

}  // namespace

// An address that already ends in piwik.php, proxy-piwik.php included, is kept as it is. Otherwise
// "/piwik.php" is appended without trimming, which is why a trailing slash gives "//piwik.php".
TEST_F(PiwikBuilderTest, TheBaseUrlEndsInTheTrackingEndpoint)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://stats.example", "https://stats.example/piwik.php"},
        {"https://stats.example/", "https://stats.example//piwik.php"},
        {"https://stats.example/piwik.php", "https://stats.example/piwik.php"},
        {"https://stats.example/x/proxy-piwik.php", "https://stats.example/x/proxy-piwik.php"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(PiwikTracker(1, QString::fromLatin1(given)).PiwikBaseUrl(), QString::fromLatin1(expected));
    }
    // A null address must be refused in the constructor. FAIL returns from the test if no
    // exception comes, so the checks in the handler cannot be skipped unnoticed.
    try {
        PiwikTracker tracker(1, QString());
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Piwik api url must not be emty or null.");
        EXPECT_EQ(e.ParamName(), QStringLiteral("apiUrl"));
    }
}

TEST_F(PiwikBuilderTest, APageViewStartsWithTheCommonQueryString)
{
    PiwikTracker tracker(3, QStringLiteral("https://stats.example"));
    const QString visitor = tracker.GetVisitorId();
    // With no user id set, the visitor id is still 16 lowercase hexadecimal digits. It is read
    // before the URL is built because the expected text below contains it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(visitor).hasMatch());
    const QString url = tracker.GetUrlTrackPageView(QStringLiteral("Bücher & Hefte"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("&r=\\d{6}&")).match(url).hasMatch());
    // Encoding works on UTF-8 bytes: "ü" becomes %C3%BC, the space %20 and the ampersand %26. A
    // bare ampersand would end action_name early and start a new parameter.
    EXPECT_EQ(Stable(url), QStringLiteral("https://stats.example/piwik.php?idsite=3&rec=1&apiv=1&r=R&_idts=T&_idvc=0"
                                          "&res=1080x2400&_id=") +
                               visitor +
                               QStringLiteral("&url=https%3A%2F%2Ffolivo-test&action_name=B%C3%BCcher%20%26%20Hefte"));
    // _idts is in Unix seconds. The clock is read again here, after the tracker has read it, so a
    // few seconds of difference are allowed.
    EXPECT_LE(std::abs(Value(url, QStringLiteral("_idts")).toLongLong() - QDateTime::currentSecsSinceEpoch()), 5);

    // A blank title names no action; a zero width drops the resolution.
    tracker.SetResolution(0, 800);
    const QString blank = tracker.GetUrlTrackPageView(QStringLiteral("  "));
    EXPECT_FALSE(Keys(blank).contains(QStringLiteral("action_name")));
    EXPECT_FALSE(Keys(blank).contains(QStringLiteral("res")));
}

TEST_F(PiwikBuilderTest, NoValueCanAddParametersToTheQuery)
{
    PiwikTracker tracker(1, QStringLiteral("https://stats.example"));
    // The text holds the characters with a meaning in a URL: "&" starts a parameter, "=" ends a
    // key, "#" starts the fragment and "+" can be read as a space. Put in raw, it would add a
    // token_auth parameter of its own.
    const QString evil = QStringLiteral("x&token_auth=stolen#frag+1=2");
    tracker.SetIp(evil);
    tracker.SetUserId(evil);
    tracker.SetPageCharset(evil);
    tracker.SetCountry(evil);
    tracker.SetUrl(evil);
    // Here the key is awkward as well as the value, so names of custom parameters have to be
    // encoded too. It comes back below as one decoded key.
    tracker.SetCustomTrackingParameter(evil, evil);
    tracker.SetCustomVariable(1, evil, evil, Scopes::Page);
    AttributionInfo info;
    info.CampaignName = evil;
    info.ReferrerUrl = evil;
    tracker.SetAttributionInfo(info);
    const QString url = tracker.GetUrlTrackEvent(evil, evil, evil, evil);
    EXPECT_FALSE(url.contains(QLatin1Char('#')));
    EXPECT_FALSE(url.contains(QLatin1Char(' ')));
    // Comparing the complete list shows that no extra key slipped in, and it also fixes the order
    // in which the parameters are written. A new parameter in the common part has to be added
    // here.
    EXPECT_EQ(Keys(url),
              (QStringList{"idsite", "rec", "apiv", "r",    "cip",     "uid", "_idts", "_idvc", "res", "cvar", "_id",
                           "url",    "cs",  "_rcn", "_ref", "country", evil,  "e_c",   "e_a",   "e_n", "e_v"}));
    for (const char* key : {"cip", "uid", "cs", "url", "country", "_rcn", "_ref", "e_c", "e_a", "e_n", "e_v"}) {
        EXPECT_EQ(Value(url, QString::fromLatin1(key)), evil) << key;
    }
    // The test text contains neither quotes nor backslashes, so JSON leaves it unchanged and the
    // expected value can be put together by hand. Percent encoding is applied around the finished
    // JSON.
    EXPECT_EQ(Value(url, QStringLiteral("cvar")),
              QStringLiteral("{\"1\":[\"") + evil + QStringLiteral("\",\"") + evil + QStringLiteral("\"]}"));
}

// Page and event variables, custom parameters and the new-visit flag go out with one URL and are
// then cleared. Visit variables stay on the tracker and are repeated.
TEST_F(PiwikBuilderTest, PerRequestStateIsConsumedVisitStateStays)
{
    PiwikTracker tracker(1, QStringLiteral("https://stats.example"));
    tracker.SetCustomVariable(1, QStringLiteral("app-version"), QStringLiteral("3.0"), Scopes::Visit);
    tracker.SetCustomVariable(2, QStringLiteral("screen-size"), QStringLiteral("6.27"), Scopes::Visit);
    // Writing to a used index of the same scope replaces the entry, so index 1 ends as 3.1 and the
    // visit scope still holds two variables.
    tracker.SetCustomVariable(1, QStringLiteral("app-version"), QStringLiteral("3.1"), Scopes::Visit);
    // Index 1 is used in three scopes at once. Each scope has its own slots and its own parameter:
    // _cvar for the visit, cvar for the page and e_cvar for the event.
    tracker.SetCustomVariable(1, QStringLiteral("page"), QStringLiteral("p"), Scopes::Page);
    tracker.SetCustomVariable(1, QStringLiteral("event"), QStringLiteral("e"), Scopes::Event);
    tracker.SetCustomTrackingParameter(QStringLiteral("dimension1"), QStringLiteral("de"));
    tracker.SetForceNewVisit();

    const QString first = tracker.GetUrlTrackPageView(QStringLiteral("a"));
    EXPECT_EQ(Value(first, QStringLiteral("_cvar")),
              QStringLiteral("{\"1\":[\"app-version\",\"3.1\"],\"2\":[\"screen-size\",\"6.27\"]}"));
    EXPECT_EQ(Value(first, QStringLiteral("cvar")), QStringLiteral("{\"1\":[\"page\",\"p\"]}"));
    EXPECT_EQ(Value(first, QStringLiteral("e_cvar")), QStringLiteral("{\"1\":[\"event\",\"e\"]}"));
    EXPECT_EQ(Value(first, QStringLiteral("dimension1")), QStringLiteral("de"));
    EXPECT_TRUE(first.contains(QStringLiteral("&new_visit=1&")));

    // The second URL was built with no setter call in between, so what is missing here was cleared
    // by building the first.
    const QString second = tracker.GetUrlTrackPageView(QStringLiteral("b"));
    EXPECT_EQ(Keys(second), (QStringList{"idsite", "rec", "apiv", "r", "_idts", "_idvc", "res", "_cvar", "_id", "url",
                                         "action_name"}));

    // A builder that refuses its arguments consumes nothing.
    tracker.SetCustomTrackingParameter(QStringLiteral("dimension2"), QStringLiteral("x"));
    // The blank category and the null action must be rejected before the pending state is touched.
    // Otherwise dimension2 would be lost although no URL was made.
    EXPECT_THROW(tracker.GetUrlTrackEvent(QStringLiteral(" "), QStringLiteral("open")), ArgumentError);
    EXPECT_THROW(tracker.GetUrlTrackEvent(QStringLiteral("book"), QString()), ArgumentError);
    EXPECT_EQ(tracker.GetCustomTrackingParameter(QStringLiteral("dimension2")), QStringLiteral("x"));
    EXPECT_EQ(tracker.GetCustomVariable(2, Scopes::Visit)->ToString(),
              QStringLiteral("Name: screen-size, Value: 6.27"));
    // The page variable went out with the first URL, while visit variable 2, read above, is still
    // there.
    EXPECT_FALSE(tracker.GetCustomVariable(1, Scopes::Page).has_value());
}

TEST_F(PiwikBuilderTest, VisitorIdentity)
{
    PiwikTracker tracker(1, QStringLiteral("https://stats.example"));
    tracker.SetUserId(QStringLiteral("device-42"));
    // The visitor id comes from the user id: its SHA-1 in hexadecimal, cut to the first 16
    // characters. The same user id therefore gives the same visitor id on another tracker.
    const QString hashed = CryptoExtensions::ToSha1(QStringLiteral("device-42")).left(16);
    EXPECT_EQ(tracker.GetVisitorId(), hashed);
    EXPECT_EQ(PiwikTracker::GetUserIdHashed(QString()), CryptoExtensions::ToSha1(QStringLiteral("")).left(16));
    // The two identities travel side by side, uid with the plain user id and _id with the hashed
    // form.
    QString url = tracker.GetUrlTrackPageView();
    EXPECT_EQ(Value(url, QStringLiteral("uid")), QStringLiteral("device-42"));
    EXPECT_EQ(Value(url, QStringLiteral("_id")), hashed);

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
    tracker.SetVisitorId(QStringLiteral("0123456789abcDEF"));
    // The bad ids are one character short, of the right length but with a "g", one character too
    // long, and empty.
    for (const char* bad : {"0123456789abcde", "0123456789abcdeg", "0123456789abcdef0", ""}) {
        try {
            tracker.SetVisitorId(QString::fromLatin1(bad));
            FAIL() << bad;
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(),
                         "setVisitorId() expects a 16 characters hexadecimal string (containing only the "
                         "following: 01234567890abcdefABCDEF)");
        }
    }
#pragma clang diagnostic pop
    // The rejected ids left the earlier one in place. An explicitly set visitor id is sent as cid
    // and takes the place of _id, while uid is still sent.
    url = tracker.GetUrlTrackPageView();
    EXPECT_EQ(Value(url, QStringLiteral("cid")), QStringLiteral("0123456789abcDEF"));
    EXPECT_FALSE(Keys(url).contains(QStringLiteral("_id")));
    EXPECT_TRUE(Keys(url).contains(QStringLiteral("uid")));
    EXPECT_THROW(tracker.SetUserId(QString()), ArgumentError);
}

TEST_F(PiwikBuilderTest, ActionParameters)
{
    PiwikTracker tracker(1, QStringLiteral("https://stats.example"));
    // Without a page URL the url parameter is dropped, so the action parameters follow directly
    // after _id.
    tracker.SetUrl(QString());
    // "&_id=" has 5 characters and the visitor id 16, so skipping 21 leaves what comes after the
    // id. This relies on _id being present and on no common parameter following it.
    auto tail = [](const QString& url) { return url.mid(url.indexOf(QStringLiteral("&_id=")) + 21); };
    // A null name is left out, but the value "0" is a non-empty string and has to be sent.
    EXPECT_EQ(tail(tracker.GetUrlTrackEvent(QStringLiteral("book"), QStringLiteral("open"), {}, QStringLiteral("0"))),
              QStringLiteral("&e_c=book&e_a=open&e_v=0"));
    EXPECT_EQ(tail(tracker.GetUrlTrackEvent(QStringLiteral("book"), QStringLiteral("open"), QStringLiteral("n"), {})),
              QStringLiteral("&e_c=book&e_a=open&e_n=n"));
    EXPECT_EQ(tail(tracker.GetUrlTrackContentImpression(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("t"))),
              QStringLiteral("&c_n=c&c_p=p&c_t=t"));
    // Null piece and target are left out, while the interaction and the content name are required,
    // the former being checked for null below.
    EXPECT_EQ(tail(tracker.GetUrlTrackContentInteraction(QStringLiteral("tap"), QStringLiteral("c"), {}, {})),
              QStringLiteral("&c_i=tap&c_n=c"));
    // A count of zero is sent, since a search without results differs from one whose count is not
    // given.
    EXPECT_EQ(tail(tracker.GetUrlTrackSiteSearch(QStringLiteral("maths"), {}, 0)),
              QStringLiteral("&search=maths&search_count=0"));
    EXPECT_EQ(tail(tracker.GetUrlTrackGoal(4, 12.5f)), QStringLiteral("&idgoal=4&revenue=12.5"));
    // For a goal a revenue of zero is left out. The ecommerce URL in the next test does write
    // revenue=0, so the two must not share that rule.
    EXPECT_EQ(tail(tracker.GetUrlTrackGoal(4, 0)), QStringLiteral("&idgoal=4"));
    EXPECT_EQ(tail(tracker.GetUrlTrackAction(QStringLiteral("https://x.example/a.pdf"), ActionType::Download)),
              QStringLiteral("&download=https%3A%2F%2Fx.example%2Fa.pdf"));
    EXPECT_EQ(tail(tracker.GetUrlTrackAction(QStringLiteral("l"), ActionType::Link)), QStringLiteral("&link=l"));
    EXPECT_THROW(tracker.GetUrlTrackContentImpression(QString()), ArgumentError);
    EXPECT_THROW(tracker.GetUrlTrackContentInteraction(QString(), QStringLiteral("c")), ArgumentError);
    // The cast gives a number that is none of the accepted scopes. The setter must throw rather
    // than store the variable in some default scope.
    EXPECT_THROW(tracker.SetCustomVariable(1, {}, {}, static_cast<Scopes>(7)), ArgumentError);
}

TEST_F(PiwikBuilderTest, EcommerceItemsAreSentOnceInOrder)
{
    PiwikTracker tracker(1, QStringLiteral("https://stats.example"));
    tracker.SetUrl(QString());
    // Even an empty cart names goal 0 and its revenue, with no ec_items when nothing was added.
    const QString zero = tracker.GetUrlTrackEcommerce(0);
    EXPECT_TRUE(zero.endsWith(QStringLiteral("&idgoal=0&revenue=0"))) << zero.toStdString();
    tracker.AddEcommerceItem(QStringLiteral("A"), QStringLiteral("Atlas"), QStringList{QStringLiteral("maps")}, 9.999,
                             2);
    tracker.AddEcommerceItem(QStringLiteral("B"), QStringLiteral("Book"), std::nullopt, 3.0, 1);
    // Adding SKU A again replaces the first entry and moves it behind B. The title Atlas, the
    // category maps, the price 9.999 and the quantity 2 are all gone from the result.
    tracker.AddEcommerceItem(QStringLiteral("A"), QStringLiteral("Atlas 2"), std::nullopt, 12.5, 1);
    // The zeros in third and fifth place add no parameter, so ec_sh comes straight after ec_st.
    const QString url = tracker.GetUrlTrackEcommerce(20, 15, 0, 2.5, 0);
    EXPECT_NE(url.indexOf(QStringLiteral("&idgoal=0&revenue=20&ec_st=15&ec_sh=2.5&ec_items=")), -1);
    // Prices are written as strings and quantities as numbers, and a missing category becomes an
    // empty array.
    EXPECT_EQ(Value(url, QStringLiteral("ec_items")),
              QStringLiteral("[[\"B\",\"Book\",[],\"3\",1],[\"A\",\"Atlas 2\",[],\"12.5\",1]]"));
    // Building the previous URL emptied the item list, so the items are not sent twice.
    EXPECT_FALSE(Keys(tracker.GetUrlTrackEcommerce(1)).contains(QStringLiteral("ec_items")));

    EXPECT_THROW(tracker.GetUrlTrackEcommerceOrder(QString(), 1), ArgumentError);
    // Neither the cart URLs nor the refused order set an order time, so _ects is still absent.
    EXPECT_FALSE(Keys(tracker.GetUrlTrackPageView()).contains(QStringLiteral("_ects")));
    // The total is rounded to two decimals, 1234.567 to 1234.57, and the ampersand in the order id
    // is encoded as %26.
    const QString order = tracker.GetUrlTrackEcommerceOrder(QStringLiteral("o&1"), 1234.567);
    EXPECT_TRUE(order.endsWith(QStringLiteral("&idgoal=0&revenue=1234.57&ec_id=o%261")));
    // Once an order URL has been built, later URLs carry the order time in _ects.
    EXPECT_TRUE(Keys(tracker.GetUrlTrackPageView()).contains(QStringLiteral("_ects")));
    EXPECT_THROW(tracker.AddEcommerceItem(QString()), ArgumentError);

    // The product view is stored in page variables 2 to 5 and comes out in the order written, with
    // 5 first, not sorted by index. The category list is itself JSON inside a JSON string, which
    // is why its quotes are escaped. The null name becomes an empty string.
    tracker.SetEcommerceView(QStringLiteral("S"), QString(), QStringList{QStringLiteral("a")}, 2);
    EXPECT_EQ(Value(tracker.GetUrlTrackPageView(), QStringLiteral("cvar")),
              QStringLiteral("{\"5\":[\"_pkc\",\"[\\\"a\\\"]\"],\"2\":[\"_pkp\",\"2\"],\"3\":[\"_pks\",\"S\"],"
                             "\"4\":[\"_pkn\",\"\"]}"));
}

TEST_F(PiwikBuilderTest, ValueFormatsAndTimeStamps)
{
    // Amounts have at most two decimals and no trailing zeros. The case -0.001 rounds to zero and
    // must not come out as "-0".
    const std::pair<double, const char*> money[] = {{12.5, "12.5"}, {3.0, "3"},    {1234.567, "1234.57"},
                                                    {0, "0"},       {-0.001, "0"}, {0.1, "0.1"}};
    for (const auto& [value, text] : money) {
        EXPECT_EQ(PiwikTracker::FormatMonetaryValue(value), QString::fromLatin1(text)) << value;
    }
    // The float must print as typed, without the extra digits that widening it to double would
    // show.
    EXPECT_EQ(PiwikTracker::FormatGeoLocationValue(52.52f), QStringLiteral("52.52"));
    // Milliseconds become a fraction, 1500 giving 1.5, while full seconds are written without a
    // decimal point.
    EXPECT_EQ(DateTimeUtils::ConvertToUnixTime(QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC)), QStringLiteral("1.5"));
    EXPECT_EQ(DateTimeUtils::ConvertToUnixTime(QDateTime::fromSecsSinceEpoch(86400, Qt::UTC)), QStringLiteral("86400"));
    // The date is converted to UTC first: 03:04:05 at an offset of 3600 seconds is 02:04:05.
    EXPECT_EQ(PiwikTracker::FormatDateValue(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, 3600)),
              QStringLiteral("2020-01-02 02:04:05"));

    // Zero means that no time was given, so the URL comes back unchanged.
    EXPECT_EQ(PiwikTracker::AddTimeStampToUrl(QStringLiteral("u"), 0), QStringLiteral("u"));
    const quint32 t = 1700000000;
    // h, m and s are local wall clock time while cdt is the Unix time. Working out the local time
    // here lets the test pass in any time zone.
    const QTime local = QDateTime::fromSecsSinceEpoch(t).toLocalTime().time();
    EXPECT_EQ(
        PiwikTracker::AddTimeStampToUrl(QStringLiteral("u"), t),
        QStringLiteral("u&h=%1&m=%2&s=%3&cdt=1700000000").arg(local.hour()).arg(local.minute()).arg(local.second()));

    PiwikTracker tracker(1, QStringLiteral("https://stats.example"));
    // A forced visit time also goes out as cdt, but as a UTC date text instead of Unix seconds.
    tracker.SetForceVisitDateTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
    tracker.SetLatitude(52.5f);
    BrowserPlugins plugins;
    // Setting one plugin writes the complete group of flags, with 0 for the others.
    plugins.Pdf = true;
    tracker.SetPlugins(plugins);
    tracker.SetDebugStringAppend(QStringLiteral("debug=1"));
    const QString url = tracker.GetUrlTrackPageView();
    EXPECT_EQ(Value(url, QStringLiteral("cdt")), QStringLiteral("2020-01-02 03:04:05"));
    EXPECT_EQ(Value(url, QStringLiteral("lat")), QStringLiteral("52.5"));
    EXPECT_NE(url.indexOf(QStringLiteral("&fla=0&java=0&dir=0&qt=0&realp=0&pdf=1&wma=0&gears=0&ag=0&res=")), -1);
    EXPECT_TRUE(url.endsWith(QStringLiteral("&debug=1")));
    // The debug text stays last even when send_image=0 is added at the end.
    tracker.DisableSendImageResponse();
    EXPECT_TRUE(tracker.GetUrlTrackPageView().endsWith(QStringLiteral("&send_image=0&debug=1")));
}

TEST_F(PiwikBuilderTest, CookiesAreOnlyConfiguration)
{
    PiwikTracker tracker(7, QStringLiteral("https://stats.example"));
    // A cookie name is made of the prefix, the name, the site id and the first four characters of
    // the SHA-1 of domain and path joined. Before EnableCookies these are "unknown" and "/".
    EXPECT_EQ(tracker.GetCookieName(QStringLiteral("id")),
              QStringLiteral("_pk_id.7.") + CryptoExtensions::ToSha1(QStringLiteral("unknown/")).left(4));
    // The leading "*" and the trailing dot are removed before hashing, so "*.example.org." counts
    // as ".example.org". The path follows without a separator.
    tracker.EnableCookies(QStringLiteral("*.example.org."), QStringLiteral("/app"));
    EXPECT_EQ(tracker.GetCookieName(QStringLiteral("ses")),
              QStringLiteral("_pk_ses.7.") + CryptoExtensions::ToSha1(QStringLiteral(".example.org/app")).left(4));
    // Texts of one character come back unchanged, even a lone dot, which must not be trimmed to
    // nothing.
    EXPECT_EQ(PiwikTracker::DomainFixup(QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(PiwikTracker::DomainFixup(QStringLiteral(".")), QStringLiteral("."));
    EXPECT_EQ(PiwikTracker::DomainFixup(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_FALSE(tracker.LoadVisitorIdCookie());
    tracker.SetBrowserHasCookies(true);
    EXPECT_TRUE(tracker.GetUrlTrackPageView().contains(QStringLiteral("&cookie=1&")));
}

TEST_F(PiwikBuilderTest, TheTokenStaysOutOfTextForms)
{
    // Masking stops at the next ampersand, so x=1 after the token stays readable. The status is
    // shown by name where one is known, as with 204, and otherwise as its number, as with 299.
    TrackingResponse response{204, QStringLiteral("https://s.example/piwik.php?idsite=1&token_auth=s3cret&x=1")};
    EXPECT_EQ(response.ToString(), QStringLiteral("HttpStatusCode: NoContent, RequestedUrl: "
                                                  "https://s.example/piwik.php?idsite=1&token_auth=(hidden)&x=1"));
    EXPECT_EQ(TrackingResponse({299, QString()}).ToString(), QStringLiteral("HttpStatusCode: 299, RequestedUrl: "));
    // In the JSON form the mask replaces the text between the quotes, so the result is still valid
    // JSON.
    EXPECT_EQ(HideToken(QStringLiteral("{\"requests\":[],\"token_auth\":\"s3cret\"}")),
              QStringLiteral("{\"requests\":[],\"token_auth\":\"(hidden)\"}"));

    // In bulk mode the token goes into the body, never into the stored URLs.
    PiwikTracker tracker(1, QStringLiteral("https://stats.example"));
    tracker.SetTokenAuth(QStringLiteral("s3cret"));
    // Outside bulk mode the token is part of the URL itself, which is why text forms have to mask
    // it.
    EXPECT_EQ(Value(tracker.GetUrlTrackPageView(), QStringLiteral("token_auth")), QStringLiteral("s3cret"));
    tracker.EnableBulkTracking();
    EXPECT_FALSE(tracker.GetUrlTrackPageView().contains(QStringLiteral("token_auth")));
}
