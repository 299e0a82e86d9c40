/*
 * Runs the real audio player screen on a short spoken MP3 and checks playback, seeking, subtitles
 * and the way failures are reported. Before each test the fixture builds the QML scene, fills a
 * temporary chapter folder and looks up the player and the subtitle controller inside the scene. A
 * test opens a content made by Leaf() and then polls with WaitFor, because loading and playback go
 * on after Open has returned. What the player announces through its events is gathered in closed
 * and errors and read from there.
 */
#include "media/MediaFiles.h"
#include "media/SceneFixture.h"
#include "media/audio/AudioPlayer.h"
#include "media/player/MediaPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace folivo {
namespace {

using test::WaitFor;

// A data folder with one book whose chapter holds the spoken MP3 and its subtitles.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the chapter path is asked for, so that the copies below land in this test's
        // own temporary folder.
        MediaPaths::SetDataRoot(data.path());
        const QString chapter = MediaPaths::ChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1"));
        // QFile::copy creates no folders, so the chapter's path has to exist first.
        QDir().mkpath(chapter);
        ASSERT_TRUE(QFile::copy(test::MediaFile(QStringLiteral("leaf.mp3")), chapter + QStringLiteral("/leaf.mp3")));
        ASSERT_TRUE(QFile::copy(test::MediaFile(QStringLiteral("leaf.srt")), chapter + QStringLiteral("/leaf.srt")));
        // A scene without a root did not load. The fatal assertion in SetUp keeps the test body
        // from running on null pointers.
        ASSERT_TRUE(scene.Root()) << scene.Error().toStdString();
        player = scene.Find<AudioPlayer>();
        subtitles = scene.Find<SubtitleController>();
        ASSERT_TRUE(player && subtitles);
        player->CloseRequested.AddListener([this] { ++closed; });
        player->ErrorLoadingContent.AddListener([this](const QString& e) { errors << e; });
        player->Playback().SetMuted(true);
    }

    MediaContent Leaf(const QString& file = QStringLiteral("leaf.mp3"),
                      const QString& subs = QStringLiteral("leaf.srt")) const
    {
        MediaContent c;
        c.type = ContentType::Audio;
        c.title = QStringLiteral("The leaf");
        c.bookDirectory = QStringLiteral("bio");
        c.chapterFolder = QStringLiteral("ch1");
        c.contentFilename = file;
        c.subtitlesFilename = subs;
        return c;
    }

    QTemporaryDir data;
    test::SceneFixture scene{"import QtQuick\nimport Folivo.Media\nAudioPlayerScreen {}"};
    AudioPlayer* player = nullptr;
    SubtitleController* subtitles = nullptr;
    int closed = 0;
    QStringList errors;
};

