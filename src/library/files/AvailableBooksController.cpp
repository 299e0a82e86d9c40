/*
 * Keeps the app's list of books in step with the catalogue file, picks the start screen from it
 * and runs the cover updates. BuildOrUpdatePublicationViewModels reads the catalogue, removes what
 * has left it and then reorders or extends the shared list in AppState. A cover update runs
 * through two coroutines: MakeCoverUpdatesRoutine decides whether to download, and DownloadRoutine
 * does the work and raises the events. Two stored flags tell later runs that an update did not
 * finish, and errors go to different events for initial and later updates.
 */
#include "library/files/AvailableBooksController.h"

#include "filesync/web/SyncErrors.h"
#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/settings/AppSettings.h"
#include "frame/settings/IOConfig.h"
#include "library/files/FilesController.h"
#include "library/model/AppState.h"
#include "library/model/MirrorFiles.h"
#include "library/model/SleepTimeoutController.h"
#include "library/model/SpritesContainer.h"
#include "library/screens/BookSelectionModeMenuScreenView.h"
#include "library/screens/LibraryScreenView.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/FrameLoop.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace folivo::library {

namespace {

// Both flags live in the preference store, so an update cut short by closing the app still counts
// as incomplete at the next start.
const QString kInitialIncomplete = QStringLiteral("initialCoverUpdatesAreIncomplete");
const QString kIncomplete = QStringLiteral("coverUpdatesAreIncomplete");

void SetFlag(const QString& key, bool value)
{
    PreferenceStore::Instance().SetInt(key, value ? 1 : 0);
    // Saving at once puts the flag in the store before the download that it guards begins.
    PreferenceStore::Instance().Save();
}

QString MessageOf(const std::exception_ptr& error)
{
    // An exception_ptr gives up its text only by being rethrown, so the pointer must not be null
    // here.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Deletes the subfolders of `folder` that name no book of the catalogue, with their unzipped copies.
void DeleteFoldersOfNoBook(const QString& folder, const QSet<QString>& directories, bool alsoUnzipped)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        return;
    }
    // NoDotAndDotDot matters: with "." or ".." in the list, the removal below could delete the
    // folder itself or its parent.
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        if (directories.contains(*it)) {
            continue;
        }
        Log::Info(QStringLiteral("A book that left the catalogue is deleted: ") + *it);
        QDir(dir.filePath(*it)).removeRecursively();
        // The pass over the downloaded books also deletes the unzipped copy of each; the pass over
        // the unzipped folder passes false, as there the subfolder is that copy.
        if (alsoUnzipped) {
            QDir unzipped(IOConfig::GetLocalUnzippedBookPath(*it));
            if (unzipped.exists()) {
                unzipped.removeRecursively();
            }
        }
    }
}

}  // namespace

AvailableBooksController::AvailableBooksController(QObject* parent) : Component(parent)
{
}

AvailableBooksController::~AvailableBooksController() = default;

void AvailableBooksController::OnCreate()
{
    Container::RegisterInstance(this);
    // Joining or leaving the library changes what LibraryPublications() returns, so both events
    // tell the scene to read the lists again.
    PublicationViewModel::AddedToLibrary().AddListener(this,
                                                       [this](PublicationViewModel*) { emit publicationsChanged(); });
    PublicationViewModel::RemovedFromLibrary().AddListener(
        this, [this](PublicationViewModel*) { emit publicationsChanged(); });
}

QList<QObject*> AvailableBooksController::Publications() const
{
    QList<QObject*> books;
    for (PublicationViewModel* book : AppState::PublicationViewModels()) {
        books.append(book);
    }
    return books;
}

QList<QObject*> AvailableBooksController::LibraryPublications() const
{
    QList<QObject*> books;
    for (PublicationViewModel* book : AppState::PublicationViewModels()) {
        if (book->IsInLibrary()) {
            books.append(book);
        }
    }
    return books;
}

QVariantList AvailableBooksController::PublicationObjects() const
{
    // Wraps the same objects as Publications() in variants; no book is copied.
    QVariantList books;
    for (QObject* book : Publications()) {
        books.append(QVariant::fromValue(book));
    }
    return books;
}

QVariantList AvailableBooksController::LibraryPublicationObjects() const
{
    QVariantList books;
    for (QObject* book : LibraryPublications()) {
        books.append(QVariant::fromValue(book));
    }
    return books;
}

bool AvailableBooksController::IsMakingCoverUpdates()
{
    return AppState::IsMakingCoverUpdates();
}

