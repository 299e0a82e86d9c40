/*
 * Runs the two command line programs as a user would: make-targets turns a folder of pictures into
 * a set, and scan-bench then reads that set and names photographed frames. The test checks exit
 * codes, warnings and the tab-separated output, so a change to any of these texts has to be made
 * here too. Without FOLIVO_BIN, the folder of the built programs, nothing here is compiled.
 */
#include "VisionFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef FOLIVO_BIN

namespace {

struct Outcome {
    int code = -1;
    QString out, err;
};

Outcome Call(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The macro is joined to "/" by the preprocessor, so it must be defined as a string literal.
    process.start(QStringLiteral(FOLIVO_BIN "/") + program, arguments);
    // Waits up to two minutes, given in milliseconds.
    process.waitForFinished(120000);
    return Outcome{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                   QString::fromUtf8(process.readAllStandardError())};
}

TEST(ToolsTest, MakeTargetsAndScanBenchSpeakTheirCommandLines)
{
    QTemporaryDir dir;
    const QString pictures = dir.filePath(QStringLiteral("pictures"));
    folivo::test::SavePicture(folivo::test::Page(3), pictures, QStringLiteral("p0003"));
    folivo::test::SavePicture(folivo::test::Page(4), pictures, QStringLiteral("p0004"));
    QImage plain(500, 700, QImage::Format_RGB32);
    plain.fill(Qt::white);
    folivo::test::SavePicture(plain, pictures, QStringLiteral("blank.page"));
    // A second picture of the name p0004: left out with a warning, so that the set's names stay unique.
    ASSERT_TRUE(folivo::test::Page(9).save(QDir(pictures).filePath(QStringLiteral("p0004.ppm"))));
    const QString out = dir.filePath(QStringLiteral("set"));

    const Outcome made = Call(QStringLiteral("make-targets"), {pictures, out});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    // The total is 3, for p0003, p0004 and the blank page; the second p0004 is not counted. A
    // plain picture earns a warning but leaves the exit code at 0.
    EXPECT_TRUE(made.out.contains(QStringLiteral("features 3/3")));
    EXPECT_TRUE(made.err.contains(QStringLiteral("blank.page.png is too plain"))) << made.err.toStdString();
    EXPECT_TRUE(made.err.contains(QStringLiteral("p0004.ppm is left out"))) << made.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("imageTargets.xml"))));
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("imageTargets.dat"))));

    const QString frames = dir.filePath(QStringLiteral("frames"));
    folivo::test::SavePicture(folivo::test::Photograph(folivo::test::Page(4), 85, 0.1, 9u), frames, "seen");
    // Page 9 is the picture that was left out above, so a dash here also shows that it did not
    // slip into the set under the name p0004.
    folivo::test::SavePicture(folivo::test::Photograph(folivo::test::Page(9), 85, 0.1, 9u), frames, "strange");
    const Outcome bench = Call(QStringLiteral("scan-bench"), {QDir(out).filePath(QStringLiteral("imageTargets.xml")),
                                                              QDir(frames).filePath(QStringLiteral("seen.png")),
                                                              QDir(frames).filePath(QStringLiteral("strange.png"))});
    ASSERT_EQ(bench.code, 0) << bench.err.toStdString();
    // Without trimmed() the closing newline would make split() return a third, empty line.
    const QStringList lines = bench.out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << bench.out.toStdString();
    const QStringList seen = lines[0].split(QLatin1Char('\t')), strange = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(seen.size(), 3);
    ASSERT_EQ(strange.size(), 3);
    EXPECT_TRUE(seen[0].endsWith(QStringLiteral("seen.png")));
    EXPECT_EQ(seen[1], QStringLiteral("p0004"));
    EXPECT_EQ(strange[1], QStringLiteral("-"));
    bool number = false;
    // Only the form of the third field is checked, as its value may differ from run to run.
    seen[2].toDouble(&number);
    EXPECT_TRUE(number);

    // A set that is not there is an error, not a crash.
    EXPECT_EQ(Call(QStringLiteral("scan-bench"), {dir.filePath(QStringLiteral("none.xml")), "x.png"}).code, 1);
    // A missing picture folder ends make-targets with 2, while a missing set ends scan-bench with
    // 1.
    EXPECT_EQ(Call(QStringLiteral("make-targets"), {dir.filePath(QStringLiteral("missing")), out}).code, 2);
}

}  // namespace

#endif
