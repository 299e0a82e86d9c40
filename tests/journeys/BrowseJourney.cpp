#include "ContentService.h"
#include "journeys/Journey.h"
#include "tracking/LoopbackServer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using folivo::test::Journey;

namespace {

const QByteArray kKey = folivo::test::ShelfKey();

// The whole app against the sample shelf on a loopback content service; the tracking service, when given, is a
// loopback server too.
class BrowseJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(service.Start(), 0); }
    void TearDown() override { service.Stop(); }

    // Starts the app with settings naming the service (and the tracking endpoint, when given), and takes the
    // first download of catalogue and covers from the add-books screen.
    void StartAndLoadCatalogue(Journey& journey, const QString& trackingEndpoint = {})
    {
        QJsonObject settings{
            {QStringLiteral("environments"),
             QJsonObject{{QStringLiteral("live"),
                          QJsonObject{{QStringLiteral("endpoint"), QString::fromStdString(service.Endpoint())},
                                      {QStringLiteral("apiKey"), QString::fromLatin1(kKey.toHex())}}}}}};
        if (!trackingEndpoint.isEmpty()) {
            settings.insert(QStringLiteral("tracking"),
                            QJsonObject{{QStringLiteral("endpoint"), trackingEndpoint},
                                        {QStringLiteral("apiKey"), QStringLiteral("journey-key")}});
        }
        journey.UseSettings(QJsonDocument(settings).toJson());
        ASSERT_TRUE(journey.Start());
        ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("startInitialDownload"), 5));
        journey.Wait(0.5);
        ASSERT_TRUE(journey.Tap(QStringLiteral("startInitialDownload")));
        // The size pop-up follows the service's answer.
        ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("popUpConfirm")));
        ASSERT_TRUE(journey.Tap(QStringLiteral("popUpConfirm")));
        const bool loaded = journey.WaitForVisible(QStringLiteral("showAllBooks"), 30);
        journey.Screenshot(QStringLiteral("browse-first-download"));
        ASSERT_TRUE(loaded);
        journey.Wait(0.5);
    }
    // The number of books that the list says it shows.
    static QString ResultText(const Journey& journey)
    {
        QQuickItem* label = journey.Find(QStringLiteral("resultCount"));
        return label ? label->property("text").toString() : QString();
    }
    // The cards bound to these books (the grid holds the rows in view and one above and below).
    static int VisibleCards(const Journey& journey, const QStringList& directories, QStringList* shown = nullptr)
    {
        int count = 0;
        for (const QString& d : directories) {
            if (journey.Find(QStringLiteral("card_") + d) != nullptr) {
                ++count;
                if (shown != nullptr) {
                    shown->append(d);
                }
            }
        }
        return count;
    }
    static void Type(Journey& journey, const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClick(journey.Window(), c.toLatin1());
        }
        journey.Wait(0.1);
    }

    folivo::tools::ContentService service{std::filesystem::path(SAMPLE_SHELF), kKey.toStdString()};
    const QStringList books{QStringLiteral("zahlenwege-5"),  QStringLiteral("zahlenwege-5-arbeitsheft"),
                            QStringLiteral("lesefreunde-3"), QStringLiteral("sprachraum-7-lehrerband"),
                            QStringLiteral("green-lanes-6"), QStringLiteral("erlebnis-natur-5-6"),
                            QStringLiteral("zeitreise-8"),   QStringLiteral("klangwerk-5-10")};
};

// First start: the catalogue arrives, then the pupil searches, filters on the filter screen, removes a chip and
// goes back with the back key.
TEST_F(BrowseJourney, SearchAndFilterTheCatalogue)
{
    Journey journey;
    StartAndLoadCatalogue(journey);
    ASSERT_TRUE(journey.Tap(QStringLiteral("showAllBooks")));
    journey.Wait(0.6);
    ASSERT_NE(journey.Find(QStringLiteral("allBooksScreen")), nullptr);
    EXPECT_EQ(ResultText(journey), QStringLiteral("8 books"));
    EXPECT_EQ(VisibleCards(journey, books), 8);
    journey.Screenshot(QStringLiteral("browse-all-books"));

    ASSERT_TRUE(journey.Tap(QStringLiteral("searchField")));
    Type(journey, QStringLiteral("zahlen"));
    QStringList shown;
    EXPECT_EQ(ResultText(journey), QStringLiteral("2 books"));
    EXPECT_EQ(VisibleCards(journey, books, &shown), 2);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("zahlenwege-5"), QStringLiteral("zahlenwege-5-arbeitsheft")}));
    journey.Screenshot(QStringLiteral("browse-search"));
    // The field's own clear button.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(journey.Window(), Qt::Key_Backspace);
    }
    journey.Wait(0.1);
    EXPECT_EQ(ResultText(journey), QStringLiteral("8 books"));

    ASSERT_TRUE(journey.Tap(QStringLiteral("filterButton")));
    journey.Wait(0.6);
    ASSERT_NE(journey.Find(QStringLiteral("filtersScreen")), nullptr);
    ASSERT_TRUE(journey.Tap(QStringLiteral("theme_filterThemeSubject")));
    journey.Wait(0.2);
    ASSERT_TRUE(journey.Tap(QStringLiteral("value_Deutsch")));
    ASSERT_TRUE(journey.Tap(QStringLiteral("value_Englisch")));
    EXPECT_EQ(journey.Find(QStringLiteral("showResults"))->property("text").toString(), QStringLiteral("Show 3 books"));
    journey.Screenshot(QStringLiteral("browse-filters"));
    ASSERT_TRUE(journey.Tap(QStringLiteral("showResults")));
    journey.Wait(0.6);
    shown.clear();
    EXPECT_EQ(VisibleCards(journey, books, &shown), 3);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("lesefreunde-3"), QStringLiteral("sprachraum-7-lehrerband"),
                                  QStringLiteral("green-lanes-6")}));
    journey.Screenshot(QStringLiteral("browse-chips"));

    // The back key leaves the all-books screen for the add-books screen.
    journey.PressBack();
    journey.Wait(0.6);
    EXPECT_NE(journey.Find(QStringLiteral("addBooksScreen")), nullptr);
    EXPECT_EQ(journey.Find(QStringLiteral("allBooksScreen")), nullptr);
    journey.ExpectNoQmlWarnings();
}