void AvailableBooksController::OnReady()
{
    if (_chooseStartScreen) {
        ChooseStartScreen();
    }
}

bool AvailableBooksController::IsLocalBookDataAvailable()
{
    return QFileInfo(IOConfig::BOOKS_META_DATA_FILE()).isFile();
}

bool AvailableBooksController::InitialCoverUpdatesAreIncomplete()
{
    // A key that was never written reads as 0, so a fresh install does not count as incomplete;
    // there the missing catalogue file decides.
    return PreferenceStore::Instance().GetInt(kInitialIncomplete, 0) == 1;
}

void AvailableBooksController::SetInitialCoverUpdatesAreIncomplete(bool value)
{
    SetFlag(kInitialIncomplete, value);
}

bool AvailableBooksController::CoverUpdatesAreIncomplete()
{
    return PreferenceStore::Instance().GetInt(kIncomplete, 0) == 1;
}

void AvailableBooksController::SetCoverUpdatesAreIncomplete(bool value)
{
    SetFlag(kIncomplete, value);
}

void AvailableBooksController::Call(QObject* target, const char* method)
{
    if (target == nullptr) {
        return;
    }
    // indexOfMethod wants the full signature: "Reset" is looked up as "Reset()", so only methods
    // callable without arguments are found.
    if (target->metaObject()->indexOfMethod(QByteArray(method) + "()") < 0) {
        Log::Warning(QStringLiteral("%1 has no method %2").arg(target->metaObject()->className(), method));
        return;
    }
    // The direct connection runs the method before Call returns, so the steps after a call can
    // count on its effect.
    QMetaObject::invokeMethod(target, method, Qt::DirectConnection);
}

void AvailableBooksController::ChooseStartScreen()
{
    // A catalogue file alone is not enough: after an interrupted first update it may exist while
    // the covers are not complete, so the first update is offered again.
    if (!IsLocalBookDataAvailable() || InitialCoverUpdatesAreIncomplete()) {
        Call(_bookSelectionController, "ClearCoverButtonsList");
        NavigationParameters parameters;
        parameters.Add(QStringLiteral("showInitialUpdate"), true);
        NavigationHelper::NavigateTo<BookSelectionModeMenuScreenView>(parameters, true, true);
        return;
    }
    // True means that at least one book is in the library, which opens the library screen;
    // otherwise the pupil first chooses books, without the initial update.
    if (BuildOrUpdatePublicationViewModels()) {
        CallLater(LIBRARY_OPEN_DELAY,
                  [] { NavigationHelper::NavigateTo<LibraryScreenView>(NavigationParameters(), true, true); });
        return;
    }
    NavigationParameters parameters;
    parameters.Add(QStringLiteral("showInitialUpdate"), false);
    NavigationHelper::NavigateTo<BookSelectionModeMenuScreenView>(parameters, true, true);
}

// Matches the catalogue to the existing view models by directory, so a known book keeps its object
// and a new one gets a fresh one. The list ends up in catalogue order, and the result tells
// whether some book is in the library.
bool AvailableBooksController::BuildOrUpdatePublicationViewModels()
{
    // This call is the rebuild that the mark asks for, so it is cleared first.
    AppState::SetBooksListMustBeRebuilt(false);
    Call(_publicationsImagesAsyncLoader, "Reset");
    BooksMetaDataPtr meta = ReadCatalogueFile(IOConfig::BOOKS_META_DATA_FILE());
    _booksMetaData = meta;
    AppState::BooksMetaData = meta;
    FilesController* files = FilesController::Instance();
    // An unreadable or empty catalogue must stop here: with no directories to compare against, the
    // removal below would treat the folder of each book as left over and delete it.
    if (!meta || meta->publications.isEmpty()) {
        Call(_bookSelectionController, "ClearCoverButtonsList");
        if (files != nullptr) {
            files->CheckIntegritySyncron();
        }
        return false;
    }
    // Runs before the merge, so that books that are gone no longer take up places in the list that
    // the positions below refer to.
    RemoveBooksThatLeftTheCatalogue(meta);

    QList<PublicationViewModel*>& list = AppState::PublicationViewModels();
    bool foundInLibrary = false;
    int position = 0;
    for (const PublicationPtr& publication : std::as_const(meta->publications)) {
        if (!publication) {
            Log::Error(QStringLiteral("Watch out, an publication is null! --> JSON Error?"));
            continue;
        }
        // The directory serves as the book's key and as a folder name on disk, so an entry with an
        // unusable one gets no view model. It does not advance the position either, which leaves
        // no gap.
        if (!IsSafeFolderName(publication->directory)) {
            Log::Error(QStringLiteral("A publication whose directory is not one plain folder name is skipped: \"%1\"")
                           .arg(publication->directory));
            continue;
        }
        PublicationViewModel* vm = nullptr;
        qsizetype found = -1;
        for (qsizetype j = 0; j < list.size(); ++j) {
            if (list[j]->PublicationData() && list[j]->PublicationData()->directory == publication->directory) {
                found = j;
                break;
            }
        }
        if (found >= 0) {
            vm = list[found];
            vm->RecreateFromPublication(publication);
            vm->SetPublicationData(publication);
            // With the list A, B, C and the catalogue C, A, B, C is found at 2 and moved to 0,
            // giving C, A, B; A and B are then already in place. A directory listed twice is found
            // before the current position and stays there.
            if (position < found) {
                list.removeAt(found);
                list.insert(position, vm);
            }
        } else {
            vm = PublicationViewModel::CreateFromPublication(publication);
            // A new book takes the place it has in the catalogue; once the position reaches the
            // end of the list it is appended.
            if (position < list.size()) {
                list.insert(position, vm);
            } else {
                list.append(vm);
            }
        }
        vm->SetIsNew(!vm->WasEverPressedInThePast());
        // One book in the library settles the answer, so later books are not asked.
        if (!foundInLibrary) {
            foundInLibrary = vm->IsInLibrary();
        }
        ++position;
    }
    // The cards are built only now, when the list has its final order.
    Call(_bookSelectionController, "BuildPublicationCards");
    if (files != nullptr) {
        files->CheckIntegritySyncron();
    }
    emit publicationsChanged();
    return foundInLibrary;
}

