/*
 * Drives the scan screen's controller inside a QML scene with its panels, sub-menus and
 * navigation, and checks which target set is loaded and whether camera and tracking run after each
 * change of screen. A test first opens the screen through the navigation and waits for the
 * tracker's scene; later visits call the controller's navigation handlers directly, and cover
 * updates and target ids are also passed in by hand. Whether a set was loaded again is read from
 * the position of the last placed target, which moves on with each set-up. App state, preferences,
 * container and current device are shared by the program, so the fixture resets them around each
 * test.
 */
#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/settings/DevelopmentSreenView.h"
#include "frame/settings/IOConfig.h"
#include "library/model/AppState.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "scan/HowToScan.h"
#include "scan/ScanScreenController.h"
#include "scan/ar/ARController.h"
#include "scan/submenus/SubMenus.h"

#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::scan;
using library::AppState;

namespace {

const QString kShelf = QStringLiteral(SAMPLE_SHELF);

// Copies the files below a folder with their relative paths. The cut at from.size() keeps the
// leading slash, so with from "/s" and to "/t" the file "/s/a/x.dat" becomes "/t/a/x.dat"; pass
// both without a slash at the end. Folders without files are not made, and a file that already
// exists at the target stays as it is, since QFile::copy does not overwrite.
void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        // QFile::copy does not create folders, so the target's folder has to exist before it.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(path, target);
    }
}

// A camera that starts and never delivers a frame: the screen's logic runs without recognition.
class StillCamera : public vision::FrameSource {
public:
    bool IsAvailable() const override { return true; }
    bool Start() override { return _active = true; }
    void Stop() override { _active = false; }
    bool IsActive() const override { return _active; }

private:
    bool _active = false;
};

// The scan screen's controller with the parts it drives, under a navigation stack whose root is a plain screen,
// beside a screen to go on to; the tracker's scene "AR" loads as the app loads it.
const char* kScene = R"(
import QtQuick
import Folivo.Platform
import Folivo.Frame
import Folivo.Library
import Folivo.Scan
import Folivo.Ui
Item {
    anchors.fill: parent
    IocController { _instances: [navigation] }
    NavigationController { id: navigation; _startScreen: startScreen; _autoRegisterNavigationScreens: true }
    Item {
        anchors.fill: parent
        Item { anchors.fill: parent; NavigationScreen { id: startScreen; _closePanelOnNavigateFrom: true } PanelSlideToSide {} }
        Item {
            anchors.fill: parent
            NavigationScreen { _closePanelOnNavigateFrom: true }
            PanelSlideToSide {}
            ScanScreenView { _navigationController: navigation; _viewModel: ViewModelBase {} }
            ScanScreenController {
                objectName: "scan"
                _loadingPanel: loadingPanel
                _scanGfxPanel: gfxPanel
                _subMenusGO: subMenus
                _coversUpdatingObjectsHolder: updating
                _howToScanObjectsHolder: howTo
                _submenuFoundDifferentBooksController: found.controller
                _submenuMediaListController: media.controller
            }
            Item { PanelFadeAlpha { id: gfxPanel; _keepObjectActiveAfterClose: true } OpacityGroup {} }
            Item { objectName: "loading"; PanelFadeAlpha { id: loadingPanel } OpacityGroup {} }
            Item { id: updating; objectName: "updating" }
            Item { id: howTo; objectName: "howTo" }
            Item {
                id: subMenus
                objectName: "subMenus"
                anchors.fill: parent
                SubMenusController {
                    id: closer
                    objectName: "closer"
                    _submenuFoundDifferentBooksController: found.controller
                    _submenuMediaListController: media.controller
                }
                FoundBooksMenu { id: found; anchors.fill: parent; onCloseRequested: closer.CloseCurrentSubmenuAnimated() }
                MediaListMenu { id: media; anchors.fill: parent; onCloseRequested: closer.CloseCurrentSubmenuAnimated() }
            }
        }
        Item {
            anchors.fill: parent
            NavigationScreen { _closePanelOnNavigateFrom: true }
            PanelSlideToSide {}
            DevelopmentSreenView { _navigationController: navigation; _viewModel: ViewModelBase {} }
        }
    }
    ContentButtonsPool {}
}
)";

