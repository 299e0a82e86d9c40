/*
 * Sends tracking requests over real HTTP to a LoopbackServer and compares what arrived with what
 * the tracker reported. The fixture starts a server for each test and points a tracker with a
 * fixed user agent and language at it. Await runs a tracking coroutine on the event loop until it
 * has a result or an error. In bulk mode calls store their entries, and DoBulkTrack or
 * DoBulkTrackAsync posts them later as one body. The tests follow when the stored list is emptied
 * and when it has to survive.
 */
#include "LoopbackServer.h"
#include "platform/device/FakeDevice.h"
#include "support/TestSupport.h"
#include "tracking/TrackingErrors.h"
#include "tracking/piwik/PiwikTracker.h"

#include <QElapsedTimer>
#include <QUrl>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace folivo;
using namespace folivo::tracking;
using namespace folivo::tracking::piwik;
using folivo::test::WaitFor;

namespace {

class PiwikSendingTest : public testing::Test {
protected:
    void SetUp() override
    {
        Device::SetCurrent(&device);
        tracker = std::make_unique<PiwikTracker>(5, server.BaseUrl());
        tracker->SetUserAgent(QStringLiteral("Mozilla 5.0 Test"));
        tracker->SetBrowserLanguage(QStringLiteral("de-de"));
    }
    void TearDown() override { Device::SetCurrent(nullptr); }

    // Awaits a tracking call on the real event loop.
    template <typename T>
    T Await(Task<T> task)
    {
        std::optional<T> result;
        std::exception_ptr error;
        // The coroutine uses the captures through this lambda object, so the lambda is a named
        // local that outlives the wait. A temporary would be gone by the time the coroutine
        // resumes.
        auto run = [&]() -> Task<> {
            try {
                result.emplace(co_await task);
            } catch (const std::exception&) {
                // The exception is carried out of the coroutine and thrown again in the caller's
                // frame, where EXPECT_THROW can catch it.
                error = std::current_exception();
            }
        };
        auto running = run();
        EXPECT_TRUE(WaitFor([&] { return result.has_value() || error; }));
        if (error) {
            std::rethrow_exception(error);
        }
        return *result;
    }

    static std::string QueryOf(const QString& url) { return QUrl(url).query(QUrl::FullyEncoded).toStdString(); }

    FakeDevice device;
    LoopbackServer server;
    // Declared last and so destroyed first, which means the tracker is gone before the server and
    // the device are.
    std::unique_ptr<PiwikTracker> tracker;
};

}  // namespace

TEST_F(PiwikSendingTest, ASingleRequestIsAGetOfTheBuiltUrl)
{
    server.SetStatus(204);
    tracker->SetTokenAuth(QStringLiteral("t0ken"));
    const auto response = Await(tracker->DoTrackPageView(QStringLiteral("Library"), 1700000000));
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->HttpStatusCode, 204);
    const auto request = server.Last();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/piwik.php");
    // Both sides stay encoded, so this compares the bytes on the wire with the URL in the
    // response.
    EXPECT_EQ(request.query, QueryOf(response->RequestedUrl));
    EXPECT_NE(request.query.find("&token_auth=t0ken&"), std::string::npos);
    // A time stamp other than zero is appended after the action parameters, as h, m, s and cdt.
    EXPECT_NE(request.query.find("&action_name=Library&h="), std::string::npos);
    EXPECT_NE(request.query.find("&cdt=1700000000"), std::string::npos);
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla 5.0 Test");
    EXPECT_EQ(request.Header("Accept-Language"), "de-de");
    EXPECT_FALSE(response->ToString().contains(QStringLiteral("t0ken")));

    // Any status is an answer; only a missing answer is an error.
    server.SetStatus(500);
    EXPECT_EQ(Await(tracker->DoTrackEvent(QStringLiteral("c"), QStringLiteral("a")))->HttpStatusCode, 500);
    // This call gave no time stamp, so nothing is appended.
    EXPECT_EQ(server.Last().query.find("&h="), std::string::npos);
}

TEST_F(PiwikSendingTest, TheNewVisitFlagGoesWithTheNextTimedRequestOrPing)
{
    Await(tracker->DoPing());
    EXPECT_TRUE(server.Last().query.ends_with("&ping=0"));
    tracker->DoEndSession();
    // A cart update neither carries the flag nor clears it, so it stays pending for a later call.
    Await(tracker->DoTrackEcommerceCartUpdate(3));
    EXPECT_EQ(server.Last().query.find("new_visit"), std::string::npos);
    EXPECT_TRUE(tracker->IsNewSessionPending());
    // The ping sends new_visit=1 in place of ping=0 and uses the flag up, so the ping after it is
    // an ordinary one.
    Await(tracker->DoPing());
    EXPECT_TRUE(server.Last().query.ends_with("&new_visit=1"));
    EXPECT_EQ(server.Last().query.find("ping=0"), std::string::npos);
    Await(tracker->DoPing());
    EXPECT_TRUE(server.Last().query.ends_with("&ping=0"));
    tracker->DoEndSession();
    // The last argument is a time stamp of zero, which adds no time but still lets the goal
    // request take the flag.
    Await(tracker->DoTrackGoal(2, 0, 0));
    EXPECT_TRUE(server.Last().query.ends_with("&idgoal=2&new_visit=1"));
}