// Works in two steps: it first collects the directories of the whole catalogue, then deletes
// folders and view models not among them. One bad entry cancels the removal before anything is
// deleted, since the folder of that book would look like one that belongs to no book.
void AvailableBooksController::RemoveBooksThatLeftTheCatalogue(const BooksMetaDataPtr& meta)
{
    QSet<QString> directories;
    for (const PublicationPtr& publication : std::as_const(meta->publications)) {
        if (!publication) {
            Log::Error(QStringLiteral("Watch out, an publication is null! --> JSON Error?"));
            Log::Warning(QStringLiteral("The catalogue is damaged: no book is removed on this read"));
            return;
        }
        if (!IsSafeFolderName(publication->directory)) {
            Log::Warning(
                QStringLiteral("The catalogue names a book without a usable directory: no book is removed on "
                               "this read"));
            return;
        }
        directories.insert(publication->directory);
    }
    DeleteFoldersOfNoBook(IOConfig::Join(IOConfig::FILES_PATH(), QStringLiteral("books")), directories, true);
    DeleteFoldersOfNoBook(IOConfig::Join(IOConfig::Unzipped_PATH(), QStringLiteral("books")), directories, false);
    QList<PublicationViewModel*>& list = AppState::PublicationViewModels();
    // Walking backwards keeps removeAt from shifting entries that are still to be checked.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        PublicationViewModel* vm = list[i];
        const QString directory = vm->PublicationData() ? vm->PublicationData()->directory : QString();
        if (!directories.contains(directory)) {
            list.removeAt(i);
            vm->ClearPreferences();
        }
    }
}

bool AvailableBooksController::LibraryContainsBooks() const
{
    // Answers from the catalogue read by the last build, so before the first build it is false.
    if (!_booksMetaData) {
        return false;
    }
    for (const PublicationPtr& publication : std::as_const(_booksMetaData->publications)) {
        if (publication && Publication::IsPublicationInLibrary(*publication)) {
            return true;
        }
    }
    return false;
}

void AvailableBooksController::GetUpdateSize(std::function<void(qint64)> onUpdateSizeReceived,
                                             std::function<void(std::exception_ptr)> onFail)
{
    // The lambda captures nothing and takes its data as parameters, because a coroutine keeps its
    // parameters in its own frame, while captures would die with the lambda when GetUpdateSize
    // returns.
    auto run = [](QPointer<AvailableBooksController> self, std::function<void(qint64)> received,
                  std::function<void(std::exception_ptr)> fail) -> Task<> {
        try {
            FilesController* files = FilesController::Instance();
            if (files == nullptr) {
                throw filesync::FileSyncException(QStringLiteral("There is no files controller."));
            }
            const qint64 bytes = co_await files->GetInitialUpdateSize();
            // The controller may be destroyed during the wait; its QPointer is then null and
            // neither callback runs.
            if (received && self) {
                received(bytes);
            }
        } catch (const std::exception&) {
            if (fail && self) {
                fail(std::current_exception());
            }
        }
    };
    run(this, std::move(onUpdateSizeReceived), std::move(onFail));
}

