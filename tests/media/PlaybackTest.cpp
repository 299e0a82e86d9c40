/*
 * Plays short audio and video files, and damaged ones, through MediaPlayback and checks its
 * events, position and state. The fixture's listeners record events in one Outcome, and they are
 * attached before Open so that none is missed. Tests then poll with WaitFor, since opening,
 * seeking and pausing take effect some time after the call. The damaged files each get a player of
 * their own instead of the fixture's.
 */
#include "media/MediaFiles.h"
#include "platform/media/MediaPlayback.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QVideoSink>

#include <gtest/gtest.h>

namespace folivo {
namespace {

using test::MediaFile;
using test::WaitFor;

// What the events have reported so far. Nothing resets it, so it serves one opened file per test;
// an empty failed text means no failure.
struct Outcome {
    bool prepared = false;
    bool finished = false;
    QString failed;
};

class Playback : public ::testing::Test {
protected:
    void Listen()
    {
        playback.Prepared.AddListener([this] { outcome.prepared = true; });
        playback.Failed.AddListener([this](const QString& e) { outcome.failed = e; });
        playback.Finished.AddListener([this] { outcome.finished = true; });
    }
    // True on either result of opening, so a failure ends the wait early and the next assertion
    // can print its text.
    bool Settled() { return outcome.prepared || !outcome.failed.isEmpty(); }

    MediaPlayback playback;
    Outcome outcome;
};

TEST_F(Playback, AudioPlaysAdvancesAndSeeks)
{
    Listen();
    playback.SetMuted(true);
    playback.Open(QStringLiteral("file://") + MediaFile(QStringLiteral("leaf.mp3")));
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    ASSERT_TRUE(outcome.prepared) << outcome.failed.toStdString();
    EXPECT_NEAR(playback.Duration(), 9.0, 0.3);
    EXPECT_FALSE(playback.HasVideo());

    playback.Play();
    ASSERT_TRUE(WaitFor([&] { return playback.Position() > 0.4; }));
    EXPECT_TRUE(playback.IsPlaying());

    playback.SetPosition(6.0);
    ASSERT_TRUE(WaitFor([&] { return playback.Position() >= 6.0; }));
    // The position runs on while the test waits, so 1.5 s of slack is left; a seek that overshot
    // towards the end would still show.
    EXPECT_LT(playback.Position(), 7.5);

    playback.Pause();
    ASSERT_TRUE(WaitFor([&] { return !playback.IsPlaying(); }));
    // Seeking while paused to 8.6 of about 9 s leaves some 0.4 s to play, so the end comes soon.
    playback.SetPosition(8.6);
    playback.Play();
    ASSERT_TRUE(WaitFor([&] { return outcome.finished; }));
    EXPECT_TRUE(outcome.failed.isEmpty()) << outcome.failed.toStdString();
}

TEST_F(Playback, VideoShowsFramesOfItsSize)
{
    Listen();
    QVideoSink sink;
    int frames = 0;
    playback.SetVideoOutput(&sink);
    playback.FrameArrived.AddListener([&] { ++frames; });
    playback.SetMuted(true);
    playback.Open(MediaFile(QStringLiteral("growth.mp4")));
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    ASSERT_TRUE(outcome.prepared) << outcome.failed.toStdString();
    EXPECT_TRUE(playback.HasVideo());
    EXPECT_NEAR(playback.Duration(), 6.0, 0.2);
    EXPECT_NEAR(playback.FrameRate(), 25.0, 0.01);
    // 6 s at 25 frames a second make 150; the slack of 5 frames equals the 0.2 s allowed for the
    // duration.
    EXPECT_NEAR(static_cast<double>(playback.FrameCount()), 150.0, 5.0);
    playback.Play();
    ASSERT_TRUE(WaitFor([&] { return frames >= 5 && playback.Position() > 0.3; }));
    EXPECT_EQ(playback.VideoSize(), QSize(320, 180));
    EXPECT_GT(playback.FrameIndex(), 0);
}

// Every kind of bad file ends in a failure, and never in a wait that stays.
TEST_F(Playback, BadFilesFail)
{
    QTemporaryDir dir;
    const QByteArray mp3 = test::ReadAll(MediaFile(QStringLiteral("leaf.mp3")));
    const QByteArray mp4 = test::ReadAll(MediaFile(QStringLiteral("growth.mp4")));
    ASSERT_FALSE(mp3.isEmpty());
    // One bad file: with play unset it must fail on opening alone, with play set it is started
    // once prepared.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool play;  // a cut file opens, and fails when it ends early
    };
    // Repeatable noise with values from 0 to 250: the first bytes are 0, 138 and 25.
    QByteArray noise(40000, '\0');
    for (int i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<char>((i * 7919) % 251);
    }
    const Case cases[] = {
        {"missing", {}, false},
        {"empty.mp3", QByteArray(), false},
        {"noise.mp3", noise, false},
        {"cut.mp4", mp4.left(mp4.size() / 3), true},
        // A plain MP3 cut between its frames is a shorter MP3; cut inside its first frame it holds nothing.
        {"cut.mp3", mp3.left(300), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MediaPlayback p;
        p.SetMuted(true);
        bool prepared = false;
        QString failed;
        p.Prepared.AddListener([&] {
            // Noted for the message below, which then tells a failure to open from one while
            // playing.
            prepared = true;
            if (c.play) {
                p.SetMuted(true);
                p.Play();
            }
        });
        p.Failed.AddListener([&](const QString& e) { failed = e; });
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // Writing even no bytes would create the file, and that is the separate empty.mp3 case.
        if (QString::fromLatin1(c.name) != QStringLiteral("missing")) {
            ASSERT_TRUE(test::WriteAll(path, c.bytes));
        }
        p.Open(path);
        EXPECT_TRUE(WaitFor([&] { return !failed.isEmpty(); }, 15000)) << "prepared: " << prepared;
        EXPECT_EQ(p.CurrentState(), MediaPlayback::State::Failed);
    }
}

TEST_F(Playback, UnloadEndsQuietly)
{
    Listen();
    playback.Open(MediaFile(QStringLiteral("leaf.mp3")));
    // Unloads before the test has waited for anything, while the opening is still under way.
    playback.Unload();
    test::ProcessEvents();
    // The condition is never true, so this simply gives late events 300 ms to show up; its result
    // is ignored on purpose.
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(outcome.prepared);
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(playback.CurrentState(), MediaPlayback::State::Empty);
}

}  // namespace
}  // namespace folivo