// Gives each test its own data folder, device and scene. The target sets are copied into that
// folder, so a test can change a file's time without touching the samples.
class ScanScreenTest : public testing::Test {
protected:
    // The order matters. The data path is set before the copies, whose destinations are derived
    // from it; the permission, the device and the camera maker are in place before the scene loads
    // and its controllers look for them; the scene manager needs the engine and root of the loaded
    // scene.
    void SetUp() override
    {
        ASSERT_TRUE(_data.isValid());
        IOConfig::SetPersistentDataPath(_data.path());
        PreferenceStore::Instance().Open(_data.filePath(QStringLiteral("prefs.json")));
        PreferenceStore::Instance().DeleteAll();
        CopyTree(kShelf + QStringLiteral("/coverImageTargets"), IOConfig::COVERS_IMAGE_TARGET_DATA_PATH());
        CopyTree(kShelf + QStringLiteral("/books/green-lanes-6/data/requiredData/imageTargets"),
                 IOConfig::GetLocalBookImageTargetsPath(QStringLiteral("green-lanes-6")));
        AppState::Reset();
        // Granted up front, so no test has to answer a permission request.
        _device.permissions[QStringLiteral("android.permission.CAMERA")] = PermissionState::Granted;
        Device::SetCurrent(&_device);
        ARController::SetFrameSourceMaker([] { return std::make_unique<StillCamera>(); });
        Container::Reset();
        QFile ar(_data.filePath(QStringLiteral("AR.qml")));
        ASSERT_TRUE(ar.open(QIODevice::WriteOnly));
        ar.write("import QtQuick\nimport Folivo.Scan\nItem { ARController {} }\n");
        // Closed before it is registered, so the whole text is on disk when the engine reads it.
        ar.close();
        ASSERT_NE(_scene.Load(QString::fromUtf8(kScene)), nullptr);
        _scenes = std::make_unique<SceneManager>(_scene.Engine(), _scene.Root());
        _scenes->Register(QStringLiteral("AR"), QUrl::fromLocalFile(ar.fileName()));
        test::ProcessEvents();
        _scan = _scene.Find<ScanScreenController>(QStringLiteral("scan"));
        ASSERT_NE(_scan, nullptr);
    }
    void TearDown() override
    {
        // The manager goes while the engine and root it was given still live, and pending events
        // run before the shared state they may use is reset.
        _scenes.reset();
        test::ProcessEvents();
        ARController::SetFrameSourceMaker({});
        Container::Reset();
        AppState::Reset();
        // The device is a member of this fixture, so the program must not keep pointing to it
        // after the test.
        Device::SetCurrent(nullptr);
        PreferenceStore::Instance().DeleteAll();
    }

    // Opens the scan screen as its entries do, and lets the screen come to rest.
    void Arrive(std::optional<ScanMode> mode)
    {
        NavigationHelper::NavigateTo<ScanScreenView>(Mode(mode), false, false);
        AwaitRest();
    }
    void AwaitRest()
    {
        // The first visit loads the tracker's scene (on a thread of the engine, in real time) and starts it.
        test::WaitFor(
            [] {
                // Frames are stepped inside the condition because two things have to move on: real
                // time for the loading thread, and the frame clock for whatever starts up by
                // frames. Waiting on one of them alone could leave the other standing.
                test::Clock().Step(1.0 / 60.0);
                return ARController::Instance() && ARController::Instance()->IsInitialized();
            },
            10000);
        test::StepUntil([] { return false; }, 0.5);
    }
    // Leaves for another screen and arrives anew, as the navigation tells its screens.
    void Revisit(std::optional<ScanMode> mode)
    {
        // Bypasses the navigation, which goes on taking the scan screen for the current one. Some
        // tests call Leave themselves before this, so the controller then hears that it was left
        // twice in a row and must bear it.
        Leave();
        const NavigationParameters parameters = Mode(mode);
        _scan->OnNavigatedTo(parameters);
        _scan->OnNavigatedToComplete(parameters);
        test::StepUntil([] { return false; }, 0.5);
    }
    void Leave()
    {
        _scan->OnNavigatedFrom(NavigationParameters());
        _scan->OnNavigatedFromComplete(NavigationParameters());
    }
    void ComeBack()
    {
        NavigationParameters parameters;
        // A way back is marked by its direction alone; no scan mode goes with it.
        parameters.SetDirection(NavigationDirection::Back);
        _scan->OnNavigatedTo(parameters);
        _scan->OnNavigatedToComplete(parameters);
        test::StepUntil([] { return false; }, 0.5);
    }
    static NavigationParameters Mode(std::optional<ScanMode> mode)
    {
        NavigationParameters parameters;
        // Without a mode the key is left out, not sent as some neutral value; the controller then
        // ends up with ScanMode::Undefined. A mode travels as a plain int.
        if (mode) {
            parameters.Add(QStringLiteral("scanMode"), static_cast<int>(*mode));
        }
        return parameters;
    }
    bool Shows(const char* name) const
    {
        QQuickItem* item = _scene.Find<QQuickItem>(QString::fromLatin1(name));
        // isVisible also takes the parents into account, so an item inside a hidden panel counts
        // as not shown. So does a name that is not in the scene, which matters when false is
        // expected.
        return item != nullptr && item->isVisible();
    }
    // Each set that is set up places its targets further along; a set that is kept places none.
    static float Placed() { return ARController::Instance() ? ARController::Instance()->LastTrackableX() : -1; }
    static QString CoverSet()
    {
        return QDir(IOConfig::COVERS_IMAGE_TARGET_DATA_PATH()).filePath(QStringLiteral("imageTargets.xml"));
    }

