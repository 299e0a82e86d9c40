#pragma once

#include "filesync/queue/FileSyncQueue.h"
#include "filesync/web/CancellationHandler.h"
#include "frame/mvvm/ViewModelBase.h"
#include "frame/navigation/ParameterBags.h"
#include "frame/util/TypedEvents.h"
#include "library/model/BooksMeta.h"
#include "platform/scene/Task.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QUrl>
#include <QVariantList>

#include <memory>

namespace folivo::library {

class ChapterViewModel;
class FeedbackPopUpHandle;

namespace ContentStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentStates)
// What of a book is on the device.
enum class LocalContentState { NothingLoaded = 0, MinimumRequiredDataLoaded = 1, PartiallyLoaded = 2, FullyLoaded = 3 };
Q_ENUM_NS(LocalContentState)
// What of a book is being downloaded.
enum class DownloadContentState { NothingLoading = 0, PartiallyLoading = 1, FullyLoading = 2 };
Q_ENUM_NS(DownloadContentState)
}  // namespace ContentStates

// One catalogue book as the screens see it: what of it is on the device and being downloaded, its library
// membership and "new" mark, its cover and colour, its chapters and its requests on the sync queue. One
// instance per book for the life of the process. Downloads, cancels, deletions and updates are its flows, each
// in a file of its own.
class PublicationViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool IsNew READ IsNew NOTIFY changed)
    Q_PROPERTY(int CurrentContentState READ CurrentContentStateValue NOTIFY changed)
    Q_PROPERTY(int CurrentLoadingState READ CurrentLoadingStateValue NOTIFY changed)
    Q_PROPERTY(float DownloadSizeUnloadedChapters READ DownloadSizeUnloadedChapters NOTIFY changed)
    Q_PROPERTY(bool IsInLibrary READ IsInLibrary NOTIFY changed)
    Q_PROPERTY(QImage PreviewImage READ PreviewImage NOTIFY changed)
    Q_PROPERTY(bool hasPreviewImage READ HasPreviewImage NOTIFY changed)
    Q_PROPERTY(bool coverUnavailable READ CoverUnavailable NOTIFY changed)
    Q_PROPERTY(QUrl CoverUrl READ CoverUrl NOTIFY changed)
    Q_PROPERTY(QColor Color READ Color NOTIFY changed)
    Q_PROPERTY(bool UpdateAvailable READ UpdateAvailable NOTIFY changed)
    Q_PROPERTY(bool ContentDownloadsRunning READ ContentDownloadsRunning NOTIFY changed)
    Q_PROPERTY(QString Title READ Title NOTIFY changed)
    Q_PROPERTY(QString Subtitle READ Subtitle NOTIFY changed)
    Q_PROPERTY(QString Directory READ Directory NOTIFY changed)
    Q_PROPERTY(QVariantList ChapterButtonsList READ ChapterButtonObjects NOTIFY changed)
    Q_PROPERTY(folivo::SceneEvent* _downloadProcessFinished READ DownloadProcessFinished CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _updateAvailableEvent READ UpdateAvailableEvent CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _downloadRequiredDataForScanModeProgress READ DownloadRequiredDataForScanModeProgress
                   CONSTANT)