TEST_F(AudioPlayerTest, PlaysSeeksAndTheSubtitleFollows)
{
    player->Open(Leaf());
    // Read without waiting: Open returns while the file is still loading, and the title is already
    // set.
    EXPECT_TRUE(player->IsLoading());
    EXPECT_EQ(player->Title(), QStringLiteral("The leaf"));
    ASSERT_TRUE(WaitFor([&] { return player->Playback().IsPlaying(); }));
    EXPECT_FALSE(player->IsLoading());
    EXPECT_TRUE(player->ControlsVisible());
    EXPECT_TRUE(subtitles->SubtitlesAllowed());
    ASSERT_TRUE(WaitFor([&] { return player->Controls()->SeekBarValue() > 0.02; }));
    EXPECT_TRUE(player->Controls()->ShowPauseButton());
    EXPECT_FALSE(player->Controls()->ShowPlayButton());
    EXPECT_EQ(player->Controls()->LabelRightText(), QStringLiteral("0:09"));
    EXPECT_TRUE(subtitles->Text().startsWith(QStringLiteral("The leaf turns")));

    // Dragging the seek bar moves the position with the finger, and the subtitles with it.
    player->OnProgressBarPressDown(0.4);
    EXPECT_FALSE(player->IsInPlayMode());
    player->OnProgressBarMoveByUser(0.42);
    // Still pressed here, so the new subtitle comes from the drag itself and not from playback
    // going on.
    ASSERT_TRUE(WaitFor([&] { return subtitles->Text().startsWith(QStringLiteral("Water rises")); }));
    player->OnProgressBarPressUp(0.42);
    // 0.42 of a clip of a little over nine seconds is about 3.8 s. The upper bound of 5.5 leaves
    // room for playback after the release.
    ASSERT_TRUE(WaitFor([&] { return player->Playback().Position() >= 3.7; }));
    EXPECT_LT(player->Playback().Position(), 5.5);
    EXPECT_TRUE(player->IsInPlayMode());

    // To the very end while playing: stopped at the start on release.
    player->OnProgressBarPressDown(1.0);
    player->OnProgressBarPressUp(1.0);
    ASSERT_TRUE(WaitFor([&] { return !player->Playback().IsPlaying(); }));
    EXPECT_DOUBLE_EQ(player->Controls()->SeekBarValue(), 0.0);
    ASSERT_TRUE(WaitFor([&] { return player->Controls()->ShowPlayButton(); }));

    player->Leave();
    EXPECT_EQ(player->Playback().CurrentState(), MediaPlayback::State::Empty);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(AudioPlayerTest, PlayAfterTheEndStartsAgain)
{
    player->Open(Leaf());
    ASSERT_TRUE(WaitFor([&] { return player->Playback().IsPlaying(); }));
    // Shortly before the end, so the clip runs out by itself within the wait.
    player->SetTime(8.7);
    ASSERT_TRUE(WaitFor([&] { return !player->IsInPlayMode(); }, 8000));
    EXPECT_TRUE(player->Controls()->ShowPlayButton());
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->Playback().IsPlaying() && player->Playback().Position() > 0.1; }));
    // A position below 3 s shows a fresh start, not a resume near 8.7 s.
    EXPECT_LT(player->Playback().Position(), 3.0);
}

TEST_F(AudioPlayerTest, MissingSubtitlesHideTheButton)
{
    player->Open(Leaf(QStringLiteral("leaf.mp3"), QStringLiteral("absent.srt")));
    // Settled by Open itself. The missing file costs only the subtitles: the audio still plays
    // below.
    EXPECT_FALSE(subtitles->SubtitlesAllowed());
    EXPECT_FALSE(scene.Find<QQuickItem>("subtitlesButton")->isVisible());
    ASSERT_TRUE(WaitFor([&] { return player->Playback().IsPlaying(); }));
    EXPECT_FALSE(subtitles->HasText());
}

// A file that cannot be played, or a name that leads out of the book, closes the screen with an error report.
TEST_F(AudioPlayerTest, BadContentClosesWithAnError)
{
    const QString chapter = MediaPaths::ChapterFolder(QStringLiteral("bio"), QStringLiteral("ch1"));
    ASSERT_TRUE(test::WriteAll(chapter + QStringLiteral("/empty.mp3"), QByteArray()));
    // A playable file outside the book, so its refusal comes from where it lies and not from its
    // data.
    ASSERT_TRUE(test::WriteAll(data.filePath(QStringLiteral("outside.mp3")),
                               test::ReadAll(test::MediaFile(QStringLiteral("leaf.mp3")))));
    for (const QString& name :
         {QStringLiteral("gone.mp3"), QStringLiteral("empty.mp3"), QStringLiteral("../../../../../../outside.mp3"),
          data.filePath(QStringLiteral("outside.mp3"))}) {
        SCOPED_TRACE(name.toStdString());
        // One player serves all the names. An error left from the round before would end the wait
        // at once.
        closed = 0;
        errors.clear();
        player->Open(Leaf(name));
        ASSERT_TRUE(WaitFor([&] { return !errors.isEmpty(); }));
        EXPECT_EQ(errors, QStringList{QStringLiteral("Content could not be loaded")});
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(player->IsLoading());
        EXPECT_FALSE(scene.Find<QQuickItem>("loadingWheel")->isVisible());
    }
}

}  // namespace
}  // namespace folivo
