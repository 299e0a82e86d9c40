/*
 * Takes the camera screen from arrival to departure. OnNavigatedTo resets the view and reads the
 * mode; OnNavigatedToComplete then starts the tracker. With no ARController it loads the scene and
 * continues from OnArInitiated, otherwise it goes on to the target sets directly. Both routes meet
 * in PrepareImageTargets, which loads the set for the mode and ends by switching tracking on.
 * Tracking stops when a target is accepted or the screen is left, and resumes when a sub menu
 * closes or the user comes back. A finished cover update joins the same path.
 */
#include "scan/ScanScreenController.h"

#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/native/Permissions.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/navigation/NavigationScreen.h"
#include "frame/navigation/NavigationViewBase.h"
#include "frame/settings/IOConfig.h"
#include "library/files/AvailableBooksController.h"
#include "library/model/AppState.h"
#include "platform/core/Log.h"
#include "platform/scene/Await.h"
#include "platform/scene/SceneManager.h"
#include "scan/HowToScan.h"
#include "scan/ar/ARController.h"
#include "scan/submenus/SubMenus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVideoSink>

namespace folivo::scan {

using library::AppState;

namespace {
const int kSubMenuTag = 0;
// Passed by address, so the tags in this group stay distinct although they all hold 0.
const int kArTag = 0;
const int kCoverTag = 0;
const QString kArScene = QStringLiteral("AR");
}  // namespace

ScanScreenController::ScanScreenController(QObject* parent) : Component(parent)
{
}

ScanScreenController::~ScanScreenController() = default;

void ScanScreenController::OnCreate()
{
    Initialize();
}

void ScanScreenController::OnRemove()
{
    // The flag is set only once LoadArScene has got as far as attaching the listener. The scene
    // manager is checked as well, since it may already be gone.
    if (_sceneListening && SceneManager::Instance()) {
        SceneManager::Instance()->SceneLoaded.RemoveListener(this, &kArTag);
    }
}

// Reached from OnCreate and from OnNavigatedTo, and only the first call does the work. Without the
// flag, coming back to this screen would hide a sub menu that is still open.
void ScanScreenController::Initialize()
{
    if (_initialized) {
        return;
    }
    SetActive(_subMenusGO, false);
    _initialized = true;
}

void ScanScreenController::SetActive(QQuickItem* item, bool active)
{
    if (item) {
        item->setVisible(active);
    }
}

void ScanScreenController::OnNavigatedTo(const NavigationParameters& parameters)
{
    Initialize();
    // Coming back keeps the mode, the loaded set and an open sub menu, because none of the reset
    // below runs. Tracking restarts here only if no sub menu is visible; an open one restarts it
    // through OnSubMenuHideComplete when it closes.
    if (parameters.NavigatesBack()) {
        const bool subMenuShowing =
            _subMenusGO && _subMenusGO->isVisible() &&
            ((_submenuFoundDifferentBooksController && _submenuFoundDifferentBooksController->Object() &&
              _submenuFoundDifferentBooksController->Object()->isVisible()) ||
             (_submenuMediaListController && _submenuMediaListController->Object() &&
              _submenuMediaListController->Object()->isVisible()));
        if (!subMenuShowing) {
            ActivateArTracking();
        }
        return;
    }
    if (parameters.NavigatesDetached()) {
        return;
    }
    SetActive(_subMenusGO, false);
    if (_submenuFoundDifferentBooksController) {
        _submenuFoundDifferentBooksController->HideCompleted()->RemoveListener(this, &kSubMenuTag);
        _submenuFoundDifferentBooksController->ShowCompleted()->RemoveListener(this, &kSubMenuTag);
        _submenuFoundDifferentBooksController->Close(false);
    }
    if (_submenuMediaListController) {
        _submenuMediaListController->HideCompleted()->RemoveListener(this, &kSubMenuTag);
        _submenuMediaListController->ShowCompleted()->RemoveListener(this, &kSubMenuTag);
        _submenuMediaListController->Close(false);
    }
    _currentScanMode = ScanMode::Undefined;
    // A parameter that is absent or makes TryGetValue throw leaves the mode Undefined.
    // LoadImageTargetsDataSet then loads no set, and SetScanInfosVisibility hides the cover and
    // page texts.
    try {
        int mode = 0;
        if (parameters.TryGetValue<int>(QStringLiteral("scanMode"), mode)) {
            _currentScanMode = static_cast<ScanMode>(mode);
        }
    } catch (const std::exception& e) {
        Log::Warning(QStringLiteral("scanMode is not a scan mode: ") + QString::fromUtf8(e.what()));
    }
    SetScanInfosVisibility();
    SetActive(_cameraImage, false);
    if (_loadingPanel) {
        _loadingPanel->Show(false, NavigationDirection::Forward);
    }
    if (_scanGfxPanel) {
        _scanGfxPanel->Hide(false, NavigationDirection::Forward);
    }
    // On a later visit the scene is already there, so no OnArInitiated follows. The dummy image is
    // shown until shortly after tracking has been switched on, see LoadImageTargetsDataSet.
    if (ARController::Instance() && _arSceneLoaded) {
        EnableCameraDummyImage();
    }
    AttachCoverUpdateHandlers(_currentScanMode == ScanMode::Covers);
    emit stateChanged();
}

// Acts on forward navigation only, so a return from another screen keeps the orientation helper
// made on arrival and does not go through the set-up again.
void ScanScreenController::OnNavigatedToComplete(const NavigationParameters& parameters)
{
    if (!parameters.NavigatesForward()) {
        return;
    }
    if (_currentScanMode == ScanMode::Pages) {
        _screenOrientationHelper = std::make_unique<ScreenOrientationHelper>();
        _screenOrientationHelper->SetNewScreenOrientation(ScreenOrientation::AutoRotation);
    } else {
        _screenOrientationHelper.reset();
    }
    SetupArDataBaseAndTracking();
}

// On the first visit this only asks for the scene, and OnArInitiated carries on once the tracker
// is up. On later visits a pending rebuild of the book list comes before the targets are loaded.
void ScanScreenController::SetupArDataBaseAndTracking()
{
    if (ARController::Instance() == nullptr) {
        LoadArScene();
        return;
    }
    if (!_arSceneLoaded) {
        return;  // the scene is going after a start-up error
    }
    if (AppState::BooksListMustBeRebuilt()) {
        NowReloadUpdatedImageTargetsAndCovers();
        return;
    }
    PrepareImageTargets();
}

void ScanScreenController::LoadArScene()
{
    if (!Permissions::HasUserAuthorizedPermission(Permissions::Camera)) {
        // An earlier request is stopped first, so that two routines cannot both go on to load the
        // scene.
        _permission.Stop();
        _permission = PermissionRoutine();
        return;
    }
    SceneManager* scenes = SceneManager::Instance();
    if (scenes == nullptr || !scenes->Knows(kArScene)) {
        Log::Error(QStringLiteral("The scene AR is not known"));
        return;
    }
    scenes->SceneLoaded.RemoveListener(this, &kArTag);
    scenes->SceneLoaded.AddListener(
        this, [this](Scene* scene) { OnArSceneLoaded(scene ? scene->Name() : QString()); }, &kArTag);
    _sceneListening = true;
    // Additive loading keeps the main scene, where the catalogue's owner lives. The task is not
    // awaited; the SceneLoaded listener above reports the result, which is why it has to be
    // attached first.
    Task<Scene*> load = scenes->LoadAsync(kArScene, LoadMode::Additive);
    Q_UNUSED(load);
}

Task<> ScanScreenController::PermissionRoutine()
{
    bool answered = false;
    Permissions::Request(Permissions::Camera, [&answered](const PermissionRequestResult&) { answered = true; });
    co_await NextFrame();
    co_await NextFrame();
    if (!Permissions::HasUserAuthorizedPermission(Permissions::Camera)) {
        co_await Delay(0.2, TimeKind::Unscaled);
    }
    if (Permissions::HasUserAuthorizedPermission(Permissions::Camera)) {
        // The permission was confirmed in the line above, so LoadArScene goes on to the scene and
        // does not reach the branch that would stop and replace this very routine.
        LoadArScene();
    } else {
        Log::Warning(QStringLiteral("Camera Permission wurde abgelehnt"));
        NavigationHelper::NavigateBack(true);
    }
}

// The name check drops the loading of other scenes, and also a null scene, which arrives as an
// empty name.
void ScanScreenController::OnArSceneLoaded(const QString& name)
{
    if (name != kArScene) {
        return;
    }
    _arSceneLoaded = true;
    if (ARController* ar = ARController::Instance()) {
        // Each listener is replaced and not just added, because the scene can be loaded again
        // after a start-up error.
        ar->InitializationError()->RemoveListener(this, &kArTag);
        ar->InitializationError()->AddListener(this, [this](int code) { OnArInitError(code); }, &kArTag);
        ar->ArInitiated()->RemoveListener(this, &kArTag);
        ar->ArInitiated()->AddListener(this, [this] { OnArInitiated(); }, &kArTag);
        ar->ArTargetFoundEvent()->RemoveListener(this, &kArTag);
        ar->ArTargetFoundEvent()->AddListener(
            this, [this](TrackableEventHandler* handler) { OnArTargetFound(handler); }, &kArTag);
        if (_cameraView) {
            // The sink is read by property name, so the view can be any object that has a
            // videoSink. If the property is missing or of another type, value() yields a null
            // pointer.
            ar->SetDisplaySink(_cameraView->property("videoSink").value<QVideoSink*>());
        }
    }
}

void ScanScreenController::OnArInitiated()
{
    if (_loadingPanel) {
        _loadingPanel->Hide(true, NavigationDirection::Forward);
    }
    PrepareImageTargets();
}

void ScanScreenController::PrepareImageTargets()
{
    if (ARController::Instance()) {
        LoadImageTargetsDataSet();
    }
}

// Also called when nothing needs rebuilding, and then only prepares the targets. A missing
// catalogue is logged, and the targets are prepared all the same.
void ScanScreenController::NowReloadUpdatedImageTargetsAndCovers()
{
    if (AppState::BooksListMustBeRebuilt()) {
        if (library::AvailableBooksController* books = Catalogue()) {
            books->BuildOrUpdatePublicationViewModels();
        } else {
            Log::Warning(QStringLiteral("The book list should be rebuilt, but nothing rebuilds it"));
        }
    }
    PrepareImageTargets();
}

// While covers are being updated no cover set or mapping is read; OnUpdateCoversFinished leads
// back here later. Tracking is activated in every mode, even if no set could be loaded.
void ScanScreenController::LoadImageTargetsDataSet()
{
    if (ARController::Instance() == nullptr) {
        return;
    }
    if (_currentScanMode == ScanMode::Pages) {
        library::PublicationViewModel* book = AppState::CurrentSelectedPublicationViewModel();
        if (book && book->PublicationData()) {
            LoadFolderDataSet(IOConfig::GetLocalBookImageTargetsPath(book->PublicationData()->directory));
        } else {
            Log::Error(QStringLiteral("No dataset found : no book is selected"));
        }
    } else if (_currentScanMode == ScanMode::Covers && !AppState::IsMakingCoverUpdates()) {
        LoadFolderDataSet(IOConfig::COVERS_IMAGE_TARGET_DATA_PATH());
        GetCoverTargetMappingCollection();
    }
    ActivateArTracking();
    if (_cameraImage && _cameraImage->isVisible()) {
        // A pending call is cancelled first, so repeated loads leave one timer. The image goes 0.1
        // seconds after the last of them.
        CancelCall(_dummyCall);
        _dummyCall = CallLater(0.1, [this] {
            _dummyCall = 0;
            DisableCameraDummyImage();
        });
    }
}

// Both files must exist before the stored paths and times are compared and overwritten. An
// unchanged set counts as success: the loading panel goes away and nothing is loaded. A missing
// file or a failed load ends in the log line at the bottom.
void ScanScreenController::LoadFolderDataSet(const QString& folder)
{
    const QString xml = QDir(folder).filePath(QStringLiteral("imageTargets.xml"));
    const QString dat = QDir(folder).filePath(QStringLiteral("imageTargets.dat"));
    ARController* ar = ARController::Instance();
    if (QFileInfo(xml).isFile() && QFileInfo(dat).isFile() && ar) {
        if (!CheckIfDataSetChangedAndNeedsToBeLoaded(xml, dat)) {
            if (_loadingPanel) {
                _loadingPanel->Hide(true, NavigationDirection::Forward);
            }
            return;
        }
        if (vision::DataSet* set = ar->LoadDataSet(xml)) {
            ar->SetUpTrackableBehaviours(set);
            if (_loadingPanel) {
                _loadingPanel->Hide(true, NavigationDirection::Forward);
            }
            return;
        }
    }
    Log::Error(QStringLiteral("No dataset found : ") + xml);
}

// Answers whether to load, and also records the new files and unloads the old sets, so it must be
// called once per attempt. The first call finds no stored path and returns true without unloading.
// The same paths with the same times give false. Going from the covers to a book changes the path,
// and an updated cover set changes a time; either one unloads everything and returns true.
bool ScanScreenController::CheckIfDataSetChangedAndNeedsToBeLoaded(const QString& xml, const QString& dat)
{
    const QDateTime xmlTime = QFileInfo(xml).lastModified();
    const QDateTime datTime = QFileInfo(dat).lastModified();
    bool load = false;
    if (_currentLoadedImageTargetsXmlPath.isEmpty()) {
        load = !xml.isEmpty();
    } else if (xml != _currentLoadedImageTargetsXmlPath || dat != _currentLoadedImageTargetsDatPath ||
               xmlTime != _currentWriteTimeXml || datTime != _currentWriteTimeDat) {
        if (ARController* ar = ARController::Instance()) {
            ar->UnloadAllDataSets();
        }
        load = true;
    }
    // Stored before the load: a set that failed is not tried again while its files stay as they are.
    _currentLoadedImageTargetsXmlPath = xml;
    _currentLoadedImageTargetsDatPath = dat;
    _currentWriteTimeXml = xmlTime;
    _currentWriteTimeDat = datTime;
    return load;
}

void ScanScreenController::GetCoverTargetMappingCollection()
{
    _coverTargetMappingCollection = TargetMappingCollection::ReadFile(
        QDir(IOConfig::COVERS_IMAGE_TARGET_DATA_PATH()).filePath(QStringLiteral("targetMapping.json")));
}

// Switches on tracking, camera and recognition together, because the ways of pausing differ: a sub
// menu turns off tracking and camera, leaving the screen may disable recognition too. The
// countdown to the how-to animation starts afresh each time.
void ScanScreenController::ActivateArTracking()
{
    if (!ARController::TrackingEnabled()) {
        ARController::SetTrackingEnabled(true);
    }
    ARController::SetCameraEnabled(true);
    ARController::EnableRecognition();
    ArmHowToTimer(_timeUntilShowScanAnimation);
    if (_scanGfxPanel) {
        _scanGfxPanel->Show(true, NavigationDirection::Forward);
    }
}

// Leaves the camera on. OnSubMenuOpenComplete switches it off once a menu has opened,
// OnNavigatedFromComplete when a content screen has taken over.
void ScanScreenController::DeactivateArTracking()
{
    ARController::SetTrackingEnabled(false);
    CancelHowToTimer();
    if (_currentUsedHowToScanAnimationController) {
        _currentUsedHowToScanAnimationController->Hide(true);
    }
}

// Keeps at most one countdown. If a cover update is running when it ends, the animation is put off
// and the countdown starts again, by at least 1 second so that a very short setting does not spin:
// a setting of 10 waits 10 more, a setting of 0.2 waits 1.
void ScanScreenController::ArmHowToTimer(double seconds)
{
    CancelHowToTimer();
    _howToCall = CallLater(seconds, [this] {
        // Cleared first, because the call has already fired and ArmHowToTimer would otherwise
        // cancel a spent id.
        _howToCall = 0;
        if (AppState::IsMakingCoverUpdates()) {
            ArmHowToTimer(std::max(_timeUntilShowScanAnimation, 1.0));
        } else if (_currentUsedHowToScanAnimationController) {
            _currentUsedHowToScanAnimationController->Show();
        }
    });
}

void ScanScreenController::CancelHowToTimer()
{
    CancelCall(_howToCall);
    _howToCall = 0;
}

// Depends on the mode and on whether a cover update is running, so it is called on arrival and
// again when an update starts or finishes. Both animations are hidden before one is chosen, so the
// one from the previous mode cannot stay on screen.
void ScanScreenController::SetScanInfosVisibility()
{
    for (HowToScanAnimationController* howTo :
         {_howToScanCoverAnimationController.data(), _howToScanPageAnimationController.data()}) {
        if (howTo) {
            howTo->Hide(false);
        }
    }
    const auto texts = [this](bool cover, bool page) {
        SetActive(_scanCoverTextfieldGO, cover);
        SetActive(_headerTextFieldScanModeCover, cover);
        SetActive(_scanPageTextfieldGO, page);
        SetActive(_headerTextFieldScanModePage, page);
    };
    if (AppState::IsMakingCoverUpdates() && _currentScanMode == ScanMode::Covers) {
        texts(true, false);
        SetActive(_howToScanObjectsHolder, false);
        SetActive(_coversUpdatingObjectsHolder, true);
        SetCoverUpdateProgress(0);
        _currentUsedHowToScanAnimationController = _howToScanCoverAnimationController;
    } else {
        SetActive(_howToScanObjectsHolder, true);
        SetActive(_coversUpdatingObjectsHolder, false);
        if (_currentScanMode == ScanMode::Pages) {
            _currentUsedHowToScanAnimationController = _howToScanPageAnimationController;
            texts(false, true);
        } else if (_currentScanMode == ScanMode::Covers) {
            _currentUsedHowToScanAnimationController = _howToScanCoverAnimationController;
            texts(true, false);
        } else {
            texts(false, false);
        }
    }
    emit stateChanged();
}

// A hide still pending from an earlier load is cancelled, as it would otherwise take the image
// away again at once.
void ScanScreenController::EnableCameraDummyImage()
{
    CancelCall(_dummyCall);
    _dummyCall = 0;
    SetActive(_cameraImage, true);
}

void ScanScreenController::DisableCameraDummyImage()
{
    SetActive(_cameraImage, false);
}

library::AvailableBooksController* ScanScreenController::Catalogue()
{
    // The catalogue's owner is a component of the main scene.
    for (const auto& c : SceneRuntime::Instance().Components()) {
        if (auto* books = qobject_cast<library::AvailableBooksController*>(c.data())) {
            return books;
        }
    }
    return nullptr;
}

// The flag is set before the catalogue is looked up, so the handlers obey it even if no catalogue
// is found. Old listeners are removed in both cases, which keeps repeated attaching from
// delivering an event twice.
void ScanScreenController::AttachCoverUpdateHandlers(bool attach)
{
    _coverHandlersAttached = attach;
    library::AvailableBooksController* books = Catalogue();
    if (books == nullptr) {
        return;
    }
    books->UpdateCoversStarted()->RemoveListener(this, &kCoverTag);
    books->UpdateCoversProgressChanged()->RemoveListener(this, &kCoverTag);
    books->UpdateCoversFinished()->RemoveListener(this, &kCoverTag);
    books->UpdateCoversErrorEvent()->RemoveListener(this, &kCoverTag);
    if (attach) {
        books->UpdateCoversStarted()->AddListener(this, [this] { OnUpdateCoversStarted(); }, &kCoverTag);
        books->UpdateCoversProgressChanged()->AddListener(
            this, [this](float p) { OnUpdateCoversProgressChanged(p); }, &kCoverTag);
        books->UpdateCoversFinished()->AddListener(this, [this] { OnUpdateCoversFinished(); }, &kCoverTag);
        books->UpdateCoversErrorEvent()->AddListener(this, [this] { OnUpdateCoversError(); }, &kCoverTag);
    }
}

void ScanScreenController::SetCoverUpdateProgress(float progress)
{
    for (TextfieldProgressInPercentView* view :
         {_progressCoversUpdatedTextField, _progressCoversUpdatedTextFieldShadow}) {
        // A label may be there before it has a view model; it is then passed over.
        if (view != nullptr && view->ViewModel() != nullptr) {
            view->ViewModel()->SetProgress(progress);
        }
    }
}

void ScanScreenController::OnUpdateCoversStarted()
{
    if (!_coverHandlersAttached) {
        return;
    }
    SetScanInfosVisibility();
    SetCoverUpdateProgress(0);
}

void ScanScreenController::OnUpdateCoversProgressChanged(float progress)
{
    if (!_coverHandlersAttached) {
        return;
    }
    SetCoverUpdateProgress(progress);
}

void ScanScreenController::OnUpdateCoversFinished()
{
    if (!_coverHandlersAttached) {
        return;
    }
    SetCoverUpdateProgress(1);
    SetScanInfosVisibility();
    // With a sub menu open, the reload waits so that tracking does not start behind the menu;
    // OnSubMenuHideComplete checks BooksListMustBeRebuilt and catches up. An initial update does
    // not wait.
    const bool subMenuShowing =
        (_subMenusGO && _subMenusGO->isVisible()) ||
        (_submenuFoundDifferentBooksController && _submenuFoundDifferentBooksController->IsOpen()) ||
        (_submenuMediaListController && _submenuMediaListController->IsOpen());
    if (AppState::LatestCoverUpdateProcessIsOrWasInitial() || !subMenuShowing) {
        NowReloadUpdatedImageTargetsAndCovers();
    }
}

void ScanScreenController::OnUpdateCoversError()
{
    if (_coverHandlersAttached && !AppState::LatestCoverUpdateProcessIsOrWasInitial()) {
        Log::Error(
            QStringLiteral("ScanScreenController OnUpdateCoversError() --> hier sollte wohl schon was "
                           "implementiert werden, Fehler beim Update in Background"));
    }
}

void ScanScreenController::OnSubMenuOpenComplete()
{
    // Done when the opening has completed, so the camera picture keeps running during it. Tracking
    // was stopped earlier, when the target was accepted.
    ARController::SetCameraEnabled(false);
}

void ScanScreenController::OnSubMenuHideComplete()
{
    SetActive(_subMenusGO, false);
    // A menu can finish closing after the user has moved to another screen, and tracking must not
    // be started again there.
    if (!IsCurrentScreen()) {
        return;
    }
    if (AppState::BooksListMustBeRebuilt()) {
        NowReloadUpdatedImageTargetsAndCovers();
    } else {
        ActivateArTracking();
    }
}

bool ScanScreenController::IsCurrentScreen() const
{
    NavigationScreen* current = NavigationHelper::GetCurrentScreen();
    return current != nullptr && Object() != nullptr && current->Object() == Object();
}

bool ScanScreenController::IsContentScreen(const NavigationParameters& parameters) const
{
    if (parameters.IsNone() || parameters.NewScreen() == nullptr || parameters.NewScreen()->Object() == nullptr) {
        return false;
    }
    static const QStringList contentViews = {QStringLiteral("VideoPlayerSreenView"),
                                             QStringLiteral("AudioPlayerSreenView"), QStringLiteral("WebViewSreenView"),
                                             QStringLiteral("PhotoViewerScreenView")};
    for (QObject* child : parameters.NewScreen()->Object()->children()) {
        if (qobject_cast<NavigationView*>(child)) {
            // The class name comes with its namespaces, and section() with -1 keeps the part after
            // the last "::", so "a::b::WebViewSreenView" gives "WebViewSreenView". The names in
            // the list must match the class names letter for letter, and only direct children of
            // the screen are looked at.
            const QString name =
                QString::fromLatin1(child->metaObject()->className()).section(QStringLiteral("::"), -1);
            if (contentViews.contains(name)) {
                return true;
            }
        }
    }
    return false;
}

void ScanScreenController::OnNavigatedFrom(const NavigationParameters& parameters)
{
    // A content screen is a detour: the helper is kept, so the former orientation is still known
    // when the user later leaves for good. Any other destination restores it now.
    if (_screenOrientationHelper && !IsContentScreen(parameters)) {
        _screenOrientationHelper->ChangeBackToFormerScreenOrientation();
        _screenOrientationHelper.reset();
    }
    DeactivateArTracking();
    AttachCoverUpdateHandlers(false);
}

void ScanScreenController::OnNavigatedFromComplete(const NavigationParameters& parameters)
{
    // For a content screen only the camera goes off and recognition stays enabled; any other
    // destination disables recognition. ActivateArTracking switches on whatever is needed on
    // return.
    if (IsContentScreen(parameters)) {
        if (ARController::CameraEnabled()) {
            ARController::SetCameraEnabled(false);
        }
    } else {
        ARController::DisableRecognition(false);
    }
}

void ScanScreenController::OpenScanScreenModeCover()
{
    NavigateToScanScreenButton::Open(ScanMode::Covers);
}

void ScanScreenController::OnCameraPictureTapped()
{
    if (ARController* ar = ARController::Instance()) {
        ar->PictureTapped();
    }
}

// Offers two ways out: confirming quits the app, cancelling unloads the scene and goes back. If
// there is no pop-up controller to ask with, it goes back directly.
void ScanScreenController::OnArInitError(int error)
{
    Log::Error(QStringLiteral("ArInitError : ") + vision::InitCodeName(error));
    auto* popUps = Container::Exists() ? Container::Resolve<FeedbackPopUpsController>() : nullptr;
    if (popUps == nullptr) {
        NavigationHelper::NavigateBack(true);
        return;
    }
    if (!_feedbackCameraInitErrorVM) {
        _feedbackCameraInitErrorVM = new FeedbackPopUpViewModel(this);
    }
    _feedbackCameraInitErrorVM->SetMessageText(Language::Text(QStringLiteral("cameraInitError")));
    _feedbackCameraInitErrorVM->SetConfirmButtonText(Language::Text(QStringLiteral("buttonQuitApp")));
    FeedbackPopUpController* popUp = popUps->ShowPopUp(_feedbackCameraInitErrorVM, nullptr, true);
    if (popUp == nullptr) {
        return;
    }
    popUp->ConfirmClicked().AddListener(this,
                                        [](const std::shared_ptr<CustomParameters>&) { QCoreApplication::quit(); });
    popUp->CancelClicked().AddListener(this, [this](const std::shared_ptr<CustomParameters>&) {
        if (SceneManager* scenes = SceneManager::Instance()) {
            Task<> unload = scenes->UnloadAsync(kArScene);
            Q_UNUSED(unload);
        }
        // Cleared without waiting for the unload. A visit while the ARController still exists then
        // stops in SetupArDataBaseAndTracking; once it is gone, the scene is loaded anew.
        _arSceneLoaded = false;
        NavigationHelper::NavigateBack(true);
    });
}

void ScanScreenController::PlaySuccessSound()
{
    if (_scanFeedbackAudioSource) {
        // Called by name through the meta-object system, so the audio source can be any object
        // with an invokable play().
        QMetaObject::invokeMethod(_scanFeedbackAudioSource, "play");
    }
}

}  // namespace folivo::scan