public:
    using LocalContentState = ContentStates::LocalContentState;
    using DownloadContentState = ContentStates::DownloadContentState;

    // One of the book's two structural requests ("meta" and "data/requiredData").
    struct PublicationDownloadRequest {
        int hash = 0;
        QString localPath;
    };

    explicit PublicationViewModel(QObject* parent = nullptr);
    explicit PublicationViewModel(PublicationPtr publication, QObject* parent = nullptr);
    ~PublicationViewModel() override;

    static PublicationViewModel* CreateFromPublication(PublicationPtr publication, QObject* parent = nullptr);
    void RecreateFromPublication(PublicationPtr publication);

    // Raised whenever any book's library membership turns on, so that the library screen rebuilds its cards.
    static Event<PublicationViewModel*>& AddedToLibrary();
    // Raised whenever any book leaves the library, so that what offers the library can follow.
    static Event<PublicationViewModel*>& RemovedFromLibrary();

    // Properties.
    bool IsNew() const { return _isNew; }
    void SetIsNew(bool isNew);
    LocalContentState CurrentContentState() const { return _currentContentState; }
    int CurrentContentStateValue() const { return static_cast<int>(_currentContentState); }
    void SetCurrentContentState(LocalContentState state);
    DownloadContentState CurrentLoadingState() const { return _currentLoadingState; }
    int CurrentLoadingStateValue() const { return static_cast<int>(_currentLoadingState); }
    void SetCurrentLoadingState(DownloadContentState state);
    float DownloadSizeUnloadedChapters() const { return _downloadSizeUnloadedChapters; }
    void SetDownloadSizeUnloadedChapters(float megabytes);
    bool IsInLibrary() const;
    void SetIsInLibrary(bool inLibrary);
    QImage PreviewImage() const { return _previewImage; }
    bool HasPreviewImage() const { return !_previewImage.isNull(); }
    // The last load found no cover: the catalogue names none, or its file is missing or no picture.
    bool CoverUnavailable() const
    {
        return _coverUnavailable || (_publicationData && _publicationData->image.isEmpty());
    }
    void SetPreviewImage(const QImage& image);
    // The cover file's address for an image element; empty without a record.
    QUrl CoverUrl() const;
    QString CoverPath() const;
    QColor Color() const { return _color; }
    void SetColor(const QColor& color);
    const PublicationPtr& PublicationData() const { return _publicationData; }
    void SetPublicationData(PublicationPtr publication);
    bool UpdateAvailable() const { return _updateAvailable; }
    void SetUpdateAvailable(bool available);
    QString Title() const;
    QString Subtitle() const;
    QString Directory() const;

    const QList<ChapterViewModel*>& ChapterButtonsList() const { return _chapterButtonsList; }
    QVariantList ChapterButtonObjects() const;
    // Replaces the list as a whole (tests and the content checker build lists by hand).
    void SetChapterButtonsList(QList<ChapterViewModel*> chapters);
    const QMap<int, ChapterViewModel*>& ActiveQueuedLoadingRequests() const { return _activeLoadingRequests; }

    FloatEvent* DownloadRequiredDataForScanModeProgress() { return &_downloadRequiredDataForScanModeProgress; }
    FloatEvent* DownloadRequiredDataForAvallainProgress() { return &_downloadRequiredDataForAvallainProgress; }
    FloatEvent* DownloadRequiredDataForMarkerTextsProgress() { return &_downloadRequiredDataForMarkerTextsProgress; }
    VoidEvent* DownloadProcessFinished() { return &_downloadProcessFinished; }
    StringEvent* UpdateAvailableEvent() { return &_updateAvailableEvent; }

    // Content description and states.
    Q_INVOKABLE void CreateChapters(bool forceRebuild);
    Q_INVOKABLE void LoadAndSetPreviewImage();
    void UpdateLocalState();
    void UpdateLoadingState();
    void UpdateDownloadSizeAll();
    Q_INVOKABLE bool CanAnyButtonStartDownloadProcess() const;
    bool ContentDownloadsRunning() const { return !_activeLoadingRequests.isEmpty(); }
    bool ExistQueuedLoadingRequests() const;
    // Whether the chapter's folder is in the mirror (false for a folder name that is not one plain level).
    bool ChapterFolderExists(const Chapter& chapter) const;

    // Request bookkeeping.
    void AddQueuedLoadingRequest(int key, ChapterViewModel* vm);
    ChapterViewModel* GetDownloadContentVMFromActiveLoadingRequests(int key) const;
    void RemoveQueuedLoadingRequest(int key);

    // Library membership and flags.
    Q_INVOKABLE void AddBookToLibrary();
    Q_INVOKABLE void RemoveBookFromLibrary();
    Q_INVOKABLE void RemoveIsNewFlag();
    bool WasEverPressedInThePast() const;
    Q_INVOKABLE bool IsAuthorityHintRequired() const;
    void SetAuthorityHintConfirmed();
    void SetUpdateState(bool isUpdating);
    bool IsIncompleteUpdated() const;
    void ClearPreferences();
    void ResetLearnProgressForChapter(const Chapter& chapter, bool save);
    void ResetAllLearnProgress();

    // Opening the book.
    Q_INVOKABLE bool IsAppUpdatedRequired() const;
    FeedbackPopUpHandle* ShowAppUpdateRequiredHint();
    void OnConfirmAppUpdateRequired(const CustomParameters& parameters);
    void GoToAppStore();
    Q_INVOKABLE void ShowInBookDownloadMenu(bool canNavigateBack);

    // Downloads.
    Q_INVOKABLE void DownloadChapter(folivo::library::ChapterViewModel* vm, bool needsCheckForWiFi,
                                     bool isPartOfDownloadAll);
    FeedbackPopUpHandle* ShowFeedbackOnDownloadWithMobileData(int downloadSize, const CustomParameters& parameters);
    void ConfirmDownloadChapterWithoutWifi(const CustomParameters& parameters);
    void PerformDownloadChapter(ChapterViewModel* vm);
    void OnQueuedDownloadProcessBegin(filesync::Queue::ProgressInfo& info);
    void OnDownloadContentRequiredDataProgressChanged(filesync::Queue::ProgressInfo& info);
    void OnQueuedDownloadProcessFinished(filesync::Queue::ProgressInfo& info);
    void OnQueuedDownloadProcessCanceled(filesync::FileSyncQueue::SyncRequest& request);
    void ShowToastMessageOnFinishedDownloads(int downloadsCount);
    Q_INVOKABLE void DownloadAll();
    FeedbackPopUpHandle* ShowAuthorityHint();
    void OnClickConfirmAuthorityHintDownloadAll(const CustomParameters& parameters);
    Q_INVOKABLE int GetDownloadSizeOfAllUnloadedChapters() const;
    void PerformDownloadAll(const CustomParameters& parameters);
    // More than 5 MB, on mobile data, asks first.
    static bool NeedsDownloadSizeFeedbackHintOnMobileData(float downloadSize) { return downloadSize > 5.0f; }

    // Cancels and deletions.
    Q_INVOKABLE void CancelDownloadingChapter(folivo::library::ChapterViewModel* vm);
    bool IsLastLocalChapter(const ChapterViewModel* vm) const;
    bool AreOtherChaptersLoading(const ChapterViewModel* vm) const;
    void CancelingDownloadingRequiredContent();
    void CancelDownloadingInLoadingQueue(int key);
    void DeleteChapterViaFileSyncerAndFileSystem(ChapterViewModel* vm);
    Q_INVOKABLE void CancelAllDownloads(bool deleteContentFromCanceledRequests);
    void MakeTheCancelOfAllDownloads(bool deleteContentFromCanceledRequests, bool cleanUpFileSyncAndUpdateStates);
    void CleanUpFileSyncAndUpdateStatesAfterCancelAllDownloads();
    Task<> DeleteChapter(ChapterViewModel* vm, bool updatePublicationLocalState);
    Task<> DeleteAll();
    Task<bool> CheckIfUpdateAvailable();
    Task<> MakeUpdate();
    Q_INVOKABLE void CancelUpdate();
    // QML entries to the asynchronous flows; nobody waits for them.
    Q_INVOKABLE void deleteChapter(folivo::library::ChapterViewModel* vm);
    Q_INVOKABLE void deleteAll();
    Q_INVOKABLE void checkIfUpdateAvailable();
    Q_INVOKABLE void makeUpdate();

    // The book's folder name in service paths; empty (with a log line) when it is not one plain level.
    QString SafeDirectory() const;

