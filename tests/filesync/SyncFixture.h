#pragma once

#include "ContentService.h"
#include "filesync/FileSyncer.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace folivo::test {

inline const QByteArray KEY = QByteArray::fromHex("00112233445566778899aabbccddeeff01234567");

// Waits (in real time, stepping the clock) for a task and answers its value, or throws its error.
template <typename T>
T Await(Task<T> task, int milliseconds = 20000)
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    bool done = false;
    auto run = [&]() -> Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                value.emplace(true);
            } else {
                value.emplace(co_await task);
            }
        } catch (const std::exception&) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = run();
    if (!WaitFor([&] { return done; }, milliseconds)) {
        throw std::runtime_error("the task did not end in time");
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*value);
    }
}

// The message of the error a task ends with, or empty when it succeeds.
template <typename T>
QString ErrorOf(Task<T> task)
{
    try {
        Await(std::move(task));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void WriteFile(const QString& path, const QByteArray& content);
QByteArray ReadFile(const QString& path);
void MakeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries);
// Every file below a folder, relative to it, sorted.
QStringList FilesBelow(const QString& dir);

// A served folder ("remote"), the service over it, and a syncer on a storage root of its own.
class SyncFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Remote(const QString& relative) const { return _remote.filePath(relative); }
    QString Storage() const { return _local.filePath(QStringLiteral("data")); }
    QString Local(const QString& relative) const { return Storage() + QStringLiteral("/files/") + relative; }
    QString Unzipped(const QString& relative) const { return Storage() + QStringLiteral("/unzippedFiles/") + relative; }
    std::unique_ptr<filesync::FileSyncer> MakeSyncer() const;
    void Sync(const QString& path = QStringLiteral("/"));
    QString SyncError(const QString& path = QStringLiteral("/"));
    // The requests the service saw, as "method path" lines.
    QStringList Seen() const;
    // The mirror matches the served folder: every file, every zip's list and contents; nothing half written.
    void ExpectMirrored(const QString& servicePath = QStringLiteral("/")) const;

    QTemporaryDir _remote;
    QTemporaryDir _local;
    std::unique_ptr<tools::ContentService> _service;
    std::unique_ptr<filesync::FileSyncer> _syncer;
};

}  // namespace folivo::test
