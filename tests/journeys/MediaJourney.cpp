#include "journeys/ServedShelfCopy.h"
#include "media/audio/AudioPlayer.h"
#include "media/photos/PhotoViewerController.h"
#include "media/video/VideoPlayerController.h"
#include "media/webview/WebViewController.h"

#include <QFile>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using folivo::test::Journey;

namespace {

// Runs a script on the open page and waits for its answer; empty when none came.
QString RunScript(Journey& journey, folivo::WebViewController& web, const QString& script)
{
    std::optional<QString> answer;
    web.EvaluateJavaScript(script, [&](const QString&, const QString& data) { answer = data; });
    EXPECT_TRUE(journey.WaitUntil([&] { return answer.has_value(); }));
    return answer.value_or(QString());
}

// Scene objects hang under the window by their items, not as QObject children.
template <typename T>
T* FindComponent(QQuickItem* item)
{
    if (item == nullptr) {
        return nullptr;
    }
    if (auto* found = item->findChild<T*>(QString(), Qt::FindDirectChildrenOnly)) {
        return found;
    }
    for (QQuickItem* child : item->childItems()) {
        if (auto* found = FindComponent<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// The players on the real decoders, opened from the media buttons of a downloaded chapter.
class MediaJourney : public folivo::test::ServedShelfCopy {
protected:
    // Starts the app, makes the first download, opens the book and downloads the chapter.
    std::unique_ptr<Journey> OpenChapter(const QString& book, const QString& chapter)
    {
        auto journey = StartApp(QSize(1280, 800));
        EXPECT_TRUE(journey->TakeFirstDownload());
        EXPECT_TRUE(journey->TapWhenSettled(QStringLiteral("showAllBooks")));
        EXPECT_TRUE(journey->TapWhenSettled(QStringLiteral("card_") + book));
        EXPECT_TRUE(journey->TapWhenSettled(QStringLiteral("chapterDownload_") + chapter));
        EXPECT_TRUE(journey->WaitUntil([&] { return journey->Find(QStringLiteral("chapterMenu_") + chapter); }, 30));
        EXPECT_TRUE(journey->TapWhenSettled(QStringLiteral("chapterHeader_") + chapter));
        return journey;
    }
};

}  // namespace

// The shelf's spoken audio plays from its media button on the real decoders: the position advances, the subtitle
// follows it, a seek lands, and back returns to the book.
TEST_F(MediaJourney, TheSpokenAudioPlaysWithItsSubtitles)
{
    auto journey = OpenChapter(QStringLiteral("erlebnis-natur-5-6"), QStringLiteral("kapitel-2"));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("content_erlebnis-natur-5-6-k2-1")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("audioPlayerScreen")));
    auto* player = FindComponent<folivo::AudioPlayer>(journey->Window()->contentItem());
    ASSERT_NE(player, nullptr);
    player->Playback().SetMuted(true);
    ASSERT_TRUE(
        journey->WaitUntil([&] { return player->Playback().IsPlaying() && player->Playback().Position() > 0.3; }));
    auto subtitle = [&] {
        QQuickItem* text = journey->Find(QStringLiteral("audioPlayerScreen/subtitleText"));
        return text != nullptr ? text->property("text").toString() : QString();
    };
    ASSERT_TRUE(journey->WaitUntil([&] { return subtitle().contains(QStringLiteral("The leaf turns")); }));
    journey->Screenshot(QStringLiteral("media-audio"));

    // The subtitles button hides the text and brings it back.
    ASSERT_TRUE(journey->Tap(QStringLiteral("audioPlayerScreen/subtitlesButton")));
    journey->Wait(0.1);
    EXPECT_TRUE(subtitle().isEmpty());
    ASSERT_TRUE(journey->Tap(QStringLiteral("audioPlayerScreen/subtitlesButton")));
    EXPECT_TRUE(journey->WaitUntil([&] { return !subtitle().isEmpty(); }));

    player->OnProgressBarPressDown(0.75);
    player->OnProgressBarPressUp(0.75);
    ASSERT_TRUE(journey->WaitUntil([&] { return player->Playback().Position() > 6.5; }));
    EXPECT_TRUE(journey->WaitUntil([&] { return subtitle().contains(QStringLiteral("At night")); }));
    journey->PressBack();
    ASSERT_TRUE(journey->WaitUntil([&] { return journey->Find(QStringLiteral("audioPlayerScreen")) == nullptr; }));
    EXPECT_FALSE(player->Playback().IsPlaying());
    journey->ExpectNoQmlWarnings();
}

// The shelf's video plays with its subtitles just above the controls: paused on a cue, a tap on the picture
// slides the controls away and the text comes down with them; another brings them back, and the subtitles
// button hides the text and shows it again.
TEST_F(MediaJourney, TheVideoPlaysWithSubtitlesThatTheButtonSwitches)
{
    auto journey = OpenChapter(QStringLiteral("erlebnis-natur-5-6"), QStringLiteral("kapitel-1"));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("content_erlebnis-natur-5-6-k1-2")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("videoPlayerScreen")));
    auto* player = FindComponent<folivo::VideoPlayerController>(journey->Window()->contentItem());
    ASSERT_NE(player, nullptr);
    player->Playback().SetMuted(true);
    ASSERT_TRUE(journey->WaitUntil([&] { return player->Playback().IsPlaying(); }));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("videoPlayerScreen/pauseButton")));
    player->OnProgressBarPressDown(0.55);  // the second day's cue
    player->OnProgressBarPressUp(0.55);
    auto subtitle = [&]() -> QQuickItem* { return journey->Find(QStringLiteral("videoPlayerScreen/subtitleText")); };
    ASSERT_TRUE(journey->WaitUntil([&] {
        return subtitle() != nullptr && subtitle()->property("text").toString().contains(QStringLiteral("Day two"));
    }));
    const double raised = subtitle()->mapToScene(QPointF()).y();
    journey->Screenshot(QStringLiteral("media-video"));

    ASSERT_TRUE(journey->Tap(QStringLiteral("videoPlayerScreen/videoOutput")));
    ASSERT_TRUE(journey->WaitUntil([&] {
        return journey->Find(QStringLiteral("videoPlayerScreen/playerControls")) == nullptr && subtitle() != nullptr &&
               subtitle()->mapToScene(QPointF()).y() > raised + 40;
    }));
    ASSERT_TRUE(journey->Tap(QStringLiteral("videoPlayerScreen/videoOutput")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("videoPlayerScreen/subtitlesButton")));
    journey->Wait(0.4);
    EXPECT_NEAR(subtitle()->mapToScene(QPointF()).y(), raised, 1);
    ASSERT_TRUE(journey->Tap(QStringLiteral("videoPlayerScreen/subtitlesButton")));
    journey->Wait(0.1);
    EXPECT_EQ(subtitle(), nullptr);
    ASSERT_TRUE(journey->Tap(QStringLiteral("videoPlayerScreen/subtitlesButton")));
    EXPECT_TRUE(journey->WaitUntil([&] { return subtitle() != nullptr; }));
    journey->PressBack();
    ASSERT_TRUE(journey->WaitUntil([&] { return journey->Find(QStringLiteral("videoPlayerScreen")) == nullptr; }));
    journey->ExpectNoQmlWarnings();
}

