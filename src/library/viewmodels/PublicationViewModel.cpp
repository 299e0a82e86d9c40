/*
 * Keeps the state the screens show for one catalogue book and derives it from the book's record,
 * the folders on the device and the stored preferences. A record comes in through
 * CreateFromPublication, CreateChapters turns its description into chapter rows, and
 * UpdateLocalState and UpdateLoadingState condense the rows into one content state and one loading
 * state. The row list and the map of active requests are shared by these steps, so the summaries
 * must be refreshed after either of them changes. Setters go through SetProperty, and the
 * constructor forwards the base class's signal to changed, which QML listens to. Preferences are
 * keyed by the book's directory, so a book without one keeps no flags.
 */
#include "library/viewmodels/PublicationViewModel.h"

#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/settings/AppVersionTool.h"
#include "frame/settings/IOConfig.h"
#include "frame/util/ColorUtil.h"
#include "library/files/FilesController.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/model/MirrorFiles.h"
#include "library/model/StorePage.h"
#include "library/screens/BookDownloadMenuScreenView.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"

#include <QFileInfo>
#include <QJSEngine>

namespace folivo::library {

namespace {

const QString kIsInLibrary = QStringLiteral("_IsInLibrary");
// Suffixes appended to the book's directory to form preference keys: a directory "atlas" gives
// "atlas_IsNew". Changing a suffix cuts the app off from values already stored on devices.
const QString kIsNew = QStringLiteral("_IsNew");
const QString kAuthorityOk = QStringLiteral("_AuthorityOk");
const QString kIncompleteUpdate = QStringLiteral("_IncompleteUpdate");

// The store addresses are settings of the deployment; these are the app's own pages.

}  // namespace

PublicationViewModel::PublicationViewModel(QObject* parent) : PublicationViewModel(nullptr, parent)
{
}

// Stores the record and nothing more: colour and content state keep their defaults until
// ApplyColor and UpdateLocalState run, as they do in CreateFromPublication.
PublicationViewModel::PublicationViewModel(PublicationPtr publication, QObject* parent)
    : ViewModelBase(parent), _publicationData(std::move(publication))
{
    // The book lives for the process; screens that hand it to their scenes (a grid's CardAt) must not let the
    // script engine collect it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // The notifying properties in the header share this one signal, so a single emission makes QML
    // read all its bindings to the book again. That is also why getters bound there should stay
    // cheap.
    connect(this, &ViewModelBase::propertySet, this, &PublicationViewModel::changed);
}

PublicationViewModel::~PublicationViewModel() = default;

Event<PublicationViewModel*>& PublicationViewModel::AddedToLibrary()
{
    // A function-local static is built on first use and shared by all books in the process, so a
    // listener learns which book is meant from the pointer it receives.
    static Event<PublicationViewModel*> event;
    return event;
}

Event<PublicationViewModel*>& PublicationViewModel::RemovedFromLibrary()
{
    static Event<PublicationViewModel*> event;
    return event;
}

// Builds a book whose colour and content state are ready, but not its chapter rows.
// UpdateLocalState therefore counts from the description here, and the download size stays 0 until
// CreateChapters has filled the list.
PublicationViewModel* PublicationViewModel::CreateFromPublication(PublicationPtr publication, QObject* parent)
{
    auto* vm = new PublicationViewModel(nullptr, parent);
    // Must come before the next line, which moves the pointer away and leaves the parameter empty.
    // The field is written directly, so this step sends no notification.
    vm->_isInLibrary = publication && Publication::IsPublicationInLibrary(*publication);
    vm->SetPublicationData(std::move(publication));
    vm->ApplyColor();
    vm->UpdateLocalState();
    return vm;
}

// Swaps the record and colour while the book object, and so every pointer to it, stays the same.
// Chapter rows and content state still reflect the previous record until CreateChapters or
// UpdateLocalState runs.
void PublicationViewModel::RecreateFromPublication(PublicationPtr publication)
{
    SetPublicationData(std::move(publication));
    ApplyColor();
}

// Six digits are read as an opaque colour and eight as a colour with alpha. A missing record, a
// null string or any other length leaves the present colour in place, which is opaque black on a
// fresh book.
void PublicationViewModel::ApplyColor()
{
    if (!_publicationData) {
        return;
    }
    const QString& hex = _publicationData->color;
    if (hex.isNull()) {
        return;
    }
    if (hex.size() == 6) {
        SetColor(ColorUtil::HexToColor(hex, 1.0f).ToQColor());
    } else if (hex.size() == 8) {
        SetColor(ColorUtil::HexToColorWithAlpha(hex).ToQColor());
    }
}

void PublicationViewModel::SetIsNew(bool isNew)
{
    SetProperty(_isNew, isNew, QStringLiteral("IsNew"));
}

void PublicationViewModel::SetCurrentContentState(LocalContentState state)
{
    SetProperty(_currentContentState, state, QStringLiteral("CurrentContentState"));
}

void PublicationViewModel::SetCurrentLoadingState(DownloadContentState state)
{
    SetProperty(_currentLoadingState, state, QStringLiteral("CurrentLoadingState"));
}

void PublicationViewModel::SetDownloadSizeUnloadedChapters(float megabytes)
{
    SetProperty(_downloadSizeUnloadedChapters, megabytes, QStringLiteral("DownloadSizeUnloadedChapters"));
}

// Asks the stored membership on each call and refreshes the cached field on the way, which is why
// the field is mutable. A book without a directory is never a member.
bool PublicationViewModel::IsInLibrary() const
{
    if (!_publicationData || _publicationData->directory.isEmpty()) {
        return false;
    }
    _isInLibrary = Publication::IsPublicationInLibrary(*_publicationData);
    return _isInLibrary;
}

void PublicationViewModel::SetIsInLibrary(bool inLibrary)
{
    // Membership is kept per directory, so without one the request is turned into false and
    // nothing is stored.
    if (!_publicationData || _publicationData->directory.isEmpty()) {
        SetProperty(_isInLibrary, false, QStringLiteral("IsInLibrary"));
        return;
    }
    SetProperty(_isInLibrary, inLibrary, QStringLiteral("IsInLibrary"));
    Publication::SetPublicationInLibrary(*_publicationData, inLibrary);
}

void PublicationViewModel::SetPreviewImage(const QImage& image)
{
    SetProperty(_previewImage, image, QStringLiteral("PreviewImage"));
}

// Builds the path without looking whether the file exists; LoadAndSetPreviewImage finds that out
// by loading it. Both parts come from the record, so a directory or image path that fails its
// check gives an empty string instead of a path leading elsewhere.
QString PublicationViewModel::CoverPath() const
{
    if (!_publicationData || !IsSafeFolderName(_publicationData->directory) ||
        !IsSafeRelativePath(_publicationData->image)) {
        return {};
    }
    return IOConfig::Join(IOConfig::Join(IOConfig::ALL_BOOKS_META_DATA_PATH(), _publicationData->directory),
                          _publicationData->image);
}

QUrl PublicationViewModel::CoverUrl() const
{
    const QString path = CoverPath();
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

void PublicationViewModel::SetColor(const QColor& color)
{
    SetProperty(_color, color, QStringLiteral("Color"));
}

void PublicationViewModel::SetPublicationData(PublicationPtr publication)
{
    SetProperty(_publicationData, std::move(publication), QStringLiteral("PublicationData"));
}

void PublicationViewModel::SetUpdateAvailable(bool available)
{
    SetProperty(_updateAvailable, available, QStringLiteral("UpdateAvailable"));
}

QString PublicationViewModel::Title() const
{
    return _publicationData ? _publicationData->title : QString();
}

QString PublicationViewModel::Subtitle() const
{
    return _publicationData ? _publicationData->subtitle : QString();
}

QString PublicationViewModel::Directory() const
{
    return _publicationData ? _publicationData->directory : QString();
}

QString PublicationViewModel::SafeDirectory() const
{
    QString directory = Directory();
    if (!IsSafeFolderName(directory)) {
        Log::Warning(
            QStringLiteral("A book directory that is not one plain folder name is skipped: \"%1\"").arg(directory));
        return {};
    }
    return directory;
}

// Rows are passed as plain QObject pointers, the form in which QML can reach their properties from
// a variant list. The list is a copy: appending to it does not change the book.
QVariantList PublicationViewModel::ChapterButtonObjects() const
{
    QVariantList objects;
    objects.reserve(_chapterButtonsList.size());
    for (ChapterViewModel* chapter : _chapterButtonsList) {
        objects.append(QVariant::fromValue(static_cast<QObject*>(chapter)));
    }
    return objects;
}

// Rows handed in must already have a chapter set, because UpdateLocalState and
// UpdateDownloadSizeAll dereference it. The states derived from the rows are not refreshed here;
// CreateChapters does so with its own call afterwards.
void PublicationViewModel::SetChapterButtonsList(QList<ChapterViewModel*> chapters)
{
    SetProperty(_chapterButtonsList, std::move(chapters), QStringLiteral("ChapterButtonsList"));
}

// The presence of the folder is the whole test: its contents are not looked at, and a plain file
// of the same name does not count.
bool PublicationViewModel::ChapterFolderExists(const Chapter& chapter) const
{
    if (!_publicationData || !IsSafeFolderName(_publicationData->directory) || !IsSafeFolderName(chapter.foldername)) {
        return false;
    }
    return QFileInfo(IOConfig::GetLocalBookChapterDirectory(_publicationData->directory, chapter.foldername)).isDir();
}

// For directory "atlas" and folder "ch01" the result is "books/atlas/data/content/ch01". An empty
// result means one of the names was refused and logged, so callers must check for it before making
// a request.
QString PublicationViewModel::ChapterServicePath(const Chapter& chapter) const
{
    const QString directory = SafeDirectory();
    if (directory.isEmpty()) {
        return {};
    }
    if (!IsSafeFolderName(chapter.foldername)) {
        Log::Warning(QStringLiteral("A chapter folder that is not one plain folder name is skipped: \"%1\"")
                         .arg(chapter.foldername));
        return {};
    }
    return QStringLiteral("books/") + directory + QStringLiteral("/data/content/") + chapter.foldername;
}

void PublicationViewModel::CreateChapters(bool forceRebuild)
{
    // The loop below overwrites the state and progress of every row from what is on the device, so
    // a row that is downloading would lose both. An empty list passes even then, as it has no rows
    // to disturb, and forceRebuild skips the check altogether.
    if (!forceRebuild && !_chapterButtonsList.isEmpty() &&
        (AppState::BooksListMustBeRebuilt() || AppState::IsMakingCoverUpdates() || ContentDownloadsRunning())) {
        Log::Info(QStringLiteral("no --> already existing or a cover update is running and might change some things"));
        return;
    }
    if (!_publicationData) {
        return;
    }
    const QString directory = _publicationData->directory;
    if (IsSafeFolderName(directory)) {
        // An unreadable copy is logged and the other one, or the description held so far, is used.
        _publicationData->SetBookContentData(ReadBookContentData(
            IOConfig::GetLocalBookContentJSONFilePath(directory, true),
            IOConfig::GetLocalBookContentJSONFilePath(directory, false), _publicationData->BookContentData()));
    }
    const BookContentDataPtr& content = _publicationData->BookContentData();
    QList<ChapterPtr> chapters;
    // Null entries are dropped first, so that chapter i and row i match in the loop below.
    for (const ChapterPtr& chapter : content->chapters) {
        if (chapter) {
            chapters.append(chapter);
        }
    }
    // Chapters that the description no longer has leave the list; their view models stay alive with the book,
    // as views and queued requests may still hold them.
    QList<ChapterViewModel*> list = _chapterButtonsList;
    // Rows are reused by position, not by identity. With 7 rows and 5 described chapters the last
    // two rows leave; with 3 rows and 5 chapters two new ones are created, and the first three are
    // given whatever chapters now stand at their places.
    while (list.size() > chapters.size()) {
        list.removeLast();
    }
    for (int i = 0; i < chapters.size(); ++i) {
        ChapterViewModel* vm = i < list.size() ? list[i] : nullptr;
        if (vm == nullptr) {
            vm = new ChapterViewModel(this);
            list.append(vm);
        }
        vm->SetChapter(chapters[i]);
        // The row receives the book's colour as it is now, so the colour has to be applied before
        // the chapters are created.
        vm->SetColor(_color);
        vm->SetPublicationViewModel(this);
        if (ChapterFolderExists(*chapters[i])) {
            vm->SetCurrentState(ChapterViewModel::State::Downloaded);
            vm->SetProgress(1);
        } else {
            vm->SetCurrentState(ChapterViewModel::State::Downloadable);
            vm->SetProgress(0);
        }
    }
    SetChapterButtonsList(list);
    // Has to follow the new list, since it counts the rows held in the field and also sums up the
    // download size.
    UpdateLocalState();
}

void PublicationViewModel::LoadAndSetPreviewImage()
{
    const QString path = CoverPath();
    const QImage cover = path.isEmpty() ? QImage() : FilesController::LoadTextureLocal(path);
    const bool unavailable = cover.isNull();
    // Logs the first failure of a series: repeated loads of a missing cover add no more lines,
    // while a failure after a successful load is logged again.
    if (unavailable && !_coverUnavailable) {
        Log::Warning(QStringLiteral("The cover of %1 is missing or no picture: \"%2\"")
                         .arg(Directory(), _publicationData ? _publicationData->image : QString()));
    }
    // Set before the picture, whose notification then shows the card without a spinner.
    _coverUnavailable = unavailable;
    SetPreviewImage(cover);
}

// Brings the content state in line with the folders on the device. Before CreateChapters has run
// it counts folders from the description; afterwards it uses the rows and corrects their state and
// progress too.
void PublicationViewModel::UpdateLocalState()
{
    int count = 0;
    const BookContentDataPtr content = _publicationData ? _publicationData->BookContentData() : nullptr;
    qsizetype describedChapters = 0;
    if (_chapterButtonsList.isEmpty()) {
        if (content) {
            for (const ChapterPtr& chapter : content->chapters) {
                if (chapter) {
                    ++describedChapters;
                    if (ChapterFolderExists(*chapter)) {
                        ++count;
                    }
                }
            }
        }
    } else {
        for (ChapterViewModel* vm : std::as_const(_chapterButtonsList)) {
            const auto state = vm->CurrentState();
            // Rows in transit keep their state and progress, and are not counted even if their
            // folder already exists. The download flow owns them until they leave these three
            // states.
            if (state == ChapterViewModel::State::Downloading || state == ChapterViewModel::State::WaitingForDownload ||
                state == ChapterViewModel::State::LoadingRequiredData) {
                continue;
            }
            if (ChapterFolderExists(*vm->Chapter())) {
                ++count;
                vm->SetProgress(1);
                vm->SetCurrentState(ChapterViewModel::State::Downloaded);
            } else {
                vm->SetProgress(0);
                vm->SetCurrentState(ChapterViewModel::State::Downloadable);
            }
        }
    }
    if (count > 0) {
        // The count is compared with the source it was taken from. With 5 rows, 4 downloaded and 1
        // downloading, count is 4 and the book is PartiallyLoaded; it becomes FullyLoaded when all
        // 5 are counted.
        const bool full =
            _chapterButtonsList.isEmpty() ? count == describedChapters : count == _chapterButtonsList.size();
        SetCurrentContentState(full ? LocalContentState::FullyLoaded : LocalContentState::PartiallyLoaded);
    } else {
        const QString directory = _publicationData ? _publicationData->directory : QString();
        bool minimum = false;
        if (IsSafeFolderName(directory)) {
            const QString targets = IOConfig::GetLocalBookImageTargetsPath(directory);
            // Without any counted chapter, the book still has its minimum if both image target
            // files and the content description are present. If one of the three is absent, the
            // state falls to NothingLoaded.
            minimum = QFileInfo(targets + QStringLiteral("/imageTargets.dat")).isFile() &&
                      QFileInfo(targets + QStringLiteral("/imageTargets.xml")).isFile() &&
                      QFileInfo(IOConfig::GetLocalBookContentJSONFilePath(directory, false)).isFile();
        }
        if (minimum) {
            SetCurrentContentState(LocalContentState::MinimumRequiredDataLoaded);
        } else {
            SetCurrentContentState(LocalContentState::NothingLoaded);
            // With nothing on the device there is nothing to update, so a flag left from earlier
            // is withdrawn.
            SetUpdateAvailable(false);
        }
    }
    UpdateDownloadSizeAll();
}

// Sums up the running downloads. PartiallyLoading means that something is loading while another
// chapter could still be started; FullyLoading means that none is left to start. So 3 downloaded
// rows and 1 downloading give FullyLoading, and 1 downloading beside 3 downloadable ones gives
// PartiallyLoading.
void PublicationViewModel::UpdateLoadingState()
{
    const bool canStart = CanAnyButtonStartDownloadProcess();
    int loading = 0;
    for (const ChapterViewModel* vm : std::as_const(_chapterButtonsList)) {
        const auto state = vm->CurrentState();
        if (state == ChapterViewModel::State::Downloading || state == ChapterViewModel::State::LoadingRequiredData ||
            state == ChapterViewModel::State::WaitingForDownload) {
            ++loading;
        }
    }
    // Requests in the map count as well, so the book still shows as loading when no row is in one
    // of the loading states.
    if (loading > 0 || ExistQueuedLoadingRequests()) {
        SetCurrentLoadingState(canStart ? DownloadContentState::PartiallyLoading : DownloadContentState::FullyLoading);
    } else {
        SetCurrentLoadingState(DownloadContentState::NothingLoading);
    }
    UpdateDownloadSizeAll();
}

// Adds up the chapters that could be started now. With sizes 12, 8 and 5, and the chapter of 8
// already downloaded, the sum is 17. Rows in transit are left out too, so the figure drops as soon
// as a download is requested.
void PublicationViewModel::UpdateDownloadSizeAll()
{
    float sum = 0;
    for (const ChapterViewModel* vm : std::as_const(_chapterButtonsList)) {
        if (vm->CurrentState() == ChapterViewModel::State::Downloadable) {
            sum += vm->Chapter()->downloadSize;
        }
    }
    SetDownloadSizeUnloadedChapters(sum);
}

bool PublicationViewModel::CanAnyButtonStartDownloadProcess() const
{
    for (const ChapterViewModel* vm : _chapterButtonsList) {
        if (vm->CurrentState() == ChapterViewModel::State::Downloadable) {
            return true;
        }
    }
    return false;
}

bool PublicationViewModel::ExistQueuedLoadingRequests() const
{
    Log::Info(QStringLiteral("ExistQueuedLoadingRequests : ") + QString::number(_activeLoadingRequests.size()));
    return !_activeLoadingRequests.isEmpty();
}

void PublicationViewModel::AddQueuedLoadingRequest(int key, ChapterViewModel* vm)
{
    // A key stands for one request. Inserting it again would silently replace the row it belongs
    // to, so a duplicate throws instead.
    if (_activeLoadingRequests.contains(key)) {
        throw std::logic_error("The request is already in the book's map.");
    }
    _activeLoadingRequests.insert(key, vm);
}

ChapterViewModel* PublicationViewModel::GetDownloadContentVMFromActiveLoadingRequests(int key) const
{
    // An unknown key gives nullptr, so callers must check the result before using it.
    return _activeLoadingRequests.value(key, nullptr);
}

// Clears the structural request with this key, if there is one, along with the map entry, so that
// neither outlives the other. An unknown key changes nothing. The loading state is not refreshed
// here.
void PublicationViewModel::RemoveQueuedLoadingRequest(int key)
{
    if (_imageTargetsDownloadRequest && _imageTargetsDownloadRequest->hash == key) {
        _imageTargetsDownloadRequest.reset();
    }
    if (_bookJsonDownloadRequest && _bookJsonDownloadRequest->hash == key) {
        _bookJsonDownloadRequest.reset();
    }
    _activeLoadingRequests.remove(key);
}

// Returns early for a book that is already a member, so a repeated call does not make listeners
// rebuild again. The event comes after the membership has been handed to the store.
void PublicationViewModel::AddBookToLibrary()
{
    if (IsInLibrary()) {
        return;
    }
    SetIsInLibrary(true);
    AddedToLibrary().Raise(this);
}

void PublicationViewModel::RemoveBookFromLibrary()
{
    if (IsInLibrary()) {
        SetIsInLibrary(false);
        RemovedFromLibrary().Raise(this);
    }
}

void PublicationViewModel::RemoveIsNewFlag()
{
    SetIsNew(false);
    if (_publicationData && !_publicationData->directory.isEmpty()) {
        // A stored 1 means that the "new" mark has been taken off, not that the book is new.
        // WasEverPressedInThePast reads the same key, where a missing value counts as 0, never
        // pressed.
        PreferenceStore::Instance().SetInt(_publicationData->directory + kIsNew, 1);
        PreferenceStore::Instance().Save();
    }
}

bool PublicationViewModel::WasEverPressedInThePast() const
{
    if (!_publicationData || _publicationData->directory.isEmpty()) {
        return false;
    }
    return PreferenceStore::Instance().GetInt(_publicationData->directory + kIsNew, 0) == 1;
}

bool PublicationViewModel::IsAuthorityHintRequired() const
{
    if (!_publicationData || !_publicationData->authorityRequired) {
        return false;
    }
    // There is no key under which a confirmation could be remembered, so the hint stays required.
    if (_publicationData->directory.isEmpty()) {
        return true;
    }
    return PreferenceStore::Instance().GetInt(_publicationData->directory + kAuthorityOk, 0) == 0;
}

void PublicationViewModel::SetAuthorityHintConfirmed()
{
    SetIsNew(false);
    if (_publicationData && !_publicationData->directory.isEmpty()) {
        PreferenceStore::Instance().SetInt(_publicationData->directory + kAuthorityOk, 1);
        PreferenceStore::Instance().Save();
    }
}

// Saved at once in both directions: if the app ends during an update, the 1 is still there at the
// next start, and IsIncompleteUpdated reports it.
void PublicationViewModel::SetUpdateState(bool isUpdating)
{
    if (_publicationData && !_publicationData->directory.isEmpty()) {
        PreferenceStore::Instance().SetInt(_publicationData->directory + kIncompleteUpdate, isUpdating ? 1 : 0);
        PreferenceStore::Instance().Save();
    }
}

bool PublicationViewModel::IsIncompleteUpdated() const
{
    if (!_publicationData || _publicationData->directory.isEmpty()) {
        return false;
    }
    return PreferenceStore::Instance().GetInt(_publicationData->directory + kIncompleteUpdate, 0) == 1;
}

// Afterwards the book counts as never pressed and not interrupted in an update, and a required
// authority hint is due again. Library membership and the "new" mark held in memory are not
// touched.
void PublicationViewModel::ClearPreferences()
{
    ResetAllLearnProgress();
    if (!_publicationData || _publicationData->directory.isEmpty()) {
        return;
    }
    PreferenceStore::Instance().DeleteKey(_publicationData->directory + kAuthorityOk);
    PreferenceStore::Instance().DeleteKey(_publicationData->directory + kIsNew);
    PreferenceStore::Instance().DeleteKey(_publicationData->directory + kIncompleteUpdate);
}

// The directory is passed along because the used mark of a content is kept per book. Contents that
// are not marked as used are skipped and cause no write.
void PublicationViewModel::ResetLearnProgressForChapter(const Chapter& chapter, bool save)
{
    if (!_publicationData) {
        return;
    }
    const QString directory = _publicationData->directory;
    for (auto it = chapter.contents.crbegin(); it != chapter.contents.crend(); ++it) {
        const ContentPtr& content = *it;
        if (content && content->WasContentUsed(directory)) {
            content->SaveContentUsedState(false, directory, false);
        }
        if (save) {
            PreferenceStore::Instance().Save();
        }
    }
}

void PublicationViewModel::ResetAllLearnProgress()
{
    if (!_publicationData) {
        return;
    }
    for (const ChapterPtr& chapter : _publicationData->BookContentData()->chapters) {
        if (chapter) {
            // Passes false so that the chapters do not save one by one; the single Save after the
            // loop covers them all.
            ResetLearnProgressForChapter(*chapter, false);
        }
    }
    PreferenceStore::Instance().Save();
}

bool PublicationViewModel::IsAppUpdatedRequired() const
{
    // A record without a minimum version places no demand on the app.
    if (!_publicationData || _publicationData->minAppVersion.isEmpty()) {
        return false;
    }
    return AppVersionTool::IsAppVersionOutdated(Device::Current().AppVersion(), _publicationData->minAppVersion);
}

// Confirming the pop-up leads through OnConfirmAppUpdateRequired to the store page. The handle is
// returned so that the caller can follow the pop-up as well.
FeedbackPopUpHandle* PublicationViewModel::ShowAppUpdateRequiredHint()
{
    FeedbackPopUpContent content;
    content.MessageText = Language::Text(QStringLiteral("bookRequiresAppUpdate"));
    content.ConfirmButtonText = Language::Text(QStringLiteral("makeAppUpdateNow"));
    content.HighlightColor = _color;
    FeedbackPopUpHandle* popUp = LibraryFeedback::ShowPopUp(content);
    popUp->ConfirmClicked.AddListener(this, [this](const CustomParameters& p) { OnConfirmAppUpdateRequired(p); });
    return popUp;
}

void PublicationViewModel::OnConfirmAppUpdateRequired(const CustomParameters& /*parameters*/)
{
    GoToAppStore();
}

void PublicationViewModel::GoToAppStore()
{
    if (!Device::Current().OpenUrl(AppStorePage())) {
        Log::Warning(QStringLiteral("The store page could not be opened"));
    }
}

void PublicationViewModel::ShowInBookDownloadMenu(bool canNavigateBack)
{
    NavigationParameters parameters;
    parameters.Add(QStringLiteral("publication"), this);
    // The flag is inverted on its way: canNavigateBack true becomes false in the second argument.
    // The screen receives this very object, not a copy, so it shows changes as they happen.
    NavigationHelper::NavigateTo<BookDownloadMenuScreenView>(parameters, !canNavigateBack, true);
}

// Differs from DeleteChapter in the case of its first letter alone; this is the one QML can call.
// The returned Task is dropped, so the script is not told when the deletion ends.
void PublicationViewModel::deleteChapter(ChapterViewModel* vm)
{
    DeleteChapter(vm, true);
}

void PublicationViewModel::deleteAll()
{
    DeleteAll();
}

void PublicationViewModel::checkIfUpdateAvailable()
{
    // The flow's bool answer is dropped here, so a script cannot take the result from this call.
    CheckIfUpdateAvailable();
}

void PublicationViewModel::makeUpdate()
{
    MakeUpdate();
}

}  // namespace folivo::library
