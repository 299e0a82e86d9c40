/*
 * Runs ImageTracker end to end on picture files in place of a camera, covering start-up,
 * recognition, display and the refusal of bad input. The target set and the pictures are written
 * once for the suite and shared by the tests. Started brings a tracker to its running state, after
 * which a test switches parts off and watches status changes, counters or frames. Since results
 * arrive over time, the tests wait on a condition with a time limit before they compare.
 */
#include "VisionFixtures.h"

#include "support/TestSupport.h"

#include "platform/vision/FileSource.h"
#include "platform/vision/ImageTracker.h"
#include "platform/vision/TargetSetBuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVideoSink>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::vision;

namespace {

class TrackerTest : public testing::Test {
protected:
    // Page 1 is both a target and the subject of picture a, turned by 90 degrees; b is a plain
    // field with no target on it. The tests build on this pairing, so recognition events are
    // expected under the name page1.
    static void SetUpTestSuite()
    {
        _dir = new QTemporaryDir();
        TargetSetBuilder builder;
        for (int i = 0; i < 3; ++i) {
            builder.Add(QStringLiteral("page%1").arg(i), test::Page(i));
        }
        ASSERT_TRUE(builder.Save(_dir->filePath(QStringLiteral("set"))));
        test::SavePicture(test::Photograph(test::Page(1), 90, 0.1, 3u), _dir->filePath(QStringLiteral("seen")), "a");
        QImage blank(1280, 720, QImage::Format_RGB32);
        blank.fill(QColor(90, 70, 50));
        test::SavePicture(blank, _dir->filePath(QStringLiteral("seen")), "b");
    }
    static void TearDownTestSuite() { delete _dir; }

    static QString Xml() { return _dir->filePath(QStringLiteral("set/imageTargets.xml")); }

    // A tracker over `path`, started as the scan screen starts it, with the set loaded and active.
    std::unique_ptr<ImageTracker> Started(const QString& path, int pictureMs, int folderMs)
    {
        auto source = std::make_unique<FileSource>(path);
        source->SetInterval(pictureMs, folderMs);
        auto tracker = std::make_unique<ImageTracker>(std::move(source));
        // 1 stands for "no answer yet". The wait below ends once the callback writes another
        // value, so it works only while Init does not report 1 itself.
        int code = 1;
        tracker->AddInitCallback([&code](int c) { code = c; });
        tracker->Init();
        EXPECT_TRUE(test::WaitFor([&] { return code != 1; }));
        EXPECT_EQ(code, InitCode::Success);
        DataSet* set = tracker->CreateDataSet();
        EXPECT_TRUE(DataSet::Exists(Xml()));
        EXPECT_TRUE(set->Load(Xml()));
        EXPECT_TRUE(tracker->ActivateDataSet(set));
        EXPECT_TRUE(tracker->StartTracker());
        EXPECT_TRUE(tracker->StartCamera());
        return tracker;
    }

