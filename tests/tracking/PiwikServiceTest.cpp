/*
 * Runs PiwikTrackerService and the static Tracker facade against a loopback HTTP server and checks
 * the requests that arrive there. The fixture gives each test a fake device and a preference
 * store. Make() builds the service and hands it to the scene runtime. Tracked items enter a queue
 * that is mirrored as JSON in the store; a flush posts them as one bulk, while immediate sends and
 * pings go out as single GETs. Time passes only as far as the service's timers are concerned when
 * a test moves Clock(), so network results are awaited with WaitFor().
 */
#include "LoopbackServer.h"
#include "TrackingFixture.h"
#include "frame/settings/DeploymentSettings.h"
#include "platform/device/FakeDevice.h"
#include "support/TestSupport.h"
#include "tracking/piwik/PiwikTrackerService.h"
#include "tracking/piwik/Tracker.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace folivo;
using namespace folivo::tracking::piwik;
using folivo::test::Clock;
using folivo::test::WaitFor;

namespace {

using Json = nlohmann::json;

// The query is taken fully encoded, so an escaped '&' or '=' inside a value can't split it, and
// only the value found is decoded. A key that is absent gives an empty string, which compares
// equal to a key with no value.
QString Param(const std::string& url, const char* key)
{
    return QUrlQuery(QUrl(QString::fromStdString(url)).query(QUrl::FullyEncoded))
        .queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// Unpacks a bulk POST into its tracking URLs, in the order they were queued. Malformed JSON, a
// body without "requests" or an entry that is no string throws, which fails the calling test.
std::vector<std::string> BulkEntries(const LoopbackServer::Request& request)
{
    std::vector<std::string> entries;
    // The parsed document needs a name: at() returns a reference into it, and the loop reads
    // through that reference.
    const Json body = Json::parse(request.body);
    for (const Json& e : body.at("requests")) {
        entries.push_back(e.get<std::string>());
    }
    return entries;
}

class PiwikServiceTest : public PrefsTest {
protected:
    void SetUp() override
    {
        PrefsTest::SetUp();
        // Reported as the visitor id, the "uid" parameter.
        device.uniqueId = QStringLiteral("install-7");
        device.appVersion = QStringLiteral("3.2.0");
        // The screen size in inches is the diagonal in pixels over the dpi: sqrt(1080² + 1920²) is
        // about 2202.9, and divided by 440 that is 5.01, the value expected in "_cvar".
        device.screenSize = QSize(1080, 1920);
        device.dpi = 440;
        Device::SetCurrent(&device);
    }
    void TearDown() override
    {
        // The service goes first, while the device and the preference store it worked with are
        // still in place.
        service.reset();
        // The current device is a global pointer to a member of this fixture and must not outlive
        // it.
        Device::SetCurrent(nullptr);
        PrefsTest::TearDown();
    }

    // A service as a scene would hold it, set up by the scene runtime.
    PiwikTrackerService& Make(bool enabled = true, const QString& url = {})
    {
        // Replaces the service of an earlier call, so a reference returned before is dead from
        // here on. Tests that call Make() twice keep the first reference in an inner block.
        service = std::make_unique<PiwikTrackerService>();
        service->setProperty("_trackerURL", url.isEmpty() ? server.BaseUrl() : url);
        service->setProperty("_siteID", 9);
        service->setProperty("_trackingEnabled", enabled);
        // The properties are set before the runtime takes the object over, so that its start
        // already sees the URL, the site and the switch.
        SceneRuntime::Instance().Adopt(service.get());
        return *service;
    }
    // Counts bulks only. Pings and immediate sends are GETs and would blur a plain request count.
    int PostCount() const
    {
        int n = 0;
        for (const auto& r : server.Requests()) {
            n += r.method == "POST";
        }
        return n;
    }
    // Writes a request queued age seconds ago into the store, as an earlier run would have left
    // it. Call it before Make(), so that the new service finds the request. The constructor takes
    // a never-kill flag, hence the negated killable.
    void StoreOld(quint32 age, bool killable = true)
    {
        auto old = std::make_shared<TrackerRequest>(
            TrackerRequest::TrackingType::PageView, QStringList{QStringLiteral("old")},
            static_cast<quint32>(QDateTime::currentSecsSinceEpoch()) - age, Dimensions(), !killable, QString());
        // The list grows with each call and is written whole, so a second call keeps the first
        // request in the store too.
        stored.push_back(old);
        Prefs().SetString(PiwikTrackerService::kStoredRequestsKey,
                          QString::fromStdString(TrackerRequest::ToJson(stored)));
    }

    FakeDevice device;
    LoopbackServer server;
    std::unique_ptr<PiwikTrackerService> service;
    std::vector<std::shared_ptr<TrackerRequest>> stored;
};

}  // namespace

TEST_F(PiwikServiceTest, TheQueueGoesOutAsOneBulkEveryInterval)
{
    auto& s = Make();
    s.SetCustomParameter(QStringLiteral("dimension1"), QStringLiteral("de"));
    s.TrackPageView(QStringLiteral("Library"));
    s.TrackEvent(QStringLiteral("book"), QStringLiteral("download"), QStringLiteral("atlas"), 0, false,
                 QStringLiteral("Library/Book"));
    s.TrackSearch(QStringLiteral("maths"), 0);
    ASSERT_EQ(s.StoredRequests().size(), 3u);
    // The queue is written to the store as items are tracked, before anything is sent.
    EXPECT_EQ(TrackerRequest::FromJson(Prefs().GetString(PiwikTrackerService::kStoredRequestsKey).toStdString()).size(),
              3u);
    // One second short of the 60 second interval nothing may go out. The next advance brings the
    // total to 60.5 and triggers the flush.
    Clock().Advance(59, 1.0);
    test::ProcessEvents();
    EXPECT_EQ(server.Count(), 0u);
    Clock().Advance(1.5, 0.5);
    ASSERT_TRUE(WaitFor([&] { return s.StoredRequests().empty(); }));

    ASSERT_EQ(server.Count(), 1u);
    const auto entries = BulkEntries(server.Last());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(Param(entries[0], "idsite"), QStringLiteral("9"));
    EXPECT_EQ(Param(entries[0], "uid"), QStringLiteral("install-7"));
    EXPECT_EQ(Param(entries[0], "_cvar"),
              QStringLiteral("{\"1\":[\"app-version\",\"3.2.0\"],\"2\":[\"screen-size\",\"5.01\"]}"));
    // Only the first entry of the bulk opens the visit; entries[1] is checked below to carry no
    // such parameter.
    EXPECT_EQ(Param(entries[0], "new_visit"), QStringLiteral("1"));
    EXPECT_EQ(Param(entries[0], "send_image"), QStringLiteral("0"));
    EXPECT_EQ(Param(entries[0], "action_name"), QStringLiteral("Library"));
    EXPECT_EQ(Param(entries[0], "dimension1"), QStringLiteral("de"));
    EXPECT_FALSE(Param(entries[0], "ua").isEmpty());
    // A value of 0 is a real value and is sent, not treated as unset. The same holds for the
    // search count below.
    EXPECT_EQ(Param(entries[1], "e_v"), QStringLiteral("0"));
    EXPECT_TRUE(Param(entries[1], "url").endsWith(QStringLiteral("/Library/Book")));
    EXPECT_EQ(Param(entries[1], "dimension1"), QStringLiteral("de"));
    EXPECT_EQ(Param(entries[1], "new_visit"), QString());
    EXPECT_EQ(Param(entries[2], "search_count"), QStringLiteral("0"));
    // A delivered bulk is also removed from the store, otherwise the next start would send it
    // again.
    EXPECT_EQ(Prefs().GetString(PiwikTrackerService::kStoredRequestsKey), QStringLiteral("[]"));
    // The custom parameters are back for what is queued next.
    s.TrackPageView(QStringLiteral("Next"));
    EXPECT_EQ(*s.StoredRequests().back()->dimensions->Find(QStringLiteral("dimension1")), QStringLiteral("de"));
}

TEST_F(PiwikServiceTest, AnEmptyQueuePingsAndTheFirstPingOpensTheVisit)
{
    auto& s = Make();
    Clock().Advance(60.5, 0.5);
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 1; }));
    // With nothing queued, the interval sends a single GET in place of a bulk. The first one marks
    // the new visit, the following one is a plain ping.
    EXPECT_EQ(server.Last().method, "GET");
    EXPECT_TRUE(server.Last().query.ends_with("&new_visit=1"));
    Clock().Advance(60, 0.5);
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 2; }));
    EXPECT_TRUE(server.Last().query.ends_with("&ping=0"));
    // The routine stops with the component and starts again with it.
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsRoutineRunning());
    s.SetEnabled(true);
    EXPECT_TRUE(s.IsRoutineRunning());
}

