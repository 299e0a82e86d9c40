/*
 * Builds a working library for each test: the sample shelf is copied to a temporary folder and
 * served on loopback, the deployment settings point to it, and the files controller is created
 * under a root item that the scene runtime adopts. RunTask turns a coroutine into a blocking call
 * that hands back its exception, and ErrorText turns that into text, so tests compare with "" for
 * success. SyncCatalogue has to run before Book, which reads the catalogue from the local files.
 * Device, settings, container and AppState are shared by the whole process, so a derived fixture
 * must call the base SetUp and TearDown.
 */
#pragma once

#include "ContentService.h"
#include "LibraryTestSupport.h"
#include "frame/ioc/Container.h"
#include "frame/settings/DeploymentSettings.h"
#include "frame/settings/IOConfig.h"
#include "library/files/FilesController.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/device/FakeDevice.h"
#include "platform/scene/Component.h"
#include "support/OverlayServices.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <memory>

namespace folivo::test {

using namespace folivo::library;

// Service and client have to share this key: the service takes the 20 raw bytes, the settings take
// the same bytes as 40 hex digits.
inline const QByteArray kServiceKey = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f00a1b2c3d");

// Pass from without a trailing slash: with "/s" and "/t", the file "/s/a/b.txt" leaves "/a/b.txt"
// and lands in "/t/a/b.txt", while "/s/" would lose the separator. Empty folders are not copied,
// and QFile::copy does not replace a file that already exists.
inline void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

// Runs a task to its end on the real loop and the stepped clock; the error, if any, is returned.
template <typename T>
std::exception_ptr RunTask(Task<T> task, int milliseconds = 30000)
{
    std::exception_ptr error;
    bool done = false;
    // Catches whatever the task throws, so done is set on failure too and the wait below ends at
    // once instead of running into its limit.
    auto wrap = [&]() -> Task<> {
        try {
            co_await task;
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = wrap();
    // On a timeout the returned error is null and looks like success to the caller, but this check
    // has already failed the test. ASSERT_TRUE cannot be used in a function that returns a value.
    EXPECT_TRUE(WaitFor([&] { return done; }, milliseconds)) << "the task did not end";
    return error;
}

// No error gives an empty text, and an exception not derived from std::exception gives "?", so it
// cannot be mistaken for success.
inline QString ErrorText(const std::exception_ptr& error)
{
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

// A copy of the sample shelf served on loopback, a fake device, and the one files controller against them.
class EngineTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(_served.isValid());
        CopyTree(QStringLiteral(SAMPLE_SHELF), Served());
        service = std::make_unique<tools::ContentService>(Served().toStdString(), kServiceKey.toStdString());
        ASSERT_GT(service->Start(), 0);
        DeploymentSettings settings;
        settings.live.endpoint = QString::fromStdString(service->Endpoint());
        settings.live.apiKey = QString::fromLatin1(kServiceKey.toHex());
        DeploymentSettings::SetCurrent(settings);
        Device::SetCurrent(&device);
        // Cleared before the overlays and the controller are made, so that they do not meet
        // registrations of an earlier test.
        Container::Reset();
        overlays = std::make_unique<OverlayServices>();
        AppState::Reset();
        // Comes last because the controller sets up its syncer from the current settings, which
        // must name the running service by then.
        CreateFilesController();
    }
    void TearDown() override
    {
        while (LibraryFeedback::CloseCurrentPopUp()) {
        }
        // AppState's list holds plain pointers, so the view models are deleted before the reset,
        // and while the controller still exists.
        for (PublicationViewModel* book : AppState::PublicationViewModels()) {
            delete book;
        }
        AppState::Reset();
        root.reset();
        ProcessEvents();
        service->Stop();
        // The device is a member of this fixture, so the global pointer to it must not outlive the
        // test.
        Device::SetCurrent(nullptr);
        DeploymentSettings::SetCurrent(DeploymentSettings());
        Container::Reset();
        overlays.reset();
        LibraryTest::TearDown();
    }

    // The root item owns the controller, so files dangles once root is reset. To create a second
    // controller within a test, reset root first: while the old one lives, a new one gives way to
    // it and the check below fails.
    void CreateFilesController()
    {
        root = std::make_unique<QQuickItem>();
        files = new FilesController(root.get());
        SceneRuntime::Instance().Adopt(root.get());
        ASSERT_EQ(FilesController::Instance(), files);
    }
    QString Served() const { return _served.path(); }

    // The catalogue and one book's description, as the catalogue update brings them.
    void SyncCatalogue()
    {
        // Syncs each path directly, past the controller's own catalogue update, and stops at the
        // first one that fails.
        for (const QString& path : FilesController::CoverUpdatePaths()) {
            ASSERT_EQ(ErrorText(RunTask(files->FileSyncer()->SynchronizeAsync(path))), "") << path.toStdString();
        }
    }
    // Each call makes a new view model and adds it to AppState, which keeps it until TearDown. An
    // unreadable catalogue or an unknown directory fails the test and returns null.
    PublicationViewModel* Book(const QString& directory)
    {
        const BooksMetaDataPtr meta = ReadCatalogueFile(IOConfig::BOOKS_META_DATA_FILE());
        for (const PublicationPtr& p : meta ? meta->publications : QList<PublicationPtr>()) {
            if (p && p->directory == directory) {
                auto* book = PublicationViewModel::CreateFromPublication(p);
                AppState::PublicationViewModels().append(book);
                book->CreateChapters(true);
                return book;
            }
        }
        ADD_FAILURE() << "no book " << directory.toStdString();
        return nullptr;
    }
    bool QueueIdle()
    {
        return WaitFor([this] { return !files->IsBusy(); });
    }

    FakeDevice device;
    std::unique_ptr<tools::ContentService> service;
    std::unique_ptr<QQuickItem> root;
    // The pop-ups and toasts the library shows.
    std::unique_ptr<OverlayServices> overlays;
    FilesController* files = nullptr;

private:
    QTemporaryDir _served;
};

}  // namespace folivo::test