// Nothing goes to the tracking service until the pupil opts in on the data-protection screen; then the screens
// viewed arrive there, with the service's key.
TEST_F(BrowseJourney, OptInSendsUsageToTheTrackingService)
{
    LoopbackServer tracking;
    Journey journey;
    StartAndLoadCatalogue(journey, QStringLiteral("http://127.0.0.1:%1/v1").arg(tracking.Port()));
    journey.Wait(15);
    EXPECT_TRUE(tracking.Requests().empty());

    ASSERT_TRUE(journey.Tap(QStringLiteral("headerMenu")));
    ASSERT_TRUE(journey.Tap(QStringLiteral("menuDataProtection")));
    journey.Wait(0.6);
    ASSERT_NE(journey.Find(QStringLiteral("dataProtectionScreen")), nullptr);
    auto* optIn = journey.Find(QStringLiteral("trackingOptIn"));
    ASSERT_NE(optIn, nullptr);
    EXPECT_FALSE(optIn->property("checked").toBool());
    ASSERT_TRUE(journey.Tap(QStringLiteral("trackingOptIn")));
    EXPECT_TRUE(optIn->property("checked").toBool());
    journey.Screenshot(QStringLiteral("browse-opt-in"));
    journey.PressBack();
    journey.Wait(0.6);
    ASSERT_TRUE(journey.Tap(QStringLiteral("showAllBooks")));
    journey.Wait(0.6);
    ASSERT_TRUE(journey.TapWhenSettled(QStringLiteral("card_zahlenwege-5")));
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("bookDetailScreen")));

    // The tracker sends its queue once a minute.
    ASSERT_TRUE(folivo::test::WaitFor(
        [&] {
            journey.Wait(1);
            return !tracking.Requests().empty();
        },
        20000));
    const auto requests = tracking.Requests();
    const LoopbackServer::Request& sent = requests.front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Header("x-api-key"), "journey-key");
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(sent.body)).object();
    const QJsonArray records = body.value(QStringLiteral("Records")).toArray();
    ASSERT_FALSE(records.isEmpty()) << sent.body;
    QStringList payloads;
    for (const auto& r : records) {
        payloads << QString::fromUtf8(
            QByteArray::fromBase64(r.toObject().value(QStringLiteral("Data")).toString().toLatin1()));
    }
    EXPECT_TRUE(payloads.join(QLatin1Char('\n')).contains(QStringLiteral("AllBooks")))
        << payloads.join(QLatin1Char('\n')).toStdString();
    // The book screen's view carries the whole stack as its path, every screen by its name.
    bool bookViewed = false;
    for (const QString& payload : payloads) {
        const QJsonObject sent = QJsonDocument::fromJson(payload.toUtf8()).object();
        const QString location =
            sent.value(QStringLiteral("head")).toObject().value(QStringLiteral("location")).toString();
        EXPECT_FALSE(location.startsWith(QLatin1Char('/')) || location.endsWith(QLatin1Char('/')) ||
                     location.contains(QStringLiteral("//")))
            << location.toStdString();
        if (sent.value(QStringLiteral("event"))
                .toObject()
                .value(QStringLiteral("eventPayload"))
                .toObject()
                .value(QStringLiteral("screenTitle")) == QStringLiteral("BookDetail")) {
            bookViewed = true;
            EXPECT_TRUE((QLatin1Char('/') + location).endsWith(QStringLiteral("/AllBooks/BookDetail")))
                << location.toStdString();
        }
    }
    EXPECT_TRUE(bookViewed) << payloads.join(QLatin1Char('\n')).toStdString();
    journey.ExpectNoQmlWarnings();
}

}  // namespace
