#include "frame/localization/Language.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/navigation/NavigationScreen.h"
#include "frame/navigation/NavigationViewBase.h"
#include "frame/settings/DeploymentSettings.h"
#include "frame/settings/IOConfig.h"
#include "journeys/Journey.h"
#include "library/files/AvailableBooksController.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/screens/BookSelectionModeMenuScreenView.h"
#include "library/screens/LibraryScreenView.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/device/FakeDevice.h"
#include "platform/vision/TargetSet.h"
#include "scan/HowToScan.h"
#include "scan/ScanScreenController.h"
#include "scan/ar/ARController.h"
#include "scan/submenus/SubMenus.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <iostream>

#include <gtest/gtest.h>

using folivo::test::Journey;
using namespace folivo;
using namespace folivo::library;

namespace {

const QString kShelf = QStringLiteral(SAMPLE_SHELF);

// The shelf as the content sync would have mirrored it into the app's data folder.
void MirrorShelf(QString files = {})
{
    if (files.isEmpty()) {
        files = IOConfig::FILES_PATH();
    }
    for (const char* part : {"meta", "books", "coverImageTargets", "customTypeIcons", "language"}) {
        const QString from = kShelf + QLatin1Char('/') + QLatin1String(part);
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString to = files + QLatin1Char('/') + QLatin1String(part) + path.mid(from.size());
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(path, to);
        }
    }
}

PublicationViewModel* Book(const QString& directory)
{
    for (PublicationViewModel* vm : AppState::PublicationViewModels()) {
        if (vm->PublicationData() && vm->PublicationData()->directory == directory) {
            return vm;
        }
    }
    return nullptr;
}

class ScanJourney : public testing::Test {
protected:
    // Starts the app with `frame` in the camera's place and the shelf mirrored, on the add-books screen.
    bool Start(const QString& frame)
    {
        AppState::Reset();
        // Mirrored before the start, so that the catalogue's owner reads it as it starts.
        MirrorShelf(_journey.DataFolder() + QStringLiteral("/data/files"));
        _journey.Configure().camera = kShelf + QStringLiteral("/print/") + frame;
        if (!_journey.Start() || !StartScreenShown()) {
            _journey.Screenshot(QStringLiteral("scan-start-failed"));
            ADD_FAILURE() << "no add-books screen";
            return false;
        }
        _journey.Wait(0.2);
        MirrorShelf();
        if (AppState::PublicationViewModels().isEmpty()) {
            // Without a service the start-up keeps the mirrored catalogue unread; read it as an update would.
            AvailableBooksController* books = nullptr;
            for (const auto& c : SceneRuntime::Instance().Components()) {
                if (auto* found = qobject_cast<AvailableBooksController*>(c.data())) {
                    books = found;
                }
            }
            if (books == nullptr) {
                // The main scene does not hold the catalogue's owner yet.
                _books = std::make_unique<AvailableBooksController>();
                books = _books.get();
            }
            books->BuildOrUpdatePublicationViewModels();
        }
        return !AppState::PublicationViewModels().isEmpty();
    }
    // The first screen: add books, with the first download when the mirror has not been synchronised.
    bool StartScreenShown()
    {
        return test::StepUntil([&] { return _journey.Find(QStringLiteral("addBooksScreen")) != nullptr; }, 5);
    }
    // The add-books screen's cover scan, tapped as a user taps it.
    bool OpenCoverScan()
    {
        // Opened anew with the catalogue read, the add-books screen offers the scan, as after the first download.
        NavigationHelper::NavigateTo<LibraryScreenView>(NavigationParameters(), true, false);
        _journey.Wait(0.1);
        NavigationHelper::NavigateTo<BookSelectionModeMenuScreenView>(NavigationParameters(), true, false);
        if (_journey.TapWhenSettled(QStringLiteral("scanCover"), 10)) {
            return true;
        }
        _journey.Screenshot(QStringLiteral("scan-entry-failed"));
        return false;
    }
    // The book screen's page scan of that book, tapped as a user taps it.
    bool OpenPageScan(PublicationViewModel* book)
    {
        book->ShowInBookDownloadMenu(false);
        if (_journey.TapWhenSettled(QStringLiteral("scanPages"), 10)) {
            return true;
        }
        _journey.Screenshot(QStringLiteral("scan-entry-failed"));
        return false;
    }
    scan::ScanScreenController* Controller() const
    {
        for (const auto& c : SceneRuntime::Instance().Components()) {
            if (auto* found = qobject_cast<scan::ScanScreenController*>(c.data())) {
                return found;
            }
        }
        return nullptr;
    }
    QString CurrentView() const
    {
        NavigationScreen* screen = NavigationHelper::GetCurrentScreen();
        if (screen == nullptr || screen->Object() == nullptr) {
            return {};
        }
        for (QObject* child : screen->Object()->children()) {
            if (qobject_cast<NavigationView*>(child)) {
                return QString::fromLatin1(child->metaObject()->className());
            }
        }
        return {};
    }
    // The recogniser works on a worker in real time; the screen's clock is stepped meanwhile.
    bool Until(const std::function<bool()>& done, double seconds = 20)
    {
        for (double t = 0; t < seconds; t += 0.05) {
            if (done()) {
                return true;
            }
            test::WaitFor(done, 30);
            _journey.Wait(0.02);
        }
        return done();
    }

