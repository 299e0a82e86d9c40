#pragma once

#include "ContentService.h"
#include "journeys/Journey.h"
#include "library/model/AppState.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace folivo::test {

// A copy of the sample shelf served on loopback, so that a journey may change what is served, and the settings
// file that points the app at it.
class ServedShelfCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        ASSERT_TRUE(CopySampleShelf(Served()));
        service = std::make_unique<tools::ContentService>(Served().toStdString(), ShelfKey().toStdString());
        ASSERT_GT(service->Start(), 0);
        QFile file(Settings());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ServiceSettings(service->Endpoint()));
    }
    void TearDown() override
    {
        service->Stop();
        library::AppState::Reset();
    }
    QString Served() const { return _dir.filePath(QStringLiteral("served")); }
    QString Settings() const { return _dir.filePath(QStringLiteral("settings.json")); }
    QString Data() const { return _dir.filePath(QStringLiteral("data")); }
    QString Local(const QString& path) const { return Data() + QStringLiteral("/data/files/") + path; }

    // The app on the served shelf, started.
    std::unique_ptr<Journey> StartApp(QSize window) const
    {
        auto journey = std::make_unique<Journey>(window, Data());
        journey->Configure().settingsFile = Settings();
        EXPECT_TRUE(journey->Start());
        return journey;
    }

    std::unique_ptr<tools::ContentService> service;

private:
    QTemporaryDir _dir;
};

}  // namespace folivo::test