TEST_F(PiwikServiceTest, TheQueueIsTrimmedOfOldestKillableAndExpiredRequests)
{
    // Refused requests stay queued, so only the trimming can make the queue shorter here.
    server.SetStatus(500);
    // Requests expire after a day of 86400 seconds. This one is a second over; the next is five
    // seconds under, which leaves the test time to run.
    StoreOld(86401);
    StoreOld(86395);
    auto& s = Make();
    s.SetMaximumQueueSize(3);
    s.TrackPageView(QStringLiteral("a"));
    ASSERT_EQ(s.StoredRequests().size(), 2u);  // the expired one went
    EXPECT_EQ(s.StoredRequests()[0]->Arg(0), QStringLiteral("old"));
    s.TrackPageView(QStringLiteral("b"));
    // The fourth request exceeds the maximum of 3, so the oldest killable one, "old", goes. Adding
    // "d" then pushes out "a", which leaves b, c and d.
    s.TrackPageView(QStringLiteral("c"), true);
    s.TrackPageView(QStringLiteral("d"), true);
    QStringList left;
    for (const auto& r : s.StoredRequests()) {
        left << *r->Arg(0);
    }
    EXPECT_EQ(left, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // The first "keep" costs "b", the last killable request. After that nothing may be dropped: c,
    // d and four times "keep" make six.
    for (int i = 0; i < 4; ++i) {
        s.TrackPageView(QStringLiteral("keep"), true);
    }
    EXPECT_EQ(s.StoredRequests().size(), 6u);  // never-kill requests hold the queue above its maximum
}

// The stored request is over the one-day limit that removes it in the test above, but with an
// authentication token set it stays.
TEST_F(PiwikServiceTest, WithATokenNothingExpires)
{
    server.SetStatus(500);
    StoreOld(86401);
    service = std::make_unique<PiwikTrackerService>();
    service->setProperty("_trackerURL", server.BaseUrl());
    service->setProperty("_tokenAuth", QStringLiteral("t0ken"));
    SceneRuntime::Instance().Adopt(service.get());
    service->CheckQueue();
    EXPECT_EQ(service->StoredRequests().size(), 1u);
}

TEST_F(PiwikServiceTest, OverlappingFlushesNeitherLoseNorRepeatARequest)
{
    auto& s = Make();
    s.TrackPageView(QStringLiteral("a"));
    s.TrackPageView(QStringLiteral("b"));
    // The answer to the first bulk is held back, so that flush stays in flight until Release()
    // while the others run.
    server.Hold(1);
    auto first = s.ProcessTrackerQueueAsync();
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 1; }));
    EXPECT_TRUE(s.IsFlushing());
    s.TrackPageView(QStringLiteral("c"));
    // A second flush carries only what was queued after the first one began.
    auto second = s.ProcessTrackerQueueAsync();
    ASSERT_TRUE(WaitFor([&] { return second.IsDone(); }));
    ASSERT_EQ(server.Count(), 2u);
    ASSERT_EQ(BulkEntries(server.Last()).size(), 1u);
    EXPECT_EQ(Param(BulkEntries(server.Last())[0], "action_name"), QStringLiteral("c"));
    // "a" and "b" leave the queue only when their bulk is answered; "c" is already gone with the
    // second flush.
    EXPECT_EQ(s.StoredRequests().size(), 2u);
    // Nothing is left for a third flush, synchronous or not.
    s.ProcessTrackerQueue();
    auto third = s.ProcessTrackerQueueAsync();
    // With every queued request already in flight, the flush finishes without suspending and
    // contacts no server.
    EXPECT_TRUE(third.IsDone());
    EXPECT_EQ(server.Count(), 2u);
    // An immediate send goes out on its own while the bulk is in flight.
    bool sent = false;
    // The lambda is a named local because the coroutine reaches its captures through the closure
    // object, which has to live until the coroutine ends. The returned task is kept for the same
    // span.
    auto immediate = [&]() -> Task<> { sent = co_await s.TrackPageViewImmediately(QStringLiteral("now")); };
    auto running = immediate();
    ASSERT_TRUE(WaitFor([&] { return sent; }));
    EXPECT_EQ(server.Last().method, "GET");
    // The server records only the query, so a dummy scheme and host turn it into a URL that
    // Param() can parse.
    EXPECT_EQ(Param("http://h/?" + server.Last().query, "action_name"), QStringLiteral("now"));

    server.Release();
    ASSERT_TRUE(WaitFor([&] { return first.IsDone(); }));
    EXPECT_TRUE(s.StoredRequests().empty());
    EXPECT_FALSE(s.IsFlushing());
    EXPECT_EQ(BulkEntries(server.Requests()[0]).size(), 2u);
    // Two bulks and one immediate send: the empty flushes added nothing.
    EXPECT_EQ(server.Count(), 3u);
}