// The shelf's marker-text task runs on its engine page: a word marked and the task finished is there again when
// the task is opened the next time.
TEST_F(MediaJourney, AMarkerTextSavedAndReopenedShowsThePupilsWork)
{
    auto journey = OpenChapter(QStringLiteral("erlebnis-natur-5-6"), QStringLiteral("kapitel-4"));
    auto* web = FindComponent<folivo::WebViewController>(journey->Window()->contentItem());
    ASSERT_NE(web, nullptr);
    auto run = [&](const QString& script) { return RunScript(*journey, *web, script); };
    auto open = [&] {
        ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("content_erlebnis-natur-5-6-k4-1")));
        ASSERT_TRUE(journey->WaitUntil([&] { return web->View() != nullptr && web->View()->IsVisible(); }));
        ASSERT_TRUE(journey->WaitUntil(
            [&] { return run(QStringLiteral("document.querySelectorAll('.w').length")) == QStringLiteral("19"); }));
    };
    open();
    journey->Wait(0.5);
    journey->Screenshot(QStringLiteral("media-marker-text"));
    run(QStringLiteral("document.querySelectorAll('.w')[4].click(); 1"));
    run(QStringLiteral("document.getElementById('finish').click(); 1"));
    ASSERT_TRUE(journey->WaitUntil([&] { return journey->Find(QStringLiteral("webViewScreen")) == nullptr; }));
    journey->Wait(1.0);

    open();
    EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('.w.marked').length")), QStringLiteral("1"));
    EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('.w')[4].className")), QStringLiteral("w marked"));
    journey->PressBack();
    ASSERT_TRUE(journey->WaitUntil([&] { return journey->Find(QStringLiteral("webViewScreen")) == nullptr; }));
    journey->ExpectNoQmlWarnings();
}