    void TearDown() override
    {
        if (HasFailure()) {
            std::cerr << _log.All().join('\n').toStdString() << std::endl;
        }
    }

    test::LogCapture _log;
    Journey _journey;
    std::unique_ptr<AvailableBooksController> _books;
};

TEST_F(ScanJourney, ACoverFrameOpensItsBook)
{
    ASSERT_TRUE(Start(QStringLiteral("cover-lesefreunde-3.jpg")));
    ASSERT_TRUE(OpenCoverScan());
    ASSERT_TRUE(Until([&] { return _journey.Find(QStringLiteral("scanFrame")) != nullptr; }, 10));
    ASSERT_TRUE(Until([&] { return CurrentView().endsWith(QLatin1String("BookDownloadMenuScreenView")); }))
        << CurrentView().toStdString();
    ASSERT_NE(AppState::CurrentSelectedPublicationViewModel(), nullptr);
    EXPECT_EQ(AppState::CurrentSelectedPublicationViewModel()->Directory(), QStringLiteral("lesefreunde-3"));
    // The book is the new root: the scan screen has left the stack, and the camera with it.
    _journey.Wait(0.6);
    EXPECT_FALSE(NavigationHelper::CanNavigateBack());
    EXPECT_FALSE(scan::ARController::CameraEnabled());
    _journey.Screenshot(QStringLiteral("scan-cover-opened"));
    _journey.ExpectNoQmlWarnings();
}

