/*
 * Holds the state that the camera screen keeps between its callbacks, and the properties through
 * which QML hands in panels, texts and menus. The object pointers are QPointers: they read null
 * until they are set, and again once the object is destroyed. OnNavigatedTo sets the mode that the
 * later steps read, while the stored paths, call ids and flags tell those steps what is loaded,
 * pending or attached.
 */
#pragma once

#include "frame/navigation/NavigationInterfaces.h"
#include "frame/navigation/Panel.h"
#include "platform/scene/Component.h"
#include "scan/ScanModeDefinitions.h"
#include "scan/TargetMapping.h"
#include "ui/dialogs/FeedbackPopUps.h"
#include "ui/display/Orientation.h"
#include "ui/widgets/ProgressViews.h"

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QPointer>
#include <QQuickItem>

#include <memory>

// The code generated by moc needs the full types for the pointer properties below. This gives them
// to moc's output alone, so files that include this header get by with the forward declarations.
Q_MOC_INCLUDE("scan/HowToScan.h")
Q_MOC_INCLUDE("scan/submenus/SubMenus.h")

namespace folivo::library {
class AvailableBooksController;
class ChapterViewModel;
class PublicationViewModel;
}  // namespace folivo::library

namespace folivo::scan {

class HowToScanAnimationController;
class SubmenuFoundDifferentBooksController;
class SubmenuMediaListController;
class TrackableEventHandler;

// Drives the camera screen: on arrival it reads the mode, loads the scene "AR" with the tracker once, loads the
// mode's target set only when its files changed, and scans; a recognised cover opens its book or the choice of
// books, a recognised page the media it holds. The only component that switches the tracker on and off.
class ScanScreenController : public folivo::Component, public INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::Panel* _scanGfxPanel MEMBER _scanGfxPanel)
    Q_PROPERTY(QQuickItem* _headerTextFieldScanModeCover MEMBER _headerTextFieldScanModeCover)
    Q_PROPERTY(QQuickItem* _headerTextFieldScanModePage MEMBER _headerTextFieldScanModePage)
    Q_PROPERTY(QQuickItem* _scanCoverTextfieldGO MEMBER _scanCoverTextfieldGO)
    Q_PROPERTY(QQuickItem* _scanPageTextfieldGO MEMBER _scanPageTextfieldGO)
    Q_PROPERTY(QQuickItem* _howToScanObjectsHolder MEMBER _howToScanObjectsHolder)
    Q_PROPERTY(QQuickItem* _coversUpdatingObjectsHolder MEMBER _coversUpdatingObjectsHolder)
    Q_PROPERTY(
        folivo::TextfieldProgressInPercentView* _progressCoversUpdatedTextField MEMBER _progressCoversUpdatedTextField)
    Q_PROPERTY(folivo::TextfieldProgressInPercentView* _progressCoversUpdatedTextFieldShadow MEMBER
                   _progressCoversUpdatedTextFieldShadow)
    Q_PROPERTY(folivo::scan::HowToScanAnimationController* _howToScanCoverAnimationController MEMBER
                   _howToScanCoverAnimationController)
    Q_PROPERTY(folivo::scan::HowToScanAnimationController* _howToScanPageAnimationController MEMBER
                   _howToScanPageAnimationController)
    Q_PROPERTY(folivo::Panel* _loadingPanel MEMBER _loadingPanel)
    Q_PROPERTY(QQuickItem* _subMenusGO MEMBER _subMenusGO)
    Q_PROPERTY(folivo::scan::SubmenuFoundDifferentBooksController* _submenuFoundDifferentBooksController MEMBER
                   _submenuFoundDifferentBooksController)
    Q_PROPERTY(folivo::scan::SubmenuMediaListController* _submenuMediaListController MEMBER _submenuMediaListController)
    Q_PROPERTY(double _timeUntilShowScanAnimation MEMBER _timeUntilShowScanAnimation)
    Q_PROPERTY(folivo::FeedbackPopUpViewModel* _feedbackCameraInitErrorVM MEMBER _feedbackCameraInitErrorVM)
    Q_PROPERTY(QQuickItem* _cameraImage MEMBER _cameraImage)
    Q_PROPERTY(QObject* _cameraView MEMBER _cameraView)
    Q_PROPERTY(QObject* _scanFeedbackAudioSource MEMBER _scanFeedbackAudioSource)
    Q_PROPERTY(int scanMode READ ScanModeValue NOTIFY stateChanged)