// The shelf's GeoGebra task shows its help text from the header; the back key hides the text first and closes
// the task only the second time.
TEST_F(MediaJourney, AGeoGebraTaskShowsItsHelpAndBackHidesItFirst)
{
    auto journey = OpenChapter(QStringLiteral("erlebnis-natur-5-6"), QStringLiteral("kapitel-4"));
    auto* web = FindComponent<folivo::WebViewController>(journey->Window()->contentItem());
    ASSERT_NE(web, nullptr);
    auto run = [&](const QString& script) { return RunScript(*journey, *web, script); };
    auto overlayShown = [&] {
        return run(QStringLiteral("document.getElementById('overlay').hidden")) == QStringLiteral("false");
    };
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("content_erlebnis-natur-5-6-k4-2")));
    ASSERT_TRUE(journey->WaitUntil([&] { return web->View() != nullptr && web->View()->IsVisible(); }));
    ASSERT_TRUE(journey->WaitUntil(
        [&] { return run(QStringLiteral("app.help === null ? 'none' : 'set'")) == QStringLiteral("set"); }));
    EXPECT_FALSE(web->WebViewZoomEnabled());
    EXPECT_FALSE(overlayShown());

    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("webViewScreen/helpTextButton")));
    EXPECT_TRUE(journey->WaitUntil(overlayShown));
    EXPECT_TRUE(journey->WaitForVisible(QStringLiteral("webViewScreen/hideTextButton")));
    journey->Wait(0.3);
    journey->Screenshot(QStringLiteral("media-geogebra-help"));

    journey->PressBack();
    EXPECT_TRUE(journey->WaitUntil([&] { return !overlayShown(); }));
    EXPECT_TRUE(journey->WaitForVisible(QStringLiteral("webViewScreen/taskTextButton")));
    EXPECT_NE(journey->Find(QStringLiteral("webViewScreen")), nullptr);
    journey->PressBack();
    ASSERT_TRUE(journey->WaitUntil([&] { return journey->Find(QStringLiteral("webViewScreen")) == nullptr; }));
    journey->ExpectNoQmlWarnings();
}

// The shelf's photo series pages by swipes of the mouse as by a finger: each photo arrives with its caption,
// Ctrl and the wheel zoom the photo on screen, a zoomed photo pans before the next drag goes on to the next
// photo, the last photo is followed by the first, and back returns to the book.
TEST_F(MediaJourney, ThePhotoSeriesPagesZoomsAndPans)
{
    auto journey = OpenChapter(QStringLiteral("erlebnis-natur-5-6"), QStringLiteral("kapitel-1"));
    ASSERT_TRUE(journey->TapWhenSettled(QStringLiteral("content_erlebnis-natur-5-6-k1-1")));
    ASSERT_TRUE(journey->WaitForVisible(QStringLiteral("photoViewerScreen")));
    auto* viewer = FindComponent<folivo::PhotoViewerController>(journey->Window()->contentItem());
    ASSERT_NE(viewer, nullptr);
    folivo::PanelPhotoViewerController* panel = viewer->Panel();
    ASSERT_EQ(viewer->CurrentCellCount(), 3);
    auto shown = [&] { return panel->OnScreen()->Picture()->HasPicture() && !panel->OnScreen()->PhotoIsPreview(); };
    ASSERT_TRUE(journey->WaitUntil(shown));
    const QString firstCaption = viewer->PictureTitle();
    journey->Wait(0.5);
    journey->Screenshot(QStringLiteral("media-photos"));

    QQuickWindow* window = journey->Window();
    const QPoint middle(window->width() / 2, window->height() / 2);
    auto swipe = [&](int dx) {
        const QPoint from = middle + QPoint(dx < 0 ? 200 : -200, 0);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 8; ++i) {
            journey->Wait(1.0 / 60.0);
            QTest::mouseMove(window, from + QPoint(dx * i / 8, 0));
        }
        journey->Wait(1.0 / 60.0);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
        journey->Wait(0.6);
    };
    swipe(-400);
    ASSERT_TRUE(journey->WaitUntil([&] { return viewer->CurrentCellIndex() == 1 && shown(); }));
    EXPECT_NE(viewer->PictureTitle(), firstCaption);

    QWheelEvent wheel(middle, window->mapToGlobal(middle), QPoint(), QPoint(0, 480), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
    folivo::PinchZoomObject* zoom = panel->OnScreen()->Zoom();
    EXPECT_GT(zoom->Zoom(), 1.4);
    journey->Wait(0.3);
    journey->Screenshot(QStringLiteral("media-photos-zoomed"));
    swipe(-400);  // pans the zoomed photo to its edge
    EXPECT_EQ(viewer->CurrentCellIndex(), 1);
    swipe(-400);  // and on to the next photo
    ASSERT_TRUE(journey->WaitUntil([&] { return viewer->CurrentCellIndex() == 2 && shown(); }));
    EXPECT_DOUBLE_EQ(zoom->Zoom(), 1);
    swipe(-400);  // round to the first photo
    ASSERT_TRUE(journey->WaitUntil([&] { return viewer->CurrentCellIndex() == 0 && shown(); }));
    EXPECT_EQ(viewer->PictureTitle(), firstCaption);

    journey->PressBack();
    ASSERT_TRUE(journey->WaitUntil([&] { return journey->Find(QStringLiteral("photoViewerScreen")) == nullptr; }));
    EXPECT_FALSE(panel->OnScreen()->Picture()->HasPicture());
    journey->ExpectNoQmlWarnings();
}
