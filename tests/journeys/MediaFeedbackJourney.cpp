/*
 * Starts the app, finds its ContentPlayers in the scene and raises two of that object's events by
 * hand, so no content has to be opened and no load has to fail. The first event must leave exactly
 * one pop-up open, the second exactly one entry in a tracker that the test links in.
 */
#include "frame/localization/Language.h"
#include "journeys/Journey.h"
#include "library/analytics/FolivoTracker.h"
#include "library/files/LibraryFeedback.h"
#include "media/player/ContentPlayers.h"
#include "platform/prefs/PreferenceStore.h"
#include "tracking/DummyTracker.h"
#include "tracking/TrackerController.h"
#include "tracking/json/ValdrisTrackerPayload.h"

#include <gtest/gtest.h>

using folivo::test::Journey;

namespace {
// Adds one entry for each Track call, with a placeholder where there is no file name, so that an
// unexpected report also shows up in the comparison.
class RecordingTracker : public folivo::tracking::DummyTracker {
public:
    QStringList files;
    void Track(std::shared_ptr<folivo::tracking::TrackerPayload> payload) override
    {
        const auto* valdris = dynamic_cast<const folivo::tracking::valdris::ValdrisTrackerPayload*>(payload.get());
        files << (valdris != nullptr ? valdris->Event.EventPayload.AssetFilename.value_or(QStringLiteral("<none>"))
                                     : QStringLiteral("<other>"));
    }
};

// Scene objects hang under the window by their items, not as QObject children.
folivo::ContentPlayers* FindPlayers(QQuickItem* item)
{
    if (item == nullptr) {
        return nullptr;
    }
    // Looks only at the item's own QObject children; the loop below goes down through the visual
    // children, depth first, and the first match ends the search.
    if (auto* found = item->findChild<folivo::ContentPlayers*>(QString(), Qt::FindDirectChildrenOnly)) {
        return found;
    }
    for (QQuickItem* child : item->childItems()) {
        if (auto* found = FindPlayers(child)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

// The content screens' reports reach the app: a failed load shows the offline pop-up in the language's text, and
// an opened content is tracked by its file.
TEST(MediaFeedbackJourney, AFailedLoadShowsThePopUpAndAnOpeningIsTracked)
{
    Journey journey;
    ASSERT_TRUE(journey.Start());
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("addBooksScreen"), 3));
    auto* players = FindPlayers(journey.Window()->contentItem());
    ASSERT_NE(players, nullptr);
    ASSERT_NE(folivo::library::FolivoTracker::Instance(), nullptr);

    const QString key = QStringLiteral("contentNotFoundOfflineContent");
    const QString text = folivo::Language::GetText(key).value_or(QString());
    // Without this check a missing text would become an empty string, and a pop-up with an empty
    // message would match it.
    ASSERT_FALSE(text.isEmpty());
    players->ErrorLoadingContent.Raise(key);
    journey.Wait(0.5);
    const auto open = folivo::library::LibraryFeedback::OpenPopUps();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first()->MessageText(), text);
    EXPECT_TRUE(open.first()->HeadlineText().isEmpty());
    journey.Screenshot(QStringLiteral("content-offline"));

    folivo::PreferenceStore::Instance().SetInt(QStringLiteral("TrackUsageData"), 1);
    RecordingTracker recording;
    folivo::tracking::TrackerController controller;
    controller.SetLinkedTracker(&recording);
    folivo::library::FolivoTracker::Instance()->SetTrackerController(&controller);
    // No wait follows, so the report has to reach the recorder within this call.
    players->AssetRequested.Raise(QStringLiteral("leaf.mp3"));
    EXPECT_EQ(recording.files, QStringList{QStringLiteral("leaf.mp3")});
    // The controller is a local that is destroyed before the journey, so it is unlinked while both
    // still exist.
    folivo::library::FolivoTracker::Instance()->SetTrackerController(nullptr);
    journey.ExpectNoQmlWarnings();
}
