/*
 * Presents one media item to its button and records whether the item was used. FillFrom copies the
 * item's data and derives the rest from the chapter and, through it, the book.
 * SaveContentUsedState follows the same chain back to find the book's directory under which the
 * mark is stored, so it needs a model that was filled with a chapter.
 */
#include "library/viewmodels/ContentViewModel.h"

#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"

namespace folivo::library {

ContentViewModel::ContentViewModel(QObject* parent) : ContentViewModel(nullptr, parent)
{
}

ContentViewModel::ContentViewModel(ContentPtr item, QObject* parent) : ViewModelBase(parent), content(std::move(item))
{
    connect(this, &ViewModelBase::propertySet, this, &ContentViewModel::changed);
}

void ContentViewModel::SetContentType(library::ContentType type)
{
    SetProperty(_contentType, type, QStringLiteral("ContentType"));
}

void ContentViewModel::SetScreenOrientation(library::ScreenOrientation orientation)
{
    SetProperty(_screenOrientation, orientation, QStringLiteral("ScreenOrientation"));
}

void ContentViewModel::SetTitle(const QString& title)
{
    SetProperty(_title, title, QStringLiteral("Title"));
}

void ContentViewModel::SetInteractable(bool interactable)
{
    SetProperty(_interactable, interactable, QStringLiteral("Interactable"));
}

void ContentViewModel::SetContentUsed(bool used)
{
    SetProperty(_contentUsed, used, QStringLiteral("ContentUsed"));
}

void ContentViewModel::SetChapterViewModel(folivo::library::ChapterViewModel* chapter)
{
    SetProperty(_chapterViewModel, chapter, QStringLiteral("ChapterViewModel"));
}

void ContentViewModel::FillFrom(const ContentPtr& item, folivo::library::ChapterViewModel* chapter)
{
    // A null item leaves the values of the previous fill in place.
    if (!item) {
        return;
    }
    contentId = item->contentId;
    SetTitle(item->title);
    contentFilename = item->filename;
    subtitlesFilename = item->subtitlesFilename;
    contentTypeIconColor = chapter != nullptr ? chapter->Color() : QColor(0, 0, 0, 255);
    SetContentType(item->type);
    SetScreenOrientation(item->screenOrientation);
    content = item;
    // Taken from the chapter's state at this moment: a chapter that is Downloading or Deleting
    // gives false, as does a missing chapter.
    SetInteractable(chapter != nullptr && chapter->CurrentState() == ChapterViewModel::State::Downloaded);
    SetChapterViewModel(chapter);
    const PublicationViewModel* book = chapter != nullptr ? chapter->GetPublicationViewModel() : nullptr;
    // The used mark is kept per book directory, so a gap in the chain from chapter to book to
    // publication data counts as not used.
    const bool used = book != nullptr && book->PublicationData() != nullptr &&
                      item->WasContentUsed(book->PublicationData()->directory);
    SetContentUsed(used);
}

void ContentViewModel::SaveContentUsedState(bool used, bool updateViewModel, bool save)
{
    if (updateViewModel) {
        // Comes before the checks below, so the button follows the call even when no book is known
        // and nothing can be stored.
        SetContentUsed(used);
    }
    const PublicationViewModel* book = _chapterViewModel ? _chapterViewModel->GetPublicationViewModel() : nullptr;
    if (!content || book == nullptr || !book->PublicationData()) {
        return;
    }
    content->SaveContentUsedState(used, book->PublicationData()->directory, save);
}

}  // namespace folivo::library