public:
    explicit ScanScreenController(QObject* parent = nullptr);
    ~ScanScreenController() override;

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    // Reads the mode that OnNavigatedTo has stored, so it must run after it.
    void OnNavigatedToComplete(const NavigationParameters& parameters) override;
    void OnNavigatedFrom(const NavigationParameters& parameters) override;
    void OnNavigatedFromComplete(const NavigationParameters& parameters) override;

    Q_INVOKABLE void OpenScanScreenModeCover();
    // A tap on the camera picture, outside the controls.
    Q_INVOKABLE void OnCameraPictureTapped();
    // Opens the menu but does not stop tracking; CheckIfTargetIsCoverTarget does that before it
    // calls this or ShowBookDownloadMenu.
    void ShowFoundBooksMenu(const QStringList& bookIds);
    void ShowBookDownloadMenu(const QString& bookId);

    // The recognition handlers (what a found target means).
    void OnArTargetFound(TrackableEventHandler* handler);
    void OnArTargetIdFound(const QString& targetId);

    // The catalogue and cover update running in the background.
    void OnUpdateCoversStarted();
    void OnUpdateCoversProgressChanged(float progress);
    void OnUpdateCoversFinished();
    void OnUpdateCoversError();

    ScanMode CurrentScanMode() const { return _currentScanMode; }
    // The mode as a plain number for the QML property; Pages reads as 2.
    int ScanModeValue() const { return static_cast<int>(_currentScanMode); }
    // True from the loading of the scene until the user cancels the start-up error. It does not
    // say that the tracker has started; OnArInitiated marks that.
    bool IsArSceneLoaded() const { return _arSceneLoaded; }
    // Null until a mapping has been read. The controller keeps the ownership and replaces the
    // object on the next read, so the pointer should not be stored.
    const TargetMappingCollection* CoverMapping() const { return _coverTargetMappingCollection.get(); }
    HowToScanAnimationController* CurrentHowTo() const { return _currentUsedHowToScanAnimationController; }
    // The path last accepted for comparison. It is stored before the load, so it can name a set
    // that failed to load.
    const QString& CurrentLoadedXmlPath() const { return _currentLoadedImageTargetsXmlPath; }

