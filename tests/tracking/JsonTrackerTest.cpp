#include "LoopbackServer.h"
#include "TrackingFixture.h"
#include "platform/device/FakeDevice.h"
#include "support/TestSupport.h"
#include "tracking/TrackerController.h"
#include "tracking/json/ValdrisJsonTracker.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace folivo;
using namespace folivo::tracking;
using namespace folivo::tracking::valdris;
using folivo::test::Clock;
using folivo::test::WaitFor;

namespace {

using Json = nlohmann::json;

std::shared_ptr<ValdrisTrackerPayload> Payload(const QString& eventId)
{
    auto p = std::make_shared<ValdrisTrackerPayload>();
    p->Event.EventId = eventId;
    p->Head.Location = QStringLiteral("Library/Book");
    return p;
}

// The payloads of a batch body, each decoded from its Base64 wrapping.
std::vector<Json> Records(const std::string& body)
{
    std::vector<Json> records;
    const Json json = Json::parse(body);
    for (const Json& item : json.at("Records")) {
        EXPECT_EQ(item.size(), 1u);
        const QByteArray data = QByteArray::fromBase64(QByteArray::fromStdString(item.at("Data").get<std::string>()));
        records.push_back(Json::parse(data.toStdString()));
    }
    return records;
}

std::string EventIdOf(const Json& record)
{
    return record.at("event").at("eventId").get<std::string>();
}

class JsonTrackerTest : public PrefsTest {
protected:
    void SetUp() override
    {
        PrefsTest::SetUp();
        device.appVersion = QStringLiteral("3.1.4");
        device.operatingSystem = QStringLiteral("Android OS 9 / API-28");
        Device::SetCurrent(&device);
    }
    void TearDown() override
    {
        Device::SetCurrent(nullptr);
        PrefsTest::TearDown();
    }

    // The tracker as the app's scene holds it: linked to a controller that pushes the settings.
    void Link(ValdrisJsonTracker& tracker, TrackerController& controller, const QString& url)
    {
        controller.setProperty("_trackerURL", url);
        controller.setProperty("_trackerEndpoint", QStringLiteral("usage"));
        controller.setProperty("_apiKey", QStringLiteral("k3y-s3cr3t"));
        tracker.setProperty("_appId", QStringLiteral("folivo"));
        tracker.setProperty("_appStage", QStringLiteral("test"));
        controller.SetLinkedTracker(&tracker);
    }

    FakeDevice device;
    LoopbackServer server;
};

}  // namespace

TEST_F(JsonTrackerTest, NothingIsQueuedOrSentBeforeTheOptIn)
{
    ValdrisJsonTracker tracker;
    TrackerController controller;
    Link(tracker, controller, server.BaseUrl());
    controller.Track(Payload(QStringLiteral("screen")));
    Clock().Advance(130, 1.0);
    test::ProcessEvents();
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_TRUE(tracker.QueuedRequests().empty());
    EXPECT_EQ(Prefs().GetString(ValdrisJsonTracker::kStoredQueueKey), QString());
}

