/*
 * Checks that the device id is 32 lowercase hex digits, survives reopening the same preference
 * file and differs with a fresh one. Each reading uses a new LinuxDevice, so the id cannot be
 * remembered in that object.
 */
#include "platform/device/linux/LinuxDevice.h"
#include "platform/prefs/PreferenceStore.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace folivo;

TEST(DeviceId, IsRandomPerInstallationAndKeptAcrossRuns)
{
    QTemporaryDir dir;
    const QString prefs = QDir(dir.path()).filePath(QStringLiteral("preferences.json"));
    PreferenceStore::Instance().Open(prefs);
    const QString first = LinuxDevice().UniqueId();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(LinuxDevice().UniqueId(), first);
    PreferenceStore::Instance().Open(prefs);  // the next start reads it back
    EXPECT_EQ(LinuxDevice().UniqueId(), first);

    QTemporaryDir other;  // another installation
    PreferenceStore::Instance().Open(QDir(other.path()).filePath(QStringLiteral("preferences.json")));
    EXPECT_NE(LinuxDevice().UniqueId(), first);
    // The store is shared by the whole process, so its keys are removed before another test uses
    // it.
    PreferenceStore::Instance().DeleteAll();
}
