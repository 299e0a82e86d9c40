/*
 * Checks that preferences survive being closed and opened again, and that a file which cannot be
 * used is moved aside instead of being lost. The store is one shared instance, so a new start of
 * the app is imitated by calling Open() again with the same path. Changes have to reach the disk
 * first, either by letting events run or by calling Save().
 */
#include "platform/prefs/PreferenceStore.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace folivo;

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads the same as an empty one, so callers that care have to check
// for its existence separately.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(PreferenceStore, KeepsEachTypeAcrossAStartAndLeavesOnlyItsFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("preferences.json"));
    PreferenceStore& prefs = PreferenceStore::Instance();
    prefs.Open(path);
    prefs.SetInt(QStringLiteral("count"), 7);
    prefs.SetFloat(QStringLiteral("volume"), 0.25);
    prefs.SetFloat(QStringLiteral("broken"), std::numeric_limits<double>::quiet_NaN());
    prefs.SetString(QStringLiteral("name"), QStringLiteral("Ä \"quoted\"\n"));
    test::ProcessEvents();  // a change is written soon after, without an explicit save

    prefs.Open(path);
    EXPECT_FALSE(prefs.WasDamaged());
    EXPECT_EQ(prefs.GetInt(QStringLiteral("count")), 7);
    EXPECT_DOUBLE_EQ(prefs.GetFloat(QStringLiteral("volume")), 0.25);
    // JSON has no NaN. The fallback of 9 tells the cases apart: a result of 0 means that the key
    // was stored as zero, not left out.
    EXPECT_DOUBLE_EQ(prefs.GetFloat(QStringLiteral("broken"), 9), 0.0);
    EXPECT_EQ(prefs.GetString(QStringLiteral("name")), QStringLiteral("Ä \"quoted\"\n"));
    // A key of another type answers the fallback.
    EXPECT_EQ(prefs.GetInt(QStringLiteral("name"), -1), -1);
    EXPECT_EQ(prefs.GetString(QStringLiteral("count"), QStringLiteral("none")), QStringLiteral("none"));
    // Hidden files are listed too, so that a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("preferences.json")});

    prefs.DeleteKey(QStringLiteral("count"));
    ASSERT_TRUE(prefs.Save());
    prefs.Open(path);
    EXPECT_FALSE(prefs.HasKey(QStringLiteral("count")));
    EXPECT_TRUE(prefs.HasKey(QStringLiteral("name")));
    // The store outlives this test, so it is given an empty path before the temporary directory is
    // removed.
    prefs.Open({});
}

TEST(PreferenceStore, ADamagedFileIsSetAsideEveryTimeAndTheStoreStartsEmpty)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("preferences.json"));
    PreferenceStore& prefs = PreferenceStore::Instance();
    // Several damaged starts within one second: each damaged file is kept, none overwrites another.
    const QByteArray damaged[] = {"{\"a\": 1, broken", "[1, 2]", "", "\"text\""};
    for (const QByteArray& bytes : damaged) {
        Write(path, bytes);
        // A new capture for each round, so that exactly one warning is expected per damaged file.
        test::LogCapture log;
        prefs.Open(path);
        EXPECT_TRUE(prefs.WasDamaged()) << bytes.constData();
        EXPECT_TRUE(prefs.Keys().isEmpty());
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1) << log.All().join('\n').toStdString();
    }
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("preferences.json.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), std::size(damaged)) << aside.join(' ').toStdString();
    QList<QByteArray> kept;
    for (const QString& name : aside) {
        kept << Read(QDir(dir.path()).filePath(name));
    }
    // The names of the set-aside files do not tell which input they hold, so the contents are
    // compared without regard to order.
    for (const QByteArray& bytes : damaged) {
        EXPECT_TRUE(kept.contains(bytes)) << bytes.constData();
    }

    // The app goes on with a fresh file.
    prefs.SetInt(QStringLiteral("x"), 1);
    ASSERT_TRUE(prefs.Save());
    prefs.Open(path);
    EXPECT_FALSE(prefs.WasDamaged());
    EXPECT_EQ(prefs.GetInt(QStringLiteral("x")), 1);
    prefs.Open({});
}