TEST_F(JsonTrackerTest, AfterTheOptInTheQueueGoesOutAsOneBatchWithFilledHeads)
{
    ValdrisJsonTracker tracker;
    TrackerController controller;
    Link(tracker, controller, server.BaseUrl() + QStringLiteral("//"));
    controller.SetTrackingEnabled(true);
    controller.Track(Payload(QStringLiteral("first")));
    controller.Track(Payload(QStringLiteral("second")));
    EXPECT_EQ(tracker.QueuedRequests().size(), 2u);
    EXPECT_NE(Prefs().GetString(ValdrisJsonTracker::kStoredQueueKey), QString());

    // An opt-in during the run waits the controller's interval of 60 s.
    Clock().Advance(59, 1.0);
    test::ProcessEvents();
    EXPECT_EQ(server.Count(), 0u);
    Clock().Advance(1.5, 0.5);
    ASSERT_TRUE(WaitFor([&] { return tracker.QueuedRequests().empty(); }));

    ASSERT_EQ(server.Count(), 1u);
    const auto request = server.Last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/batch/usage");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("x-api-key"), "k3y-s3cr3t");
    EXPECT_EQ(request.body.find_first_of(" \n"), std::string::npos);
    const auto records = Records(request.body);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(EventIdOf(records[0]), "first");
    EXPECT_EQ(EventIdOf(records[1]), "second");
    const Json& head = records[0].at("head");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d [+-]\\d{4}$"))
                    .match(QString::fromStdString(head.at("created").get<std::string>()))
                    .hasMatch());
    EXPECT_EQ(head.at("appId"), "folivo");
    EXPECT_EQ(head.at("appStage"), "test");
    EXPECT_EQ(head.at("appVersion"), "3.1.4");
    EXPECT_EQ(head.at("usageProductId"), "");
    EXPECT_EQ(head.at("location"), "Library/Book");
    EXPECT_EQ(head.at("userId").get<std::string>().size(), 44u);
    EXPECT_EQ(head.at("userId"), records[1].at("head").at("userId"));
    EXPECT_EQ(head.at("requestId").get<std::string>().size(), 36u);
    EXPECT_NE(head.at("requestId"), records[1].at("head").at("requestId"));
    EXPECT_EQ(head.at("userAgent").get<std::string>().rfind("Mozilla 5.0 (Linux; U; Android 9.0; Test Phone) ", 0), 0u);
    EXPECT_EQ(Prefs().GetString(ValdrisJsonTracker::kStoredQueueKey), QString());

    controller.Track(Payload(QStringLiteral("third")));
    Clock().Advance(55, 1.0);
    test::ProcessEvents();
    EXPECT_EQ(server.Count(), 1u);
    Clock().Advance(6, 1.0);
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 2; }));
}

TEST_F(JsonTrackerTest, ARefusedBatchKeepsEveryPayloadAndTheLoopGoesOn)
{
    ValdrisJsonTracker tracker;
    TrackerController controller;
    Link(tracker, controller, server.BaseUrl());
    controller.SetCommunicationInterval(5);
    controller.SetTrackingEnabled(true);
    controller.Track(Payload(QStringLiteral("kept")));
    server.SetStatus(500);
    Clock().Advance(11, 0.5);
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 1 && !tracker.IsSending(); }));
    EXPECT_EQ(tracker.QueuedRequests().size(), 1u);

    server.SetStatus(204);
    Clock().Advance(6, 0.5);
    ASSERT_TRUE(WaitFor([&] { return tracker.QueuedRequests().empty(); }));
    EXPECT_EQ(Records(server.Last().body).size(), 1u);
}

TEST_F(JsonTrackerTest, OverlappingFlushesNeitherLoseNorRepeatAPayload)
{
    ValdrisJsonTracker tracker;
    TrackerController controller;
    Link(tracker, controller, server.BaseUrl());
    controller.SetTrackingEnabled(true);
    controller.Track(Payload(QStringLiteral("a")));
    controller.Track(Payload(QStringLiteral("b")));
    server.Hold();
    auto first = tracker.ProcessQueue();
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 1; }));
    controller.Track(Payload(QStringLiteral("c")));
    // Switching off flushes once more while the first batch is still in flight.
    controller.SetTrackingEnabled(false);
    test::ProcessEvents();
    EXPECT_EQ(server.Count(), 1u);
    server.Release();
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 2 && tracker.QueuedRequests().empty(); }));
    const auto requests = server.Requests();
    const auto firstBatch = Records(requests[0].body);
    const auto secondBatch = Records(requests[1].body);
    ASSERT_EQ(firstBatch.size(), 2u);
    ASSERT_EQ(secondBatch.size(), 1u);
    EXPECT_EQ(EventIdOf(secondBatch[0]), "c");
}