signals:
    void changed();

private:
    void ApplyColor();
    QString ChapterServicePath(const Chapter& chapter) const;

    bool _isNew = false;
    LocalContentState _currentContentState = LocalContentState::NothingLoaded;
    DownloadContentState _currentLoadingState = DownloadContentState::NothingLoading;
    float _downloadSizeUnloadedChapters = 0;
    mutable bool _isInLibrary = false;
    QImage _previewImage;
    bool _coverUnavailable = false;
    QColor _color = QColor(0, 0, 0, 255);
    PublicationPtr _publicationData;
    bool _updateAvailable = false;
    filesync::CancellationHandlerPtr _cancellationHandlerBookUpdate;
    QMap<int, ChapterViewModel*> _activeLoadingRequests;
    std::unique_ptr<PublicationDownloadRequest> _imageTargetsDownloadRequest;
    std::unique_ptr<PublicationDownloadRequest> _bookJsonDownloadRequest;
    bool _isInDownloadModeLoadingAll = false;
    int _requestedDownloadsCount = 0;
    QList<ChapterViewModel*> _chapterButtonsList;
    FloatEvent _downloadRequiredDataForScanModeProgress;
    FloatEvent _downloadRequiredDataForAvallainProgress;
    FloatEvent _downloadRequiredDataForMarkerTextsProgress;
    VoidEvent _downloadProcessFinished;
    StringEvent _updateAvailableEvent;
};

}  // namespace folivo::library