TEST_F(PiwikServiceTest, ARetryAfterARefusedBulkSendsTheSameBulkAgain)
{
    test::LogCapture log;
    auto& s = Make();
    // Two retries on top of the first attempt make three requests. The synchronous call returns
    // only after the last of them.
    s.SetMaximumRetries(2);
    s.TrackPageView(QStringLiteral("a"));
    server.SetStatus(503);
    s.ProcessTrackerQueue();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(BulkEntries(requests[0]).size(), 1u);
    // A retry repeats the body byte for byte; rebuilding it could change or repeat entries.
    EXPECT_EQ(requests[1].body, requests[0].body);
    EXPECT_EQ(requests[2].body, requests[0].body);
    // Giving up keeps the request in the queue, so the later flush can still deliver it.
    EXPECT_EQ(s.StoredRequests().size(), 1u);
    EXPECT_TRUE(log.Contains(QStringLiteral("Piwik Tracker was unable to process stored requests.")));

    server.SetStatus(200);
    auto flush = s.ProcessTrackerQueueAsync();
    ASSERT_TRUE(WaitFor([&] { return flush.IsDone(); }));
    EXPECT_TRUE(s.StoredRequests().empty());
    EXPECT_EQ(Param(BulkEntries(server.Last())[0], "action_name"), QStringLiteral("a"));
    EXPECT_TRUE(log.Contains(QStringLiteral("Piwik Tracker : Processed 1 tracking requests successfully.")));
}