TEST_F(JsonTrackerTest, ABatchThatGetsNoAnswerEndsAtItsTimeOutAndKeepsItsPayloads)
{
    ValdrisJsonTracker tracker;
    tracker.setProperty("_requestTimeout", 0.3);
    TrackerController controller;
    Link(tracker, controller, server.BaseUrl());
    controller.SetTrackingEnabled(true);
    controller.Track(Payload(QStringLiteral("late")));
    server.Hold(1);
    auto stalled = tracker.ProcessQueue();
    ASSERT_TRUE(WaitFor([&] { return stalled.IsDone(); }, 5000));
    EXPECT_EQ(tracker.QueuedRequests().size(), 1u);
    auto next = tracker.ProcessQueue();
    ASSERT_TRUE(WaitFor([&] { return next.IsDone(); }, 5000));
    EXPECT_TRUE(tracker.QueuedRequests().empty());
    EXPECT_EQ(server.Count(), 2u);
    server.Release();
}

TEST_F(JsonTrackerTest, AFullQueueDropsTheOldestPayload)
{
    ValdrisJsonTracker tracker;
    TrackerController controller;
    Link(tracker, controller, server.BaseUrl());
    controller.SetTrackingEnabled(true);
    controller.SetQueueMaxSize(3);
    for (const char* id : {"1", "2", "3", "4"}) {
        controller.Track(Payload(QString::fromLatin1(id)));
    }
    const auto queued = tracker.QueuedRequests();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(*queued.front()->Event.EventId, QStringLiteral("2"));
    EXPECT_EQ(payloadjson::FromStored(Prefs().GetString(ValdrisJsonTracker::kStoredQueueKey).toStdString()).size(), 3u);
}

TEST_F(JsonTrackerTest, AStoredQueueSurvivesARestartAndADamagedOneStartsEmpty)
{
    auto stored = Payload(QStringLiteral("from-last-run"));
    stored->Head.Created = QStringLiteral("2019-04-01T09:30:00 +0200");
    stored->Head.UserId = QString();
    Prefs().SetString(ValdrisJsonTracker::kStoredQueueKey, QString::fromStdString(payloadjson::ToStored({stored})));
    Prefs().SetInt(QStringLiteral("TrackUsageData"), 1);
    {
        ValdrisJsonTracker tracker;
        TrackerController controller;
        Link(tracker, controller, server.BaseUrl());
        controller.Track(Payload(QStringLiteral("new")));
        ASSERT_EQ(tracker.QueuedRequests().size(), 2u);
        // At start-up the switch is pushed before the interval: the first send waits the tracker's own 10 s.
        Clock().Advance(9.5, 0.5);
        test::ProcessEvents();
        EXPECT_EQ(server.Count(), 0u);
        Clock().Advance(1, 0.5);
        ASSERT_TRUE(WaitFor([&] { return tracker.QueuedRequests().empty(); }));
        const auto records = Records(server.Last().body);
        ASSERT_EQ(records.size(), 2u);
        // A head that was filled before is sent as it stands.
        EXPECT_EQ(records[0].at("head").at("created"), "2019-04-01T09:30:00 +0200");
        EXPECT_EQ(records[0].at("head").at("userId"), "");
        EXPECT_EQ(records[0].at("head").at("appId"), "");
    }
    for (const char* damaged : {"[{\"Head\":", "{\"Head\":{}}", "null"}) {
        Prefs().SetString(ValdrisJsonTracker::kStoredQueueKey, QString::fromLatin1(damaged));
        ValdrisJsonTracker tracker;
        TrackerController controller;
        Link(tracker, controller, server.BaseUrl());
        controller.SetVerbose(true);
        EXPECT_TRUE(tracker.QueuedRequests().empty()) << damaged;
        controller.Track(Payload(QStringLiteral("after")));
        EXPECT_EQ(tracker.QueuedRequests().size(), 1u);
    }
}

