/*
 * Plays a real sample film in the full player screen and checks the controls, the subtitles,
 * seeking and failures. The fixture copies the film and its subtitles into a temporary data
 * folder, finds the player's parts in the scene and records errors and close requests. Playback
 * runs at its own pace, so the tests wait for conditions, and they advance the test clock where
 * only time has to pass.
 */
#include "media/MediaFiles.h"
#include "media/SceneFixture.h"
#include "media/player/HideShowHandlers.h"
#include "media/player/MediaPaths.h"
#include "media/video/VideoPlayerController.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace folivo {
namespace {

using test::WaitFor;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scene already exists at this point, since fixture members are built before SetUp
        // runs. The data root only has to be in place before Open, because the content names its
        // files by folder and filename alone.
        MediaPaths::SetDataRoot(data.path());
        const QString chapter = MediaPaths::UnzippedChapterFolder(QStringLiteral("bio"), QStringLiteral("ch2"));
        QDir().mkpath(chapter);
        ASSERT_TRUE(
            QFile::copy(test::MediaFile(QStringLiteral("growth.mp4")), chapter + QStringLiteral("/growth.mp4")));
        ASSERT_TRUE(
            QFile::copy(test::MediaFile(QStringLiteral("growth.json")), chapter + QStringLiteral("/growth.json")));
        // Find() dereferences the root item, so this check has to come before the lookups.
        ASSERT_TRUE(scene.Root()) << scene.Error().toStdString();
        player = scene.Find<VideoPlayerController>();
        handler = scene.Find<VideoPlayerUiHideShowHandler>();
        subtitles = scene.Find<VideoSubtitleController>();
        ASSERT_TRUE(player && handler && subtitles);
        player->ErrorLoadingContent.AddListener([this](const QString& e) { errors << e; });
        player->CloseRequested.AddListener([this] { ++closed; });
        player->Playback().SetMuted(true);
        content.type = ContentType::Video;
        content.title = QStringLiteral("Growth");
        content.bookDirectory = QStringLiteral("bio");
        content.chapterFolder = QStringLiteral("ch2");
        content.contentFilename = QStringLiteral("growth.mp4");
        content.subtitlesFilename = QStringLiteral("growth.json");
    }

    // Declared before the scene and so destroyed after it: the film's folder outlasts the player
    // that reads from it.
    QTemporaryDir data;
    test::SceneFixture scene{"import QtQuick\nimport Folivo.Media\nVideoPlayerScreen {}"};
    // These three point into the scene, which owns the objects; they are null until SetUp has
    // found them.
    VideoPlayerController* player = nullptr;
    VideoPlayerUiHideShowHandler* handler = nullptr;
    VideoSubtitleController* subtitles = nullptr;
    MediaContent content;
    QStringList errors;
    int closed = 0;
};

TEST_F(VideoPlayerTest, PlaysHidesControlsAndFinishesWithReplay)
{
    player->Open(content);
    ASSERT_TRUE(WaitFor([&] { return player->Playback().IsPlaying(); }));
    EXPECT_TRUE(player->PictureVisible());
    EXPECT_TRUE(handler->UiVisible());
    // This line comes from the copied subtitle file, so it shows both that the file was loaded and
    // that the film's time reaches the subtitles.
    ASSERT_TRUE(WaitFor([&] { return subtitles->Text() == QStringLiteral("Day one: a seed."); }));
    // Playing: the controls go after 4 s without interaction.
    ASSERT_TRUE(WaitFor([&] { return !handler->UiVisible(); }));
    handler->OnInteractionStart();
    handler->OnInteractionEnd();
    EXPECT_TRUE(handler->UiVisible());

    // Pausing keeps them up, however long.
    player->Pause();
    // Six seconds exceed the four after which the controls would go during play.
    test::Clock().Advance(6.0);
    EXPECT_TRUE(handler->UiVisible());

    // Seek near the end and play on: the finished look with the replay button.
    player->OnProgressBarPressDown(0.9);
    player->OnProgressBarPressUp(0.9);
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->IsFinished(); }, 10000));
    EXPECT_TRUE(player->Controls()->ShowReplayButton());
    EXPECT_TRUE(handler->UiVisible());
    // Dragging below the end turns the finished look into the paused one.
    player->OnProgressBarPressDown(0.5);
    EXPECT_FALSE(player->Controls()->ShowReplayButton());
    player->OnProgressBarPressUp(0.5);
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->Playback().IsPlaying(); }));
    // A film restarted from the beginning would be near 0 here, so this shows that play went on
    // from where the drag ended.
    EXPECT_GT(player->Playback().Position(), 2.5);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(VideoPlayerTest, SeekToTheEndStopsWithControlsUp)
{
    player->Open(content);
    ASSERT_TRUE(WaitFor([&] { return player->Playback().IsPlaying(); }));
    player->OnProgressBarPressDown(1.0);
    player->OnProgressBarPressUp(1.0);
    test::Clock().Advance(0.2);
    EXPECT_FALSE(player->Playback().IsPlaying());
    // Seeking to 1.0 is not the same as playing to the end: the player stops there with the play
    // button, not the replay button, and does not count as finished.
    EXPECT_FALSE(player->IsFinished());
    EXPECT_TRUE(player->Controls()->ShowPlayButton());
    EXPECT_TRUE(handler->UiVisible());
}

TEST_F(VideoPlayerTest, CutVideoClosesWithAnError)
{
    const QString chapter = MediaPaths::UnzippedChapterFolder(QStringLiteral("bio"), QStringLiteral("ch2"));
    const QByteArray video = test::ReadAll(test::MediaFile(QStringLiteral("growth.mp4")));
    // Half the bytes of the real film make a file that exists but cannot be played in full, so the
    // error does not come from a missing path.
    ASSERT_TRUE(test::WriteAll(chapter + QStringLiteral("/cut.mp4"), video.left(video.size() / 2)));
    content.contentFilename = QStringLiteral("cut.mp4");
    player->Open(content);
    ASSERT_TRUE(WaitFor([&] { return !errors.isEmpty(); }, 20000));
    // Exactly one close request is expected, however many errors were reported.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(player->IsLoading());
}

// Under a display: the frame is on screen, not only decoded.
TEST_F(VideoPlayerTest, FrameIsOnScreen)
{
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        GTEST_SKIP() << "video output needs a display";
    }
    player->Open(content);
    ASSERT_TRUE(WaitFor([&] { return player->Playback().IsPlaying() && player->Playback().Position() > 0.5; }));
    test::ProcessEvents();
    const QImage shot = scene.Window().grabWindow();
    ASSERT_FALSE(shot.isNull());
    // The test picture is colourful; an empty output is black.
    int coloured = 0;
    // Only the middle third of the height is sampled, one pixel in seven each way. For a 412 by
    // 915 image that is 59 columns by 44 rows, or 2596 samples, of which more than 50 must be
    // coloured.
    for (int y = shot.height() / 3; y < 2 * shot.height() / 3; y += 7) {
        for (int x = 0; x < shot.width(); x += 7) {
            const QColor c = shot.pixelColor(x, y);
            // Saturation and value both run from 0 to 255. Grey and white have no saturation and
            // black has no value, so white controls on a black screen do not count as picture.
            coloured += c.saturation() > 80 && c.value() > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 50);
}

}  // namespace
}  // namespace folivo