bool AvailableBooksController::Simulating() const
{
    // The simulation switch has no effect outside the development build mode.
    return _simulateInternetConnection && AppSettings::RuntimeBuildMode() == AppSettings::DEVELOPMENT;
}

void AvailableBooksController::SetProgress(float progress)
{
    _currentDownloadProgress = progress;
    emit progressChanged();
    _updateCoversProgressChanged.Raise(progress);
}

void AvailableBooksController::MakeCoverUpdates(bool isInitialUpdate)
{
    // The task is not awaited, so the outcome reaches callers through the events and the AppState
    // flags.
    MakeCoverUpdatesRoutine(isInitialUpdate);
}

// Sets the state flags for the kind of update, decides whether to download, waits until the files
// controller is free and then starts DownloadRoutine.
Task<> AvailableBooksController::MakeCoverUpdatesRoutine(bool isInitialUpdate)
{
    try {
        _currentDownloadProgress = 0;
        emit progressChanged();
        if (isInitialUpdate) {
            AppState::SetIsMakingCoverUpdates(true);
            // Set before the first download step, so that a break at any later point brings the
            // initial update back at the next start. The second flag also makes the check below
            // skip the question to the service.
            SetInitialCoverUpdatesAreIncomplete(true);
            SetCoverUpdatesAreIncomplete(true);
        } else if (CoverUpdatesAreIncomplete()) {
            AppState::SetIsMakingCoverUpdates(true);
        } else {
            // Whether there is anything to load is still open here, so the state is "waiting" and
            // not yet "making".
            AppState::SetIsWaitingForMakingCoverUpdates(true);
            AppState::SetIsMakingCoverUpdates(false);
        }
        // DownloadRoutine and the error handlers read this to choose their path, so it must be set
        // before the first wait.
        AppState::SetLatestCoverUpdateProcessIsOrWasInitial(isInitialUpdate);
        // An incomplete or initial update downloads without asking the service first.
        bool download = CoverUpdatesAreIncomplete();
        // Each of the first two branches needs download to be false. An ordinary update with no
        // incomplete flag therefore asks the simulation or the service, while one with the flag
        // set falls through to the last branch and loads at once.
        if (!download && Simulating()) {
            Log::Warning(QStringLiteral("Watch out, App simulates InternetConnection!!!"));
            co_await Delay(_simulationTimeUpdateCheck);
            download = _simulateUpdateAvailable || isInitialUpdate;
        } else if (!download && !isInitialUpdate) {
            FilesController* files = FilesController::Instance();
            if (files == nullptr) {
                throw filesync::FileSyncException(QStringLiteral("There is no files controller."));
            }
            download = co_await files->CheckIfCoverUpdatesAvailable();
        } else {
            download = true;
        }
        if (download) {
            // The controller is fetched anew on each turn, as it may go away during the delay; the
            // loop then ends.
            while (FilesController::Instance() != nullptr && FilesController::Instance()->IsBusy()) {
                co_await Delay(BUSY_POLL_SECONDS);
            }
            // Started without waiting for it: failures of the download are handled inside that
            // routine and do not reach the catch below.
            DownloadRoutine();
        }
        AppState::SetIsWaitingForMakingCoverUpdates(false);
    } catch (const std::exception&) {
        AppState::SetIsWaitingForMakingCoverUpdates(false);
        AppState::SetIsMakingCoverUpdates(false);
        RouteError(std::current_exception());
    }
}