signals:
    // Also emitted when the mode is the same as before, so a handler must not take it as proof of
    // a change.
    void stateChanged();

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void Initialize();
    void SetupArDataBaseAndTracking();
    void LoadArScene();
    Task<> PermissionRoutine();
    void OnArSceneLoaded(const QString& name);
    void OnArInitiated();
    void OnArInitError(int error);
    void PrepareImageTargets();
    void NowReloadUpdatedImageTargetsAndCovers();
    void LoadImageTargetsDataSet();
    void LoadFolderDataSet(const QString& folder);
    bool CheckIfDataSetChangedAndNeedsToBeLoaded(const QString& xml, const QString& dat);
    void GetCoverTargetMappingCollection();
    void ActivateArTracking();
    void DeactivateArTracking();
    void ArmHowToTimer(double seconds);
    void CancelHowToTimer();
    void SetScanInfosVisibility();
    void EnableCameraDummyImage();
    void DisableCameraDummyImage();
    void AttachCoverUpdateHandlers(bool attach);
    // Both progress labels, the text and its shadow copy.
    void SetCoverUpdateProgress(float progress);
    static library::AvailableBooksController* Catalogue();
    void OnSubMenuOpenComplete();
    void OnSubMenuHideComplete();
    bool IsContentScreen(const NavigationParameters& parameters) const;
    bool IsCurrentScreen() const;
    void PlaySuccessSound();
    void ShowPageContentMenu(const QStringList& ids, library::ChapterViewModel* chapter);
    void CheckIfTargetIsCoverTarget(const QString& targetId);
    void CheckIfTargetIsPageTarget(const QString& targetId);
    QStringList RemoveInvalidCoverIds(QStringList ids) const;
    library::ChapterViewModel* GetChapterOfBookByContentId(const QString& id,
                                                           library::PublicationViewModel* book) const;
    void SetActive(QQuickItem* item, bool active);

    ScanMode _currentScanMode = ScanMode::Undefined;
    QPointer<Panel> _scanGfxPanel;
    QPointer<QQuickItem> _headerTextFieldScanModeCover;
    QPointer<QQuickItem> _headerTextFieldScanModePage;
    QPointer<QQuickItem> _scanCoverTextfieldGO;
    QPointer<QQuickItem> _scanPageTextfieldGO;
    QPointer<QQuickItem> _howToScanObjectsHolder;
    QPointer<QQuickItem> _coversUpdatingObjectsHolder;
    QPointer<TextfieldProgressInPercentView> _progressCoversUpdatedTextField;
    QPointer<TextfieldProgressInPercentView> _progressCoversUpdatedTextFieldShadow;
    QPointer<HowToScanAnimationController> _howToScanCoverAnimationController;
    QPointer<HowToScanAnimationController> _howToScanPageAnimationController;
    // One of the two controllers above, picked by SetScanInfosVisibility. The countdown shows this
    // one and DeactivateArTracking hides it.
    QPointer<HowToScanAnimationController> _currentUsedHowToScanAnimationController;
    QPointer<Panel> _loadingPanel;
    // Holder of the sub menus. OnUpdateCoversFinished takes its visibility alone as a sign that a
    // menu is open; a return to the screen also checks the menus themselves.
    QPointer<QQuickItem> _subMenusGO;
    QPointer<SubmenuFoundDifferentBooksController> _submenuFoundDifferentBooksController;
    QPointer<SubmenuMediaListController> _submenuMediaListController;
    // Seconds from the start of tracking to the how-to animation. QML can change it, and a new
    // value counts from the next countdown.
    double _timeUntilShowScanAnimation = 10;
    bool _arSceneLoaded = false;
    std::shared_ptr<TargetMappingCollection> _coverTargetMappingCollection;
    bool _initialized = false;
    // Set from QML, or created at the first start-up error as a child of the controller and then
    // used again.
    QPointer<FeedbackPopUpViewModel> _feedbackCameraInitErrorVM;
    // Exists from a forward arrival in Pages mode until the screen is left for something other
    // than a content screen. In the other modes it is null.
    std::unique_ptr<ScreenOrientationHelper> _screenOrientationHelper;
    QPointer<QQuickItem> _cameraImage;
    QPointer<QObject> _cameraView;
    QPointer<QObject> _scanFeedbackAudioSource;
    // This path, the .dat path and the two write times describe one set and are written together.
    // An empty path here means that no set has been compared yet, so there is nothing to unload.
    QString _currentLoadedImageTargetsXmlPath;
    QString _currentLoadedImageTargetsDatPath;
    QDateTime _currentWriteTimeXml;
    QDateTime _currentWriteTimeDat;
    // Ids of delayed calls, with 0 for none pending. Each callback sets its own id back to 0 when
    // it fires.
    int _howToCall = 0;
    int _dummyCall = 0;
    // Checked by the cover update handlers, which are public and so can be called without a
    // listener being attached.
    bool _coverHandlersAttached = false;
    // Tells OnRemove that a SceneLoaded listener has to be taken off; it stays true once set.
    bool _sceneListening = false;
    // Keeps hold of the running permission request, so that LoadArScene can stop it before it
    // starts another.
    Task<> _permission;
};

}  // namespace folivo::scan