TEST_F(PiwikSendingTest, BulkModeStoresEntriesAndPostsThemAsOneBody)
{
    tracker->SetCustomVariable(1, QStringLiteral("app-version"), QStringLiteral("3.0"));
    tracker->SetTokenAuth(QStringLiteral("t0ken"));
    tracker->EnableBulkTracking();
    // No value comes back because nothing was sent; the count below confirms that the server saw
    // no request.
    EXPECT_FALSE(Await(tracker->DoTrackPageView(QStringLiteral("one"))).has_value());
    EXPECT_FALSE(Await(tracker->DoTrackPageView(QStringLiteral("two"))).has_value());
    EXPECT_EQ(server.Count(), 0u);
    const QStringList stored = tracker->GetStoredTrackingActions();
    ASSERT_EQ(stored.size(), 2);
    // Storing an entry clears the user agent, the language and the visit variables, so the first
    // entry has them and the second does not. This differs from single requests, where visit
    // variables are repeated.
    EXPECT_TRUE(stored[0].endsWith(QStringLiteral("&action_name=one&ua=Mozilla%205.0%20Test&lang=de-de")));
    EXPECT_TRUE(stored[0].contains(QStringLiteral("&_cvar=")));
    EXPECT_TRUE(stored[1].endsWith(QStringLiteral("&action_name=two")));
    EXPECT_FALSE(stored[1].contains(QStringLiteral("_cvar")));
    for (const QString& entry : stored) {
        EXPECT_FALSE(entry.contains(QStringLiteral("token_auth")));
    }

    server.SetStatus(200);
    const TrackingResponse response = tracker->DoBulkTrack();
    EXPECT_EQ(response.HttpStatusCode, 200);
    EXPECT_EQ(tracker->GetStoredTrackingActionsCount(), 0);
    const auto request = server.Last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/piwik.php");
    EXPECT_EQ(request.query, "");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // The ordered type keeps requests before token_auth, which the comparison of the dumped text
    // depends on. The inner braces hold two plain strings and therefore form an array, not an
    // object.
    const nlohmann::ordered_json expected = {{"requests", {stored[0].toStdString(), stored[1].toStdString()}},
                                             {"token_auth", "t0ken"}};
    EXPECT_EQ(request.body, expected.dump());

    // A blank token counts as none, and the key is left out of the body.
    tracker->SetTokenAuth(QStringLiteral(" "));
    EXPECT_EQ(tracker->BulkBody({QStringLiteral("u")}), QByteArray(R"({"requests":["u"]})"));
}

TEST_F(PiwikSendingTest, ABulkPostKeepsItsListUntilAnAnswerCame)
{
    // Posting with nothing stored is an error of the caller and throws instead of sending an empty
    // list.
    try {
        tracker->DoBulkTrack();
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(),
                     "Error: you must call the function DoTrackPageView or DoTrackGoal from this class, "
                     "before calling this method DoBulkTrack()");
    }
    tracker->EnableBulkTracking();
    Await(tracker->DoTrackPageView(QStringLiteral("x")));

    // Nothing is expected to listen on port 1, so the connection fails and no answer comes. Both
    // the blocking and the awaited post must then keep the entry for another try.
    PiwikTracker unreachable(5, QStringLiteral("http://127.0.0.1:1"));
    unreachable.EnableBulkTracking();
    Await(unreachable.DoTrackPageView(QStringLiteral("x")));
    EXPECT_THROW(unreachable.DoBulkTrack(), std::runtime_error);
    EXPECT_EQ(unreachable.GetStoredTrackingActionsCount(), 1);
    EXPECT_THROW(Await(unreachable.DoBulkTrackAsync()), std::runtime_error);
    EXPECT_EQ(unreachable.GetStoredTrackingActionsCount(), 1);

    // A status of 500 is still an answer, so the list is emptied and the entries are not posted
    // again.
    server.SetStatus(500);
    EXPECT_EQ(Await(tracker->DoBulkTrackAsync()).HttpStatusCode, 500);
    EXPECT_EQ(tracker->GetStoredTrackingActionsCount(), 0);
    tracker->DisableBulkTracking();
    EXPECT_FALSE(tracker->IsBulkTracking());
}

TEST_F(PiwikSendingTest, ABlockingRequestEndsAtItsTimeOut)
{
    // The server takes the request but holds its answer, so the time limit is what ends the call.
    server.Hold();
    tracker->SetRequestTimeout(0.3);
    tracker->EnableBulkTracking();
    Await(tracker->DoTrackPageView(QStringLiteral("x")));
    QElapsedTimer timer;
    timer.start();
    try {
        tracker->DoBulkTrack();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("timed out"), std::string::npos) << e.what();
    }
    // The limit is 0.3 seconds; ten times that leaves room for a slow machine and still shows that
    // the call did not wait for the answer.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(tracker->GetStoredTrackingActionsCount(), 1);
    // The handler is still waiting at this point. Releasing it lets the server finish, which its
    // destructor would otherwise do.
    server.Release();
}