Task<> AvailableBooksController::DownloadRoutine()
{
    FilesController* files = FilesController::Instance();
    // Serves before subscribing, after the download and on failure. An id of 0 means no
    // subscription, so a repeated call does nothing.
    auto unsubscribe = [this] {
        if (FilesController* f = FilesController::Instance(); f != nullptr && _progressSubscription != 0) {
            f->UpdateProgessEvent()->RemoveListener(_progressSubscription);
        }
        _progressSubscription = 0;
    };
    try {
        AppState::SetIsWaitingForMakingCoverUpdates(false);
        AppState::SetIsMakingCoverUpdates(true);
        // Set for each download and cleared only at the very end, so after a failure the next
        // update loads without asking the service.
        SetCoverUpdatesAreIncomplete(true);
        emit progressChanged();
        _updateCoversStarted.Raise();
        if (Simulating()) {
            double elapsed = 0;
            float progress = 0;
            do {
                co_await NextFrame();
                elapsed += FrameLoop::Instance().UnscaledDeltaTime();
                // With a set time of 4 seconds, 1 second elapsed gives 0.25. The cap at 1.0 gives
                // exactly 1 in the end, which stops the loop.
                progress = static_cast<float>(std::min(elapsed / _simulationTimeUpdateProgress, 1.0));
                SetProgress(progress);
            } while (progress < 1);
            // The simulated update counts as installed, so the next simulated check finds none.
            _simulateUpdateAvailable = false;
        } else {
            if (files == nullptr) {
                throw filesync::FileSyncException(QStringLiteral("There is no files controller."));
            }
            unsubscribe();
            // The event brings no number, so the listener reads the overall progress from the
            // controller that exists at that moment.
            _progressSubscription = files->UpdateProgessEvent()->AddListener(this, [this] {
                if (FilesController* f = FilesController::Instance()) {
                    SetProgress(f->GetDownloadProgressAllOverProgress());
                }
            });
            co_await files->UpdateCoverData();
            unsubscribe();
        }
        // While the files controller is busy with other work the sleep timeout is left alone.
        if (FilesController* f = FilesController::Instance(); f == nullptr || !f->IsBusy()) {
            SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
        }
        AppState::SetBooksListMustBeRebuilt(true);
        AppState::SetIsMakingCoverUpdates(false);
        // The language file and the custom icons may have changed with the catalogue.
        Language::SetLanguage(Language::GetSelectedLanguage());
        Language::Update();
        SpritesContainer::LoadCustomTypeIconSprites();
        // An initial update rebuilds the list right away, which clears the mark set above; after a
        // later update the mark stays until the next rebuild.
        if (AppState::LatestCoverUpdateProcessIsOrWasInitial()) {
            BuildOrUpdatePublicationViewModels();
        }
        // Cleared only after the language, icons and list steps, so an exception in one of them
        // still leaves the update marked as incomplete.
        SetInitialCoverUpdatesAreIncomplete(false);
        SetCoverUpdatesAreIncomplete(false);
        emit progressChanged();
        _updateCoversFinished.Raise();
    } catch (const std::exception&) {
        unsubscribe();
        AppState::SetIsMakingCoverUpdates(false);
        emit progressChanged();
        if (FilesController* f = FilesController::Instance(); f == nullptr || !f->IsBusy()) {
            SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
        }
        HandleExceptionOnLoadingCoverData(std::current_exception());
    }
}

void AvailableBooksController::RouteError(const std::exception_ptr& error)
{
    // Rethrowing is how the type behind the pointer is found; the specific catch must stand before
    // the general one.
    try {
        std::rethrow_exception(error);
    } catch (const filesync::WwwAsyncException&) {
        HandleWWWAsyncExceptionOnLoadingCoverData(error);
    } catch (...) {
        HandleExceptionOnLoadingCoverData(error);
    }
}

void AvailableBooksController::HandleExceptionOnLoadingCoverData(const std::exception_ptr& error)
{
    Log::Info(QStringLiteral("HandleExceptionOnLoadingCoverData : ") + MessageOf(error));
    const bool initial = AppState::LatestCoverUpdateProcessIsOrWasInitial();
    Log::Info(QStringLiteral("AppState.LatestCoverUpdateProcessIsOrWasInitial : ") +
              (initial ? QStringLiteral("True") : QStringLiteral("False")));
    // Listeners for the initial update receive the error itself; for later updates only an event
    // without details follows.
    if (initial) {
        Log::Info(QStringLiteral("InitialUpdateCoversError.Invoke"));
        _initialUpdateCoversError.Raise(error);
        return;
    }
    OnLoadingCoversErrorFeedback(error);
}

void AvailableBooksController::HandleWWWAsyncExceptionOnLoadingCoverData(const std::exception_ptr& error)
{
    if (AppState::LatestCoverUpdateProcessIsOrWasInitial()) {
        _initialUpdateCoversError.Raise(error);
        return;
    }
    OnLoadingCoversErrorFeedback(error);
}

void AvailableBooksController::OnLoadingCoversErrorFeedback(const std::exception_ptr& error)
{
    Log::Error(QStringLiteral("Implement ErrorHandling on Loading in Background or NOT Initial Loading : ") +
               MessageOf(error));
    // This event carries no error, so the log line above is what keeps its text.
    _updateCoversErrorEvent.Raise();
}

void AvailableBooksController::CancelBooksUpdate()
{
    if (FilesController* files = FilesController::Instance()) {
        files->CancelBooksUpdate();
    }
}

}  // namespace folivo::library