// The cover of a book that needs a newer app does not open the book: the hint offers the app's store page.
TEST_F(ScanJourney, ACoverOfABookForANewerAppOffersTheStore)
{
    ASSERT_TRUE(Start(QStringLiteral("cover-lesefreunde-3.jpg")));
    PublicationViewModel* book = Book(QStringLiteral("lesefreunde-3"));
    ASSERT_NE(book, nullptr);
    book->PublicationData()->minAppVersion = QStringLiteral("999.0.0");
    ASSERT_TRUE(OpenCoverScan());
    ASSERT_TRUE(Until([] { return LibraryFeedback::IsPopUpOpen(); }));
    FeedbackPopUpHandle* hint = LibraryFeedback::CurrentPopUp();
    EXPECT_EQ(hint->MessageText(), Language::Text(QStringLiteral("bookRequiresAppUpdate")));
    EXPECT_TRUE(CurrentView().endsWith(QLatin1String("ScanScreenView"))) << CurrentView().toStdString();
    _journey.Wait(0.6);
    _journey.Screenshot(QStringLiteral("scan-app-update-required"));

    // The store page goes to the system's handler, here a stand-in that records it.
    const DeploymentSettings before = DeploymentSettings::Current();
    DeploymentSettings settings = before;
    settings.pages.androidStore = settings.pages.iosStore = QStringLiteral("https://store.example/folivo");
    DeploymentSettings::SetCurrent(settings);
    Device& appDevice = Device::Current();
    FakeDevice recording;
    Device::SetCurrent(&recording);
    hint->confirm();
    Device::SetCurrent(&appDevice);
    DeploymentSettings::SetCurrent(before);
    EXPECT_EQ(recording.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://store.example/folivo"))});
    EXPECT_FALSE(CurrentView().endsWith(QLatin1String("BookDownloadMenuScreenView")));
    _journey.ExpectNoQmlWarnings();
}

TEST_F(ScanJourney, ASharedCoverOffersTheChoiceOfBooks)
{
    ASSERT_TRUE(Start(QStringLiteral("cover-zahlenwege-5.jpg")));
    ASSERT_TRUE(OpenCoverScan());
    ASSERT_TRUE(Until([&] { return _journey.Find(QStringLiteral("foundBook_zahlenwege-5-arbeitsheft")) != nullptr; }));
    EXPECT_NE(_journey.Find(QStringLiteral("foundBook_zahlenwege-5")), nullptr);
    _journey.Wait(0.6);
    _journey.Screenshot(QStringLiteral("scan-found-books"));
    // Once the menu has shown, the camera is off and the picture stands still.
    EXPECT_FALSE(scan::ARController::CameraEnabled());
    ASSERT_TRUE(_journey.Tap(QStringLiteral("foundBook_zahlenwege-5-arbeitsheft")));
    ASSERT_TRUE(Until([&] { return CurrentView().endsWith(QLatin1String("BookDownloadMenuScreenView")); }, 3));
    EXPECT_EQ(AppState::CurrentSelectedPublicationViewModel()->Directory(), QStringLiteral("zahlenwege-5-arbeitsheft"));
    _journey.ExpectNoQmlWarnings();
}

TEST_F(ScanJourney, APageFrameListsItsMediaAndATapPlaysOne)
{
    ASSERT_TRUE(Start(QStringLiteral("green-lanes-6-seite-9.jpg")));
    PublicationViewModel* book = Book(QStringLiteral("green-lanes-6"));
    ASSERT_NE(book, nullptr);
    book->CreateChapters(true);
    ASSERT_FALSE(book->ChapterButtonsList().isEmpty());
    book->ChapterButtonsList().first()->SetCurrentState(ChapterViewModel::State::Downloaded);
    ASSERT_TRUE(OpenPageScan(book));
    // The page's mapping names all three media of the first chapter; they show as the book screen's buttons.
    ASSERT_TRUE(Until([&] { return _journey.Find(QStringLiteral("mediaListPortrait/content_green-lanes-6-k1-3")); }));
    EXPECT_NE(_journey.Find(QStringLiteral("mediaListPortrait/content_green-lanes-6-k1-1")), nullptr);
    _journey.Wait(0.6);
    _journey.Screenshot(QStringLiteral("scan-page-media"));

    // Turned on its side and back, the open list changes between its upright and sideways layouts.
    _journey.Window()->resize(915, 412);
    _journey.Wait(0.3);
    EXPECT_NE(_journey.Find(QStringLiteral("mediaListLandscape")), nullptr);
    EXPECT_EQ(_journey.Find(QStringLiteral("mediaListPortrait")), nullptr);
    _journey.Screenshot(QStringLiteral("scan-page-media-sideways"));
    _journey.Window()->resize(412, 915);
    _journey.Wait(0.6);
    EXPECT_NE(_journey.Find(QStringLiteral("mediaListPortrait")), nullptr);
    EXPECT_EQ(_journey.Find(QStringLiteral("mediaListLandscape")), nullptr);

    // A tap opens the player, and back from it the list is still there, with the camera off.
    ASSERT_TRUE(_journey.TapWhenSettled(QStringLiteral("mediaListPortrait/content_green-lanes-6-k1-1"), 5));
    ASSERT_TRUE(_journey.WaitForVisible(QStringLiteral("audioPlayerScreen"), 10));
    _journey.Wait(0.6);
    _journey.PressBack();
    ASSERT_TRUE(_journey.WaitForGone(QStringLiteral("audioPlayerScreen"), 5));
    ASSERT_TRUE(Until([&] { return CurrentView().endsWith(QLatin1String("ScanScreenView")); }, 5));
    ASSERT_TRUE(Until([&] { return _journey.Find(QStringLiteral("mediaListBack")) != nullptr; }, 5));
    EXPECT_FALSE(scan::ARController::CameraEnabled());

    // Closing the list scans again.
    ASSERT_TRUE(_journey.Tap(QStringLiteral("mediaListBack")));
    ASSERT_TRUE(Until([&] { return scan::ARController::CameraEnabled() && scan::ARController::TrackingEnabled(); }, 3));
    _journey.ExpectNoQmlWarnings();
}

TEST_F(ScanJourney, AStrangePageDoesNothingAndTheBackKeyLeaves)
{
    // A page of another book: its targets are not in the selected book's set.
    ASSERT_TRUE(Start(QStringLiteral("zeitreise-8-seite-8.jpg")));
    PublicationViewModel* book = Book(QStringLiteral("green-lanes-6"));
    ASSERT_NE(book, nullptr);
    book->CreateChapters(true);
    ASSERT_TRUE(OpenPageScan(book));
    ASSERT_TRUE(Until([&] { return scan::ARController::Instance() && scan::ARController::CameraEnabled(); }));
    ASSERT_TRUE(Until([&] { return scan::ARController::Instance()->Tracker()->RecognisedFrames() >= 3; }));
    _journey.Wait(0.6);
    _journey.Screenshot(QStringLiteral("scan-scanning"));
    EXPECT_EQ(_journey.Find(QStringLiteral("mediaListPortrait")), nullptr);
    EXPECT_TRUE(scan::ARController::TrackingEnabled());
    EXPECT_TRUE(CurrentView().endsWith(QLatin1String("ScanScreenView")));

    _journey.PressBack();
    _journey.Wait(0.6);
    EXPECT_FALSE(CurrentView().endsWith(QLatin1String("ScanScreenView")));
    // Leaving releases the camera.
    EXPECT_FALSE(scan::ARController::CameraEnabled());
    _journey.ExpectNoQmlWarnings();
}

}  // namespace

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Each damaged cover set is refused with its line in the log; the screen stays usable and the back key leaves.
TEST_F(ScanJourney, ADamagedTargetSetIsRefusedAndTheBackKeyStillLeaves)
{
    // A black frame of a few pixels in the camera's place.
    QTemporaryDir frames;
    QImage tiny(3, 2, QImage::Format_RGB32);
    tiny.fill(Qt::black);
    ASSERT_TRUE(tiny.save(frames.filePath(QStringLiteral("tiny.png"))));
    _journey.Configure().camera = frames.filePath(QStringLiteral("tiny.png"));
    ASSERT_TRUE(_journey.Start());
    ASSERT_TRUE(StartScreenShown());
    MirrorShelf();
    const QString folder = IOConfig::COVERS_IMAGE_TARGET_DATA_PATH();
    const QString xml = folder + QStringLiteral("/imageTargets.xml");
    const QString dat = folder + QStringLiteral("/imageTargets.dat");
    QFile good(dat);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    good.close();
    QByteArray random(4096, '\0');
    for (int i = 0; i < random.size(); ++i) {
        random[i] = char((i * 7919 + 13) % 251);
    }
    QByteArray otherVersion = bytes;
    const int version = folivo::vision::TargetSet::Version;
    otherVersion[8] = char(version + 1);  // the data's own version
    QFile shelfXml(kShelf + QStringLiteral("/coverImageTargets/imageTargets.xml"));
    ASSERT_TRUE(shelfXml.open(QIODevice::ReadOnly));
    const QByteArray description = shelfXml.readAll();

    const QList<std::function<void()>> damages = {
        [&] { QFile::remove(dat); },                        // missing
        [&] { Write(dat, bytes.left(bytes.size() / 3)); },  // cut short
        [&] { Write(dat, otherVersion); },                  // of another version
        [&] {
            Write(xml, QByteArray(description)
                           .replace("version=\"" + QByteArray::number(version) + "\"",
                                    "version=\"" + QByteArray::number(version + 1) + "\""));
        },
        [&] { Write(dat, random); },  // random bytes
        [&] { Write(xml, random); },  // a description that is not one
    };
    int expected = 0;
    for (const auto& damage : damages) {
        damage();
        ASSERT_TRUE(OpenCoverScan());
        ++expected;
        ASSERT_TRUE(Until([&] { return _log.Count(QStringLiteral("No dataset found : ")) >= expected; }, 5))
            << expected;
        _journey.Wait(0.3);
        // No set, but the camera looks on and the screen answers.
        EXPECT_TRUE(scan::ARController::CameraEnabled());
        EXPECT_NE(_journey.Find(QStringLiteral("scanLoading")), nullptr);
        _journey.PressBack();
        _journey.Wait(0.6);
        EXPECT_FALSE(CurrentView().endsWith(QLatin1String("ScanScreenView")));
        EXPECT_FALSE(scan::ARController::CameraEnabled());
        // The next damage changes the files again, so the set is tried anew.
        Write(xml, description);
        Write(dat, bytes);
    }
    _journey.ExpectNoQmlWarnings();
}

// With no camera and no stand-in, the start-up error pop-up shows; cancelling it goes back.
TEST_F(ScanJourney, WithoutACameraTheStartUpErrorShows)
{
    if (!QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty()) {
        GTEST_SKIP() << "this machine has a camera";
    }
    ASSERT_TRUE(_journey.Start());
    ASSERT_TRUE(StartScreenShown());
    ASSERT_TRUE(OpenCoverScan());
    ASSERT_TRUE(Until([&] { return _journey.Find(QStringLiteral("popUpConfirm")) != nullptr; }, 10));
    EXPECT_TRUE(_log.Contains(QStringLiteral("ArInitError : NO_CAMERA")));
    _journey.Screenshot(QStringLiteral("scan-no-camera"));
    ASSERT_TRUE(_journey.Tap(QStringLiteral("popUpCancelIcon")));
    _journey.Wait(0.8);
    EXPECT_FALSE(CurrentView().endsWith(QLatin1String("ScanScreenView")));
    _journey.ExpectNoQmlWarnings();
}

}  // namespace