    static inline QTemporaryDir* _dir = nullptr;
};

TEST_F(TrackerTest, ReportsATargetFoundOnceAndAgainOnlyAfterItWasLost)
{
    // The folder shows the page, then the bare desk, in turn.
    auto tracker = Started(_dir->filePath(QStringLiteral("seen")), 20, 1000);
    tracker->SetFramesUntilLost(2);  // a slow, busy machine still recognises several frames a second
    QStringList events;
    for (const auto& t : tracker->ActiveDataSets().front()->Trackables()) {
        // The name is copied into the handler, while events is shared by reference, so the changes
        // of all trackables land in one list in the order they happen.
        t->AddStatusHandler([&events, name = t->Name()](TrackableStatus before, TrackableStatus now) {
            events << QStringLiteral("%1 %2>%3").arg(name).arg(int(before)).arg(int(now));
        });
    }
    ASSERT_TRUE(test::WaitFor([&] { return events.size() >= 3; }, 20000)) << events.join(", ").toStdString();
    // More changes may follow while the test runs on, so just the first three are compared. A page
    // that stays in view over several frames must add no entry, which is why the frame count below
    // has to exceed three.
    EXPECT_EQ(events.mid(0, 3), (QStringList{"page1 0>3", "page1 3>0", "page1 0>3"}));
    EXPECT_GT(tracker->RecognisedFrames(), 3);
    tracker->StopTracker();
    // Nothing waits between the call and this check, so StopTracker has to report the loss before
    // it returns.
    EXPECT_EQ(events.last(), QStringLiteral("page1 3>0"));
}

TEST_F(TrackerTest, StopsLookingWhenRecognitionOrTheSetIsSwitchedOff)
{
    auto tracker = Started(_dir->filePath(QStringLiteral("seen/a.png")), 20, 20);
    // Index 1 is page1, the second target added to the set and the one shown in a.png. The pointer
    // is still read after deactivation, but no longer once the set is destroyed.
    Trackable* page = tracker->Trackables()[1];
    ASSERT_TRUE(test::WaitFor([&] { return page->Status() == TrackableStatus::Tracked; }, 20000));
    tracker->SetRecognitionEnabled(false);
    EXPECT_EQ(page->Status(), TrackableStatus::NoPose);
    const int before = tracker->RecognisedFrames();
    // The condition is never true, so this lets the time limit run out and gives late frames the
    // chance to be counted.
    test::WaitFor([] { return false; }, 200);
    EXPECT_LE(tracker->RecognisedFrames(), before + 1);  // at most the frame already under way
    EXPECT_EQ(page->Status(), TrackableStatus::NoPose);
    tracker->SetRecognitionEnabled(true);
    ASSERT_TRUE(test::WaitFor([&] { return page->Status() == TrackableStatus::Tracked; }, 20000));
    DataSet* set = tracker->ActiveDataSets().front();
    EXPECT_TRUE(tracker->DeactivateDataSet(set));
    EXPECT_EQ(page->Status(), TrackableStatus::NoPose);
    EXPECT_TRUE(tracker->ActiveDataSets().empty());
    EXPECT_TRUE(tracker->DestroyDataSet(set));
    EXPECT_FALSE(tracker->DestroyDataSet(set));
    EXPECT_TRUE(tracker->DataSets().empty());
}

TEST_F(TrackerTest, ShowsFramesOnTheDisplayAndKeepsTheLastOneWhenItIsOff)
{
    auto tracker = Started(_dir->filePath(QStringLiteral("seen/b.png")), 20, 20);
    QVideoSink display;
    int shown = 0;
    QObject::connect(&display, &QVideoSink::videoFrameChanged, [&shown] { ++shown; });
    tracker->SetDisplaySink(&display);
    ASSERT_TRUE(test::WaitFor([&] { return shown >= 2; }));
    EXPECT_EQ(display.videoFrame().size(), QSize(1280, 720));
    tracker->SetDisplayEnabled(false);
    const int before = shown;
    test::WaitFor([] { return false; }, 150);
    EXPECT_EQ(shown, before);
    EXPECT_TRUE(display.videoFrame().isValid());
    tracker->StopCamera();
    EXPECT_FALSE(tracker->IsCameraActive());
}

TEST_F(TrackerTest, WithoutACameraTheStartUpFailsAndBadSetsAreRefused)
{
    const QString missing = _dir->filePath(QStringLiteral("no-such-file.png"));
    ImageTracker tracker(FrameSource::Create(missing));
    int code = 1;
    tracker.AddInitCallback([&code](int c) { code = c; });
    tracker.Init();
    ASSERT_TRUE(test::WaitFor([&] { return code != 1; }));
    EXPECT_EQ(code, InitCode::NoCamera);
    EXPECT_EQ(InitCodeName(code), QStringLiteral("NO_CAMERA"));
    EXPECT_FALSE(tracker.IsReady());
    EXPECT_FALSE(tracker.StartTracker());
    EXPECT_FALSE(tracker.StartCamera());
    EXPECT_FALSE(tracker.SetFocusMode(FocusMode::ContinuousAuto));

    DataSet* set = tracker.CreateDataSet();
    EXPECT_FALSE(DataSet::Exists(missing));
    // Capturing starts after Exists, so the single warning expected below has to come from the
    // failed load and the refused activation together.
    test::LogCapture log;
    EXPECT_FALSE(set->Load(missing));
    EXPECT_FALSE(set->IsLoaded());
    EXPECT_FALSE(tracker.ActivateDataSet(set));
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1);
}

TEST_F(TrackerTest, FileSourcesKnowWhatTheyShow)
{
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    struct Case {
        QString path;
        FileSource::Kind kind;
        bool available;
    };
    // clip.mp4 is never written, so its extension does not save it from being Missing. The last
    // folder holds nothing but an unreadable picture and still counts as available; the failure
    // shows up at Start.
    for (const Case& c : {Case{_dir->filePath(QStringLiteral("seen")), FileSource::Kind::Folder, true},
                          Case{_dir->filePath(QStringLiteral("seen/a.png")), FileSource::Kind::Picture, true},
                          Case{dir.filePath(QStringLiteral("clip.mp4")), FileSource::Kind::Missing, false},
                          Case{dir.path(), FileSource::Kind::Folder, true}}) {
        FileSource source(c.path);
        EXPECT_EQ(source.kind(), c.kind) << c.path.toStdString();
        EXPECT_EQ(source.IsAvailable(), c.available) << c.path.toStdString();
    }
    // A folder whose only picture cannot be read gives up and says so.
    FileSource broken(dir.path());
    broken.SetInterval(5, 5);
    QString reason;
    QObject::connect(&broken, &FrameSource::Failed, [&reason](const QString& r) { reason = r; });
    // Start answers true even though the source fails. The reason is checked without any wait, so
    // Failed has to be emitted during this very call.
    EXPECT_TRUE(broken.Start());
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(broken.IsActive());
}

}  // namespace