TEST_F(PiwikServiceTest, AnImmediateSendToAnUnreachableServerTriesOnceMoreThanItsRetries)
{
    test::LogCapture log;
    // Nothing is expected to listen on this loopback port, so each connection attempt fails at
    // once.
    auto& s = Make(true, QStringLiteral("http://127.0.0.1:1"));
    bool done = false;
    // Starts as true so that the false below can only come from the awaited call.
    bool result = true;
    auto run = [&]() -> Task<> {
        result = co_await s.TrackEventImmediately(QStringLiteral("c"), QStringLiteral("a"), {}, 1.5f, 2);
        done = true;
    };
    auto task = run();
    ASSERT_TRUE(WaitFor([&] { return done; }));
    EXPECT_FALSE(result);
    // The last argument above allows 2 retries, so the first attempt and both retries log one line
    // each.
    EXPECT_EQ(log.Count(QStringLiteral("Piwik Tracker has failed to communicate with the server with exception "
                                       "message:Cannot connect to destination host")),
              3);
    // A failed immediate send is reported through its result and is not moved to the queue.
    EXPECT_TRUE(s.StoredRequests().empty());
}

TEST_F(PiwikServiceTest, TrackingOffQueuesNothingAndSwitchingOffSendsAtOnce)
{
    {
        auto& off = Make(false);
        off.TrackPageView(QStringLiteral("x"));
        EXPECT_TRUE(off.StoredRequests().empty());
        bool result = true;
        auto run = [&]() -> Task<> { result = co_await off.TrackPageViewImmediately(QStringLiteral("x")); };
        auto task = run();
        // With tracking off the coroutine has nothing to wait for and ends within the call.
        EXPECT_TRUE(task.IsDone());
        EXPECT_FALSE(result);
    }
    auto& s = Make();
    s.TrackPageView(QStringLiteral("a"));
    s.TrackPageView(QStringLiteral("b"));
    // Switching off flushes synchronously: both page views travel in one bulk before the routine
    // stops.
    s.SetTrackingEnabled(false);
    EXPECT_EQ(server.Count(), 1u);  // sent before the call returned
    EXPECT_TRUE(s.StoredRequests().empty());
    EXPECT_FALSE(s.IsRoutineRunning());
    s.SetTrackingEnabled(true);
    EXPECT_TRUE(s.IsRoutineRunning());
    // The visit was opened by that bulk, and switching tracking on again doesn't open another.
    EXPECT_FALSE(s.Tracker()->IsNewSessionPending());
}

