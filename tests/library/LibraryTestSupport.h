/*
 * Shared helpers for the library tests: readable printing of Qt texts, access to fixture files,
 * and a base class that points data folder and preferences at a temporary folder.
 */
#pragma once

#include "frame/settings/IOConfig.h"
#include "library/model/MirrorFiles.h"
#include "platform/prefs/PreferenceStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable failures for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace folivo::test {

// A missing file fails the test but does not stop it; the caller goes on with an empty text.
inline QString Fixture(const QString& name)
{
    QFile file(QStringLiteral(LIBRARY_FIXTURES) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name.toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Returns void because ASSERT_TRUE needs that. A failure leaves only this function, not the
// calling test.
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A data folder and a preference file of the test's own, both gone afterwards.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        IOConfig::SetPersistentDataPath(_dir.path());
        PreferenceStore::Instance().Open(_dir.filePath(QStringLiteral("prefs.json")));
        PreferenceStore::Instance().DeleteAll();
    }
    // The store is a single instance that outlives the test, so its entries are cleared for the
    // next one.
    void TearDown() override { PreferenceStore::Instance().DeleteAll(); }
    QString Root() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
};

}  // namespace folivo::test
