#pragma once

#include "platform/prefs/PreferenceStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each test starts with an empty preference store of its own.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        folivo::PreferenceStore::Instance().Open(PrefsPath());
    }
    void TearDown() override { folivo::PreferenceStore::Instance().DeleteAll(); }
    QString PrefsPath() const { return QDir(_dir.path()).filePath(QStringLiteral("preferences.json")); }
    // What the store holds on disk, read by a fresh open as at the next start.
    void Reopen() { folivo::PreferenceStore::Instance().Open(PrefsPath()); }
    folivo::PreferenceStore& Prefs() { return folivo::PreferenceStore::Instance(); }

    QTemporaryDir _dir;
};
