/*
 * Checks how TrackerController keeps the user's opt-in and hands settings and payloads to its
 * linked plug-in. The opt-in lives in the preference store under "TrackUsageData". Settings reach
 * the plug-in at the first use after it was linked, not at the linking itself, and payloads
 * follow. With no plug-in linked, a dummy takes the payloads.
 */
#include "TrackingFixture.h"
#include "support/TestSupport.h"
#include "tracking/TrackerController.h"

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::tracking;

namespace {

// A plug-in that records what the controller tells it.
class RecordingTracker : public DummyTracker {
public:
    // Setter calls as "name=value" in order of arrival, so a test can compare the whole sequence.
    // Booleans appear as 1 or 0.
    QStringList calls;
    int payloads = 0;
    void SetTrackingEnabled(bool enabled) override
    {
        calls << QStringLiteral("enabled=%1").arg(enabled);
        DummyTracker::SetTrackingEnabled(enabled);
    }
    void SetTrackerURL(const QString& url) override
    {
        calls << QStringLiteral("url=") + url;
        DummyTracker::SetTrackerURL(url);
    }
    void SetVerbose(bool verbose) override
    {
        calls << QStringLiteral("verbose=%1").arg(verbose);
        DummyTracker::SetVerbose(verbose);
    }
    void OnInitialized() override { calls << QStringLiteral("initialized"); }
    // Only counted, and kept out of calls so that payloads don't disturb the sequence of settings.
    void Track(std::shared_ptr<TrackerPayload>) override { ++payloads; }
};

using TrackerControllerTest = PrefsTest;

}  // namespace

TEST_F(TrackerControllerTest, AFreshInstallIsOptedOutAndTheDummyDropsPayloads)
{
    TrackerController controller;
    test::LogCapture log;
    controller.SetVerbose(true);
    EXPECT_FALSE(controller.TrackingEnabled());
    controller.Track(std::make_shared<TrackerPayload>());
    EXPECT_TRUE(log.Contains(QStringLiteral("Dummy tracker recieved payload.")));
    // Being opted out is the default for an absent key. Neither asking for it nor tracking writes
    // the key.
    EXPECT_FALSE(Prefs().HasKey(QStringLiteral("TrackUsageData")));
    EXPECT_EQ(controller.CommunicationInterval(), 60);
    EXPECT_EQ(controller.QueueMaxSize(), 100);
}

TEST_F(TrackerControllerTest, OnlyAStoredOneCountsAsOptedIn)
{
    // The 2 shows that the stored value is compared with 1, not merely tested for being non-zero.
    for (const auto& [stored, enabled] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
        Prefs().SetInt(QStringLiteral("TrackUsageData"), stored);
        TrackerController controller;
        EXPECT_EQ(controller.TrackingEnabled(), enabled) << stored;
    }
}

TEST_F(TrackerControllerTest, TheOptInIsSavedAtOnce)
{
    TrackerController controller;
    controller.SetTrackingEnabled(true);
    // Reads the file again, so the value is found only if the setter itself wrote it to disk.
    Reopen();
    EXPECT_EQ(Prefs().GetInt(QStringLiteral("TrackUsageData")), 1);
    controller.SetTrackingEnabled(false);
    Reopen();
    EXPECT_EQ(Prefs().GetInt(QStringLiteral("TrackUsageData")), 0);
}

TEST_F(TrackerControllerTest, SettingsArePushedOnceInOrderUntilAnotherPlugInIsLinked)
{
    Prefs().SetInt(QStringLiteral("TrackUsageData"), 1);
    // Both plug-ins are declared before the controller and so outlive it, as it holds plain
    // pointers to them.
    RecordingTracker first;
    RecordingTracker second;
    TrackerController controller;
    controller.setProperty("_trackerURL", QStringLiteral("https://track.example"));
    controller.setProperty("_linkedTracker", QVariant::fromValue<TrackerPlugIn*>(&first));
    // This first use triggers the push. Track() and TrackerURL() after it must add nothing, which
    // leaves exactly four calls.
    EXPECT_TRUE(controller.TrackingEnabled());
    controller.Track(std::make_shared<TrackerPayload>());
    controller.TrackerURL();
    EXPECT_EQ(first.calls, (QStringList{QStringLiteral("enabled=1"), QStringLiteral("url=https://track.example"),
                                        QStringLiteral("verbose=0"), QStringLiteral("initialized")}));
    EXPECT_EQ(first.payloads, 1);

    controller.SetLinkedTracker(&second);
    EXPECT_EQ(first.calls.size(), 4);  // nothing happens until the next use
    // The next use switches the old plug-in off, pushes the settings to the new one and delivers
    // this payload to the new one only.
    controller.Track(std::make_shared<TrackerPayload>());
    EXPECT_EQ(first.calls.last(), QStringLiteral("enabled=0"));
    EXPECT_EQ(second.calls.first(), QStringLiteral("enabled=1"));
    EXPECT_EQ(second.payloads, 1);
    EXPECT_EQ(first.payloads, 1);
}

TEST_F(TrackerControllerTest, ImmediateTrackingAwaitsThePlugIn)
{
    TrackerController controller;
    bool result = false;
    // The dummy answers true without suspending, even for a null payload and without an opt-in.
    auto run = [&]() -> Task<> { result = co_await controller.TrackImmediately(nullptr, false, 0); };
    auto task = run();
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(result);
}