TEST_F(PiwikServiceTest, ANewVisitStartsAfterAPauseLongerThanTheThresholdInSeconds)
{
    auto& s = Make();
    s.SetForceNewSessionOnPause(true);
    s.SetMinimumInactiveSecondsForNewSession(1800);
    // A new service still has its first visit to announce. The ping does so and clears the flag,
    // so a later true must come from the pause.
    auto ping = s.SendPing();
    ASSERT_TRUE(WaitFor([&] { return ping.IsDone(); }));
    ASSERT_FALSE(s.Tracker()->IsNewSessionPending());
    SceneRuntime::Instance().Pause();
    // 1000 seconds are below the threshold of 1800; the 1801 seconds of the second pause are just
    // above it.
    Clock().Step(1000);
    SceneRuntime::Instance().Resume();
    EXPECT_FALSE(s.Tracker()->IsNewSessionPending());
    SceneRuntime::Instance().Pause();
    Clock().Step(1801);
    SceneRuntime::Instance().Resume();
    EXPECT_TRUE(s.Tracker()->IsNewSessionPending());
}

TEST_F(PiwikServiceTest, PauseAndQuitFlushSynchronouslyWhenConfigured)
{
    auto& s = Make();
    s.SetSendOnPause(true);
    int pauses = 0;
    s.ApplicationWillPause().AddListener([&] {
        ++pauses;
        // Tracked from inside the pause event, on an otherwise empty queue. The one POST expected
        // below therefore shows that the event is raised before the flush, and that listeners can
        // still add to it.
        s.TrackPageView(QStringLiteral("last"));
    });
    SceneRuntime::Instance().Pause();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(PostCount(), 1);
    EXPECT_TRUE(s.StoredRequests().empty());
    SceneRuntime::Instance().Resume();

    test::LogCapture log;
    s.TrackPageView(QStringLiteral("unsent"));
    // Without send-on-quit the request remains stored and is only reported in the log; the POST
    // count stays at 1.
    SceneRuntime::Instance().Quit();
    EXPECT_EQ(PostCount(), 1);
    EXPECT_FALSE(s.IsRoutineRunning());
    EXPECT_TRUE(log.Contains(QStringLiteral("Piwik Tracker stored 1 unprocessed requests.")));

    s.SetSendOnQuit(true);
    SceneRuntime::Instance().Quit();
    EXPECT_EQ(PostCount(), 2);
    EXPECT_TRUE(s.StoredRequests().empty());
}

TEST_F(PiwikServiceTest, TheTokenGoesToTheServerButIntoNoLogLine)
{
    test::LogCapture log;
    service = std::make_unique<PiwikTrackerService>();
    service->setProperty("_trackerURL", server.BaseUrl());
    service->setProperty("_tokenAuth", QStringLiteral("t0k3n-s3cret"));
    SceneRuntime::Instance().Adopt(service.get());
    service->TrackPageView(QStringLiteral("a"));
    // The refusal makes the service log its failures, the lines most likely to quote a request.
    server.SetStatus(403);
    service->ProcessTrackerQueue();
    // A bulk carries the token once, as a field of its JSON body; a single GET carries it in its
    // query.
    EXPECT_EQ(Json::parse(server.Last().body).at("token_auth"), "t0k3n-s3cret");
    bool done = false;
    auto run = [&]() -> Task<> {
        co_await service->TrackPageViewImmediately(QStringLiteral("b"));
        done = true;
    };
    auto task = run();
    ASSERT_TRUE(WaitFor([&] { return done; }));
    EXPECT_EQ(Param("http://h/?" + server.Last().query, "token_auth"), QStringLiteral("t0k3n-s3cret"));
    // Without this check the loop below would also pass on an empty log.
    EXPECT_FALSE(log.All().isEmpty());
    for (const QString& line : log.All()) {
        // Only the beginning of the token is searched for, so a shortened form is caught as well.
        EXPECT_FALSE(line.contains(QStringLiteral("t0k3n"))) << line.toStdString();
    }
}

