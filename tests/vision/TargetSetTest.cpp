/*
 * Saves a small target set, damages its list or its data file in one chosen way at a time, and
 * checks that loading refuses it with a reason. The fixture writes a good pair of files for each
 * test and keeps their bytes in memory, so a test can restore one file before it harms the other.
 * That order matters: a refusal proves something only while the other file is intact. The last
 * test goes the other way and shows that very small sets still save and load.
 */
#include "VisionFixtures.h"

#include "platform/vision/TargetSet.h"
#include "platform/vision/TargetSetBuilder.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::vision;

namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed ASSERT leaves only this helper, not the test that called it. The file is closed on
    // return, so the bytes are on hand for the next load.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class TargetSetTest : public testing::Test {
protected:
    void SetUp() override
    {
        TargetSetBuilder builder;
        EXPECT_TRUE(builder.Add(QStringLiteral("p001"), test::Page(1)));
        EXPECT_TRUE(builder.Add(QStringLiteral("Seite ä"), test::Page(2)));
        QImage plain(600, 800, QImage::Format_RGB32);
        plain.fill(Qt::white);
        EXPECT_FALSE(builder.Add(QStringLiteral("blank"), plain));  // too plain, yet kept
        ASSERT_TRUE(builder.Save(_dir.path()));
        _xml = _dir.filePath(QStringLiteral("imageTargets.xml"));
        _dat = _dir.filePath(QStringLiteral("imageTargets.dat"));
        _goodXml = Read(_xml);
        _goodDat = Read(_dat);
    }

    // Expects the load to fail and hands back the reason. The check on the set sits here, so a
    // caller that looks only at the text still fails when a damaged set loads.
    QString Refusal()
    {
        QString error;
        const auto set = TargetSet::Load(_xml, &error);
        EXPECT_FALSE(set);
        return error;
    }

    QTemporaryDir _dir;
    QString _xml, _dat;
    QByteArray _goodXml, _goodDat;
};

TEST_F(TargetSetTest, LoadsWhatWasSavedWithNamesInOrder)
{
    QString error;
    const auto set = TargetSet::Load(_xml, &error);
    ASSERT_TRUE(set) << error.toStdString();
    // Names come back in the order they were added, with the umlaut intact and the blank picture
    // included.
    EXPECT_EQ(set->Names(), (QStringList{"p001", "Seite ä", "blank"}));
    EXPECT_EQ(TargetSet::DataPathFor(_xml), _dat);
}

TEST_F(TargetSetTest, RefusesMissingFiles)
{
    QFile::remove(_dat);
    EXPECT_FALSE(Refusal().isEmpty());
    // With the data back in place, the second refusal can come only from the missing list.
    Write(_dat, _goodDat);
    QFile::remove(_xml);
    EXPECT_FALSE(Refusal().isEmpty());
}

TEST_F(TargetSetTest, RefusesEveryCutOfTheData)
{
    // The sizes go around the 48 byte header: nothing, part of it, one byte short, exactly the
    // header, then cuts in the body. The saved data must be longer than 5000 bytes, since left()
    // returns the whole array when asked for more than there is.
    for (const qsizetype size : {qsizetype(0), qsizetype(7), qsizetype(47), qsizetype(48), qsizetype(5000),
                                 _goodDat.size() / 2, _goodDat.size() - 1}) {
        Write(_dat, _goodDat.left(size));
        EXPECT_FALSE(Refusal().isEmpty()) << size;
    }
    // Cut short and the list told to expect it: the checksum still refuses it.
    Write(_dat, _goodDat.left(_goodDat.size() - 100));
    // replace() edits in place, so it works on a copy and _goodXml stays whole. Data of 20000
    // bytes, say, would be listed as 19900.
    Write(_xml,
          QByteArray(_goodXml).replace(QByteArray::number(_goodDat.size()), QByteArray::number(_goodDat.size() - 100)));
    EXPECT_FALSE(Refusal().isEmpty());
}

TEST_F(TargetSetTest, RefusesAnotherVersion)
{
    // An older set's features cannot be matched against a frame's, and a newer one may mean anything.
    const QByteArray ours = "version=\"" + QByteArray::number(TargetSet::Version) + "\"";
    for (const int other : {TargetSet::Version - 1, TargetSet::Version + 1}) {
        // The quotes are part of the search text, so with Version 1 a version="1.0" elsewhere
        // would not match.
        Write(_xml, QByteArray(_goodXml).replace(ours, "version=\"" + QByteArray::number(other) + "\""));
        EXPECT_TRUE(Refusal().contains(QStringLiteral("version"))) << other;
        Write(_xml, _goodXml);
        QByteArray dat = _goodDat;
        dat[8] = char(other);  // the data's own version
        Write(_dat, dat);
        // The reason has to name the version, even though the changed byte could also be reported
        // as plain damage.
        EXPECT_TRUE(Refusal().contains(QStringLiteral("version"))) << other;
        Write(_dat, _goodDat);
    }
}

TEST_F(TargetSetTest, RefusesRandomAndDamagedBytes)
{
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator random(42);
    QByteArray noise(_goodDat.size(), Qt::Uninitialized);
    for (auto& b : noise) {
        b = char(random.bounded(256));
    }
    Write(_dat, noise);
    EXPECT_FALSE(Refusal().isEmpty());
    // The right header with a huge count in front of random bytes must not allocate for it.
    QByteArray lying = _goodDat.left(48) + noise.mid(48);
    // Header and tail add up to the original length, so the size in the list still fits and cannot
    // be the cause of the refusal.
    Write(_dat, lying);
    EXPECT_FALSE(Refusal().isEmpty());
    QByteArray flipped = _goodDat;
    // Flipping one bit is sure to change the byte, 0x00 to 0x40 or 0x41 to 0x01, and leaves the
    // length alone.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    Write(_dat, flipped);
    EXPECT_FALSE(Refusal().isEmpty());
    Write(_dat, _goodDat);
    Write(_xml, noise.left(3000));
    EXPECT_FALSE(Refusal().isEmpty());
    // The version is right here, so the refusal must come from the absurd size or the element that
    // is never closed.
    Write(_xml, "<ImageTargets version=\"" + QByteArray::number(TargetSet::Version) + "\" bytes=\"99999999999999\">");
    EXPECT_FALSE(Refusal().isEmpty());
}

}  // namespace

namespace {

TEST(TargetSetBuilderTest, SavesSetsTooSmallToFillTheIndex)
{
    // A few features only: most index cells get one feature or none, which k-means cannot split.
    QImage sparse(400, 500, QImage::Format_RGB32);
    sparse.fill(Qt::white);
    {
        // The inner block ends the painter before the image is used.
        QPainter p(&sparse);
        p.setBrush(Qt::black);
        p.drawRect(100, 100, 40, 40);
        p.drawEllipse(250, 300, 50, 30);
    }
    // The second round adds the same picture under another name, so its features are exact
    // duplicates.
    for (int pictures = 1; pictures <= 2; ++pictures) {
        QTemporaryDir dir;
        TargetSetBuilder builder;
        for (int i = 0; i < pictures; ++i) {
            builder.Add(QStringLiteral("t%1").arg(i), sparse);
        }
        QString error;
        ASSERT_TRUE(builder.Save(dir.path(), &error)) << error.toStdString();
        EXPECT_TRUE(TargetSet::Load(dir.filePath(QStringLiteral("imageTargets.xml")), &error)) << error.toStdString();
    }
}

}  // namespace
