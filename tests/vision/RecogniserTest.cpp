/*
 * Runs the recogniser end to end against one target set that is built, saved to disk and loaded
 * back a single time for the whole suite. The tests draw pages or covers, distort them into
 * synthetic photographs or make up degenerate frames, and compare the name that comes back. No
 * answer is turned into a dash, so matches and rejections are both plain string comparisons. What
 * the shared set holds decides which answers are right, so a picture added to it can change what
 * other tests must expect.
 */
#include "VisionFixtures.h"

#include "platform/vision/Recogniser.h"
#include "platform/vision/TargetSet.h"
#include "platform/vision/TargetSetBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::vision;

namespace {

class RecogniserTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        _folder = new QTemporaryDir();
        TargetSetBuilder builder;
        for (int i = 0; i < 6; ++i) {
            builder.Add(QStringLiteral("page%1").arg(i), test::Page(i));
        }
        // The index counts from 0 and the volumes from 1: v = 2 adds cover3 in colours[2], the
        // same red as cover1.
        const QColor colours[] = {QColor(200, 40, 40), QColor(40, 90, 190), QColor(200, 40, 40)};
        for (int v = 0; v < 3; ++v) {
            builder.Add(QStringLiteral("cover%1").arg(v + 1), test::Cover(v + 1, colours[v]));
        }
        // Differs from volume 3 only where the 8 closes its loops.
        builder.Add(QStringLiteral("cover8"), test::Cover(8, colours[0]));
        QString error;
        ASSERT_TRUE(builder.Save(_folder->path(), &error)) << error.toStdString();
        _set = TargetSet::Load(_folder->filePath(QStringLiteral("imageTargets.xml")), &error);
        ASSERT_TRUE(_set) << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        // The set is let go before its folder, whose destructor removes the files from disk.
        // Resetting a pointer that setup never filled does nothing.
        _set.reset();
        delete _folder;
    }

    static QString Seen(const QImage& frame)
    {
        // A fresh recogniser for each frame keeps one answer from leaning on the frame before it.
        Recogniser recogniser(_set);
        const auto found = recogniser.Recognise(frame);
        return found ? found->name : QStringLiteral("-");
    }

    // googletest makes a new fixture object for each test, so what the suite shares has to be
    // static.
    static inline QTemporaryDir* _folder = nullptr;
    static inline std::shared_ptr<const TargetSet> _set;
};

TEST_F(RecogniserTest, FindsPagesTurnedAndTilted)
{
    struct Case {
        int page;
        double angle;
        double tilt;
    };
    for (const Case c : {Case{0, 90, 0.0}, Case{3, 80, 0.2}, Case{5, 260, 0.1}, Case{2, 135, 0.25}}) {
        EXPECT_EQ(Seen(test::Photograph(test::Page(c.page), c.angle, c.tilt, 11u + unsigned(c.page))),
                  QStringLiteral("page%1").arg(c.page))
            << "page " << c.page << " at " << c.angle;
    }
}

TEST_F(RecogniserTest, AStrangePageOfTheSameBookIsNotAnswered)
{
    // The set holds pages 0 to 5 only, so a name given for pages 20 to 23 would be a false match.
    for (int page = 20; page < 24; ++page) {
        EXPECT_EQ(Seen(test::Photograph(test::Page(page), 90, 0.1, unsigned(page))), QStringLiteral("-")) << page;
    }
}

TEST_F(RecogniserTest, CoversOfOneSeriesAreNeverTakenForAnotherVolume)
{
    // Volumes 1 and 3 share even their colour; 2 differs in colour and numeral. Clear frames give the right
    // volume; steep ones may give none, but never another volume.
    const QColor colours[] = {QColor(200, 40, 40), QColor(40, 90, 190), QColor(200, 40, 40)};
    for (int v = 1; v <= 3; ++v) {
        const QString volume = QStringLiteral("cover%1").arg(v);
        for (const double angle : {85.0, 95.0}) {
            EXPECT_EQ(Seen(test::Photograph(test::Cover(v, colours[v - 1]), angle, 0.1, unsigned(v * 7))), volume)
                << "volume " << v << " at " << angle;
        }
        // Further from 90 and with tilt 0.3 instead of 0.1, a dash is accepted too; cover3 for
        // volume 1 would still fail.
        for (const double angle : {60.0, 125.0}) {
            const QString seen = Seen(test::Photograph(test::Cover(v, colours[v - 1]), angle, 0.3, unsigned(v * 11)));
            EXPECT_TRUE(seen == volume || seen == QStringLiteral("-"))
                << "volume " << v << " at " << angle << " seen as " << seen.toStdString();
        }
    }
    // A volume the set lacks, in a known colour, is no answer at all.
    EXPECT_EQ(Seen(test::Photograph(test::Cover(4, colours[0]), 90, 0.1, 5u)), QStringLiteral("-"));
    // The reverse case: numeral 1 is in the set, but not in this green.
    EXPECT_EQ(Seen(test::Photograph(test::Cover(1, QColor(40, 160, 60)), 90, 0.1, 5u)), QStringLiteral("-"));
}

TEST_F(RecogniserTest, CoversOfOneColourAreToldApartByTheirNumeralAlone)
{
    const QColor red(200, 40, 40);
    for (const int v : {1, 3, 8}) {
        for (const double angle : {86.0, 93.0}) {
            EXPECT_EQ(Seen(test::Photograph(test::Cover(v, red), angle, 0.1, unsigned(v * 13))),
                      QStringLiteral("cover%1").arg(v))
                << "volume " << v << " at " << angle;
        }
    }
    // Volumes the set lacks, with numerals that share strokes with those it holds.
    for (const int v : {5, 6, 9}) {
        EXPECT_EQ(Seen(test::Photograph(test::Cover(v, red), 90, 0.1, unsigned(v))), QStringLiteral("-")) << v;
    }
}

TEST_F(RecogniserTest, FramesWithNothingToSeeDoNoHarm)
{
    QImage black(1280, 720, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage white(720, 1280, QImage::Format_Grayscale8);
    white.fill(255);
    QImage tiny(3, 2, QImage::Format_RGB32);
    tiny.fill(Qt::gray);
    // The shapes cover wide, tall, 3 by 2, null with no size at all, and a strip one pixel wide.
    for (const QImage& frame : {black, white, tiny, QImage(), QImage(1, 4000, QImage::Format_RGB32)}) {
        EXPECT_EQ(Seen(frame), QStringLiteral("-"));
    }
}

}  // namespace