TEST_F(PiwikServiceTest, StoredRequestsSurviveAStartWithTrackingOffAndAnUnreadableStoreStartsEmpty)
{
    // 204 has to count as success just like 200, since the queue is expected to empty below.
    server.SetStatus(204);
    StoreOld(10);
    {
        auto& off = Make(false);
        Clock().Advance(61, 1.0);
        test::ProcessEvents();
        EXPECT_EQ(off.StoredRequests().size(), 1u);
        EXPECT_EQ(server.Count(), 0u);
        // Switched on, the stored request goes out with the next interval; no new visit is marked.
        off.SetTrackingEnabled(true);
        EXPECT_FALSE(off.Tracker()->IsNewSessionPending());
        Clock().Advance(61, 1.0);
        ASSERT_TRUE(WaitFor([&] { return off.StoredRequests().empty(); }));
        EXPECT_EQ(server.Count(), 1u);
    }
    // Three kinds of damage: JSON cut off in the middle, an object where a list belongs, and an
    // entry whose type is text and whose other fields are absent.
    for (const char* damaged : {"[{\"type\":", "{}", "[{\"type\":\"x\"}]"}) {
        Prefs().SetString(PiwikTrackerService::kStoredRequestsKey, QString::fromLatin1(damaged));
        auto& s = Make();
        EXPECT_TRUE(s.StoredRequests().empty()) << damaged;
        // The service must stay usable after discarding the damaged store.
        s.TrackPageView(QStringLiteral("after"));
        EXPECT_EQ(s.StoredRequests().size(), 1u);
    }
}

TEST_F(PiwikServiceTest, TheFacadeKeepsTheSwitchAndForwardsToItsService)
{
    auto& s = Make();
    Tracker first;
    first.setProperty("_persistKey", QStringLiteral("PiwikOn"));
    // The facade is given its service before the runtime starts it, since its start reads the
    // service's switch and stores it under _persistKey.
    first.setProperty("trackerService", QVariant::fromValue(&s));
    SceneRuntime::Instance().Adopt(&first);
    ASSERT_EQ(Tracker::Instance(), &first);
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Prefs().GetInt(QStringLiteral("PiwikOn"), -1), 1);  // the service's default, stored at once

    // A second one in a later scene removes its own object.
    auto* holder = new QQuickItem;
    const QPointer<QQuickItem> later = holder;
    // The surplus tracker has to remove the item that holds it, not just itself; nobody else
    // deletes holder.
    SceneRuntime::Instance().Adopt(new Tracker(holder));
    // Deferred deletions run only when their event is delivered, so it is delivered here by hand.
    // The QPointer then turns null by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(later.isNull());
    EXPECT_EQ(Tracker::Instance(), &first);

    Tracker::TrackPageView(QStringLiteral("via-facade"));
    EXPECT_EQ(s.StoredRequests().size(), 1u);
    Tracker::SetSiteId(QStringLiteral("12"));
    EXPECT_EQ(s.SiteID(), 12);
    // The whole text must be a number: "1x" is refused rather than read as 1, and the site id
    // stays 12.
    EXPECT_THROW(Tracker::SetSiteId(QStringLiteral("1x")), std::invalid_argument);
    EXPECT_EQ(s.SiteID(), 12);

    int a = 0;
    int b = 0;
    Tracker::RegisterCallBackOnOnApplicationWillPause([&] { ++a; });
    // A second registration replaces the first, so raising the event runs only this callback and a
    // stays 0.
    Tracker::RegisterCallBackOnOnApplicationWillPause([&] { ++b; });
    s.ApplicationWillPause().Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(s.ApplicationWillPause().ListenerCount(), 1);

    first.Disable();
    EXPECT_FALSE(s.TrackingEnabled());
    EXPECT_EQ(Prefs().GetInt(QStringLiteral("PiwikOn"), -1), 0);
    // The registered callback refers to the local b; an empty one takes its place before b goes
    // out of scope.
    Tracker::RegisterCallBackOnOnApplicationWillPause({});
}

TEST_F(PiwikServiceTest, TheServerSiteAndTokenAreSettings)
{
    DeploymentSettings settings;
    settings.piwik.endpoint = server.BaseUrl();
    settings.piwik.siteId = 31;
    settings.piwik.token = QStringLiteral("t0ken");
    DeploymentSettings::SetCurrent(settings);
    PiwikTrackerService configured;
    // The settings are reset before the checks, so the values can only pass if the constructor
    // copied them.
    DeploymentSettings::SetCurrent(DeploymentSettings());
    EXPECT_EQ(configured.TrackerURL(), server.BaseUrl());
    EXPECT_EQ(configured.SiteID(), 31);
    EXPECT_EQ(configured.TokenAuth(), QStringLiteral("t0ken"));
    // Built with default settings: the URL is then a bare scheme, the site 0 and the token empty.
    PiwikTrackerService unset;
    EXPECT_EQ(unset.TrackerURL(), QStringLiteral("https://"));
    EXPECT_EQ(unset.SiteID(), 0);
    EXPECT_TRUE(unset.TokenAuth().isEmpty());
}
