/*
 * Copies a library item into a plain MediaContent and adds two callbacks that lead back to the
 * library. The values are read once, so later changes in the view model do not reach a content
 * already handed out. The callbacks instead look up the view model, its chapter and its book when
 * they are called.
 */
#include "media/player/LibraryContent.h"

// The book's view model first: the chapter's and the content's headers need it whole.
#include "library/viewmodels/PublicationViewModel.h"

#include "frame/localization/Language.h"
#include "library/files/FilesController.h"
#include "library/files/LibraryFeedback.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/ContentViewModel.h"

#include <QPointer>

namespace folivo {

MediaContent MediaContentOf(library::ContentViewModel* vm)
{
    MediaContent c;
    // Null gives a default content: type Unknown, empty strings and no callbacks.
    if (vm == nullptr) {
        return c;
    }
    c.type = static_cast<ContentType>(vm->ContentTypeValue());
    c.contentId = vm->contentId;
    c.title = vm->Title();
    c.contentFilename = vm->contentFilename;
    c.subtitlesFilename = vm->subtitlesFilename;
    c.screenOrientation = vm->ScreenOrientationValue();
    // Without a record the external app's names and the pictures stay empty.
    if (vm->content) {
        c.androidExternalAppId = vm->content->androidExternalAppId;
        c.androidExternalAppClassName = vm->content->androidExternaAppClassName;
        for (const auto& p : vm->content->pictures) {
            // Null entries are left out, so positions in this list can differ from those in the
            // record.
            if (p) {
                c.pictures.append({p->filename, p->previewImage, p->title, p->subtitle});
            }
        }
    }
    // The book is reached only through the chapter. If either is absent its folder name stays
    // empty, and MediaPaths then gives no path for the content's files.
    if (library::ChapterViewModel* chapter = vm->GetChapterViewModel()) {
        c.chapterFolder = chapter->FolderName();
        if (library::PublicationViewModel* book = chapter->GetPublicationViewModel()) {
            c.bookDirectory = book->Directory();
            c.bookColor = book->PublicationData() ? book->PublicationData()->color : QString();
        }
    }
    // The callbacks can outlive the view model; the QPointer turns null when it is destroyed,
    // which they test before use.
    QPointer<library::ContentViewModel> model = vm;
    c.markUsed = [model] {
        if (model && !model->ContentUsed()) {
            model->SaveContentUsedState(true, true, true);
        }
    };
    c.repairChapter = [model] {
        library::ChapterViewModel* chapter = model ? model->GetChapterViewModel() : nullptr;
        library::PublicationViewModel* book = chapter != nullptr ? chapter->GetPublicationViewModel() : nullptr;
        if (library::FilesController* files = library::FilesController::Instance()) {
            files->CheckIntegritySyncron();  // the deleted archive now counts as missing
        }
        library::FeedbackPopUpContent popUp;
        popUp.MessageText = Language::GetText(QStringLiteral("contentNotFoundOfflineContent")).value_or(QString());
        popUp.ConfirmButtonText = Language::GetText(QStringLiteral("makeAppUpdateNow")).value_or(QString());
        if (book != nullptr) {
            popUp.HighlightColor = book->Color();
        }
        auto* handle = library::LibraryFeedback::ShowPopUp(popUp);
        // Without a book the message is still shown, but confirming it starts no download.
        if (handle == nullptr || book == nullptr) {
            return;
        }
        // Guarded again, because the user may confirm long after this callback has returned, when
        // the book or chapter may be gone.
        QPointer<library::PublicationViewModel> bookModel = book;
        QPointer<library::ChapterViewModel> chapterModel = chapter;
        handle->ConfirmClicked.AddListener(handle, [bookModel, chapterModel](const CustomParameters&) {
            if (bookModel && chapterModel) {
                bookModel->DownloadChapter(chapterModel, true, false);
            }
        });
    };
    return c;
}

std::optional<MediaContent> MediaContentOf(QObject* viewModel)
{
    // The cast gives null for a null object as well as for one of another class, so both yield
    // nullopt rather than an empty content.
    auto* vm = qobject_cast<library::ContentViewModel*>(viewModel);
    if (vm == nullptr) {
        return std::nullopt;
    }
    return MediaContentOf(vm);
}

}  // namespace folivo