    // Members are destroyed from the bottom up, so the scene goes before the device and the data
    // folder it works with.
    QTemporaryDir _data;
    FakeDevice _device;
    test::QuickScene _scene;
    std::unique_ptr<SceneManager> _scenes;
    // Belongs to the scene and is only looked up here.
    ScanScreenController* _scan = nullptr;
};

TEST_F(ScanScreenTest, ASetIsLoadedOnlyWhenItsFilesChanged)
{
    Arrive(ScanMode::Covers);
    ASSERT_NE(ARController::Instance(), nullptr);
    EXPECT_EQ(_scan->CurrentLoadedXmlPath(), CoverSet());
    EXPECT_NE(_scan->CoverMapping(), nullptr);
    EXPECT_FALSE(Shows("loading"));
    EXPECT_TRUE(ARController::CameraEnabled() && ARController::TrackingEnabled());
    // Kept to compare with: an equal value later means the set was left in place, a larger one
    // that a set was set up again.
    const float first = Placed();
    EXPECT_GT(first, 0);

    // The same files: nothing unloaded or loaded, and the loading panel goes at once.
    Leave();
    EXPECT_FALSE(ARController::CameraEnabled());
    Revisit(ScanMode::Covers);
    EXPECT_TRUE(ARController::CameraEnabled());
    EXPECT_FLOAT_EQ(Placed(), first);
    EXPECT_FALSE(Shows("loading"));
    EXPECT_EQ(ARController::Instance()->Tracker()->DataSets().size(), 1u);

    // A newer copy in the same place is loaded anew, in place of the old one.
    const QString dat = QDir(IOConfig::COVERS_IMAGE_TARGET_DATA_PATH()).filePath(QStringLiteral("imageTargets.dat"));
    QFile file(dat);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Only the .dat beside the loaded .xml gets a new time, five seconds on, and its contents stay
    // the same, so the time alone must bring about the reload. Qt needs the file to be open for
    // this.
    ASSERT_TRUE(file.setFileTime(QFileInfo(dat).lastModified().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    Revisit(ScanMode::Covers);
    const float second = Placed();
    EXPECT_GT(second, first);
    // Still one set, so the newer copy replaced the old one and was not added to it.
    EXPECT_EQ(ARController::Instance()->Tracker()->DataSets().size(), 1u);

    // A book's pages, then covers again: the paths differ each time, so the other set goes and this one loads.
    auto record = std::make_shared<library::Publication>();
    // The same folder name that SetUp copied page targets for; the expected path below is built
    // from it.
    record->directory = QStringLiteral("green-lanes-6");
    library::PublicationViewModel book(record);
    AppState::SetCurrentSelectedPublicationViewModel(&book);
    Revisit(ScanMode::Pages);
    EXPECT_EQ(_scan->CurrentLoadedXmlPath(),
              QDir(IOConfig::GetLocalBookImageTargetsPath(record->directory)).filePath("imageTargets.xml"));
    EXPECT_GT(Placed(), second);
    EXPECT_EQ(ARController::Instance()->Tracker()->DataSets().size(), 1u);
    const float third = Placed();
    Revisit(ScanMode::Covers);
    EXPECT_EQ(_scan->CurrentLoadedXmlPath(), CoverSet());
    EXPECT_GT(Placed(), third);
    // AppState was given a pointer to the local book, so it is cleared before the book goes out of
    // scope.
    AppState::SetCurrentSelectedPublicationViewModel(nullptr);
}

TEST_F(ScanScreenTest, WithoutAModeNothingIsLoadedAndScanningGoesOn)
{
    Arrive(std::nullopt);
    ASSERT_NE(ARController::Instance(), nullptr);
    EXPECT_EQ(_scan->CurrentScanMode(), ScanMode::Undefined);
    // Without a mode there is no set to load, yet camera and tracking go on as usual, and no
    // how-to hint is chosen.
    EXPECT_TRUE(_scan->CurrentLoadedXmlPath().isEmpty());
    EXPECT_TRUE(ARController::CameraEnabled() && ARController::TrackingEnabled());
    EXPECT_EQ(_scan->CurrentHowTo(), nullptr);
    // A target goes to the page check: without a selected book it is ignored and scanning goes on.
    _scan->OnArTargetIdFound(QStringLiteral("cover-zahlenwege-5"));
    EXPECT_TRUE(ARController::TrackingEnabled());
    EXPECT_FALSE(Shows("subMenus"));
}

TEST_F(ScanScreenTest, TheCoverScanButtonOpensTheScreenInCoverModeButNotOverItself)
{
    // Pressed while the start screen is the current one, so this goes through the navigation and
    // needs the same wait as Arrive.
    _scan->OpenScanScreenModeCover();
    AwaitRest();
    EXPECT_EQ(_scan->CurrentScanMode(), ScanMode::Covers);
    EXPECT_EQ(_scan->CurrentLoadedXmlPath(), CoverSet());
    // On the scan screen itself the button does nothing: the screen keeps the mode it has.
    Revisit(std::nullopt);
    // The mode was just changed to Undefined while the navigation still has the scan screen as
    // current. If the button acted here, the mode would turn back to Covers.
    _scan->OpenScanScreenModeCover();
    AwaitRest();
    EXPECT_EQ(_scan->CurrentScanMode(), ScanMode::Undefined);
}

TEST_F(ScanScreenTest, BackFromAnotherScreenScansAgainUnlessASubMenuStillShows)
{
    Arrive(ScanMode::Covers);
    Leave();
    EXPECT_FALSE(ARController::CameraEnabled());
    ComeBack();
    EXPECT_TRUE(ARController::CameraEnabled() && ARController::TrackingEnabled());

    // A sub-menu that showed keeps the camera off on the way back, until it is closed.
    _scan->ShowFoundBooksMenu({QStringLiteral("a"), QStringLiteral("b")});
    // Time for the sub-menu to open; it is the open menu that switches the camera off.
    test::StepUntil([] { return false; }, 1.0);
    EXPECT_TRUE(Shows("subMenus"));
    EXPECT_FALSE(ARController::CameraEnabled());
    Leave();
    ComeBack();
    // Coming back does not switch scanning on by itself here: the controller has to see that the
    // sub-menu is still open.
    EXPECT_FALSE(ARController::CameraEnabled());
    EXPECT_FALSE(ARController::TrackingEnabled());
    EXPECT_TRUE(Shows("subMenus"));
    // The same method the menus call when they ask to be closed, so this takes the path a tap on
    // their close button would take.
    QMetaObject::invokeMethod(_scene.Find<QObject>(QStringLiteral("closer")), "CloseCurrentSubmenuAnimated");
    test::StepUntil([] { return false; }, 1.0);
    EXPECT_FALSE(Shows("subMenus"));
    EXPECT_TRUE(ARController::CameraEnabled() && ARController::TrackingEnabled());
}

TEST_F(ScanScreenTest, ACoverUpdateDefersTheCoverSetUntilItEndsAndASubMenuHasClosed)
{
    // Set before the screen opens, because the controller decides on arrival whether the cover set
    // may be loaded.
    AppState::SetIsMakingCoverUpdates(true);
    Arrive(ScanMode::Covers);
    EXPECT_TRUE(_scan->CurrentLoadedXmlPath().isEmpty());
    // During an update its own hint takes the place of the how-to hint; the two change over again
    // when the update ends.
    EXPECT_TRUE(Shows("updating"));
    EXPECT_FALSE(Shows("howTo"));
    _scan->OnUpdateCoversProgressChanged(0.5f);

    // Finished while a sub-menu shows: the set waits for it to close.
    _scan->ShowFoundBooksMenu({QStringLiteral("a"), QStringLiteral("b")});
    test::StepUntil([] { return false; }, 1.0);
    // The flag goes down before the controller is told, so that what it reads agrees with what it
    // hears.
    AppState::SetIsMakingCoverUpdates(false);
    AppState::SetBooksListMustBeRebuilt(true);
    _scan->OnUpdateCoversFinished();
    EXPECT_FALSE(Shows("updating"));
    EXPECT_TRUE(Shows("howTo"));
    // The update is over and its hint is gone, but the open sub-menu still holds the loading back.
    EXPECT_TRUE(_scan->CurrentLoadedXmlPath().isEmpty());
    QMetaObject::invokeMethod(_scene.Find<QObject>(QStringLiteral("closer")), "CloseCurrentSubmenuAnimated");
    test::StepUntil([] { return false; }, 1.0);
    // Closing the sub-menu makes up for the deferred load and then lets scanning go on, without
    // another visit to the screen.
    EXPECT_EQ(_scan->CurrentLoadedXmlPath(), CoverSet());
    EXPECT_TRUE(ARController::TrackingEnabled());

    // Once left, the screen no longer hears the updates.
    Leave();
    AppState::SetIsMakingCoverUpdates(true);
    // The flag is up and the handler is called directly, so only the fact that the screen was left
    // keeps the hint hidden.
    _scan->OnUpdateCoversStarted();
    EXPECT_FALSE(Shows("updating"));
}

}  // namespace