TEST_F(JsonTrackerTest, TheKeyIsSentOnlyWhenSetAndNeverLogged)
{
    test::LogCapture log;
    ValdrisJsonTracker tracker;
    TrackerController controller;
    Link(tracker, controller, server.BaseUrl());
    controller.setProperty("_verbose", true);
    controller.setProperty("_apiKey", QStringLiteral("  "));
    controller.SetTrackingEnabled(true);
    controller.Track(Payload(QStringLiteral("x")));
    Clock().Advance(61, 0.5);
    ASSERT_TRUE(WaitFor([&] { return tracker.QueuedRequests().empty(); }));
    EXPECT_FALSE(server.Last().HasHeader("x-api-key"));
    EXPECT_TRUE(log.Contains(QStringLiteral("Sent 1 stored requests successfully.")));

    controller.SetApiKey(QStringLiteral("k3y-s3cr3t"));
    server.SetStatus(403);
    controller.Track(Payload(QStringLiteral("y")));
    auto flush = tracker.ProcessQueue();
    ASSERT_TRUE(WaitFor([&] { return flush.IsDone(); }));
    EXPECT_EQ(server.Last().Header("x-api-key"), "k3y-s3cr3t");
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Tracker was unable to communicate with tracking server with responseCode: 403")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to send 1 requests stored in queue.")));
    for (const QString& line : log.All()) {
        EXPECT_FALSE(line.contains(QStringLiteral("k3y-s3cr3t"))) << line.toStdString();
    }
}

TEST_F(JsonTrackerTest, AnImmediatePayloadIsTriedOnceMoreThanItsRetries)
{
    ValdrisJsonTracker tracker;
    TrackerController controller;
    Link(tracker, controller, server.BaseUrl());
    controller.SetTrackingEnabled(true);
    struct Case {
        int status;
        int retries;
        bool queueOnFail;
        std::size_t requests;
        bool result;
        std::size_t queued;
    };
    const Case cases[] = {
        {200, 3, false, 1, true, 0},
        {500, 2, true, 3, false, 1},
        {500, 0, false, 1, false, 1},
        {500, -1, true, 0, false, 2},
    };
    for (const Case& c : cases) {
        server.SetStatus(c.status);
        const std::size_t before = server.Count();
        bool result = !c.result;
        bool done = false;
        auto run = [&]() -> Task<> {
            result = co_await controller.TrackImmediately(Payload(QStringLiteral("now")), c.queueOnFail, c.retries);
            done = true;
        };
        auto task = run();
        ASSERT_TRUE(WaitFor([&] { return done; }));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(server.Count() - before, c.requests);
        EXPECT_EQ(tracker.QueuedRequests().size(), c.queued);
    }
    const auto single = server.Requests().front();
    EXPECT_EQ(single.path, "/usage");
    const Json body = Json::parse(single.body);
    const QByteArray data =
        QByteArray::fromBase64(QByteArray::fromStdString(body.at("Record").at("Data").get<std::string>()));
    ASSERT_TRUE(data.startsWith("Data:{\"head\":"));
    EXPECT_EQ(Json::parse(data.mid(5).toStdString()).at("event").at("eventId"), "now");
}

TEST_F(JsonTrackerTest, PauseFlushesWhenConfiguredAndItsListenersStillCount)
{
    ValdrisJsonTracker tracker;
    tracker.setProperty("_sendOnPause", true);
    TrackerController controller;
    Link(tracker, controller, server.BaseUrl());
    controller.SetTrackingEnabled(true);
    tracker.ApplicationWillPause().AddListener([&] { controller.Track(Payload(QStringLiteral("last"))); });
    SceneRuntime::Instance().Adopt(&tracker);
    SceneRuntime::Instance().Pause();
    SceneRuntime::Instance().Resume();
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 1 && tracker.QueuedRequests().empty(); }));
    EXPECT_EQ(EventIdOf(Records(server.Last().body).at(0)), "last");
}

TEST(JsonTrackerFormat, CreatedCarriesTheOffsetWithoutItsColon)
{
    const QDateTime t(QDate(2019, 4, 1), QTime(9, 30, 0), Qt::OffsetFromUTC, 2 * 3600);
    EXPECT_EQ(ValdrisJsonTracker::FormatCreated(t), QStringLiteral("2019-04-01T09:30:00 +0200"));
    const QDateTime west(QDate(2019, 12, 31), QTime(23, 5, 9), Qt::OffsetFromUTC, -(3 * 3600 + 30 * 60));
    EXPECT_EQ(ValdrisJsonTracker::FormatCreated(west), QStringLiteral("2019-12-31T23:05:09 -0330"));
    ValdrisJsonTracker tracker;
    EXPECT_EQ(tracker.CreateEncodedPayloadBatch({}), QByteArray("{\"Records\":[]}"));
}
