/*
 * Connects the content players' two events to the pop-up and to the tracker. The players must be
 * set before OnCreate runs, since the listeners are added there and a later SetPlayers adds none.
 * Both handlers are static and work from their argument and the app's current selection, not from
 * this object.
 */
#include "app/wiring/MediaFeedback.h"

#include "frame/localization/Language.h"
#include "library/analytics/FolivoTracker.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/viewmodels/PublicationViewModel.h"

#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/ContentViewModel.h"
#include "media/player/ContentPlayers.h"

namespace folivo {

QObject* MediaFeedback::Players() const
{
    return _players;
}

void MediaFeedback::SetPlayers(QObject* players)
{
    // An object of another type becomes null here, and OnCreate then adds no listeners.
    _players = qobject_cast<ContentPlayers*>(players);
}

void MediaFeedback::OnCreate()
{
    if (_players == nullptr) {
        return;
    }
    _players->ErrorLoadingContent.AddListener(this, [](const QString& key) { OnErrorLoadingContent(key); });
    _players->AssetRequested.AddListener(this, [](const QString& value) { OnAssetRequested(value); });
}

void MediaFeedback::OnErrorLoadingContent(const QString& key)
{
    library::FeedbackPopUpContent content;
    content.MessageText = Language::GetText(key).value_or(QString());
    // The colour of the book whose content failed, which need not be the book on screen (the scan screen).
    const library::ContentViewModel* item = library::AppState::CurrentSelectedContentViewModel();
    const library::ChapterViewModel* chapter = item != nullptr ? item->GetChapterViewModel() : nullptr;
    // The selected book stands in only when there is no content or it has no chapter. A chapter
    // without a book leaves book null, and the pop-up keeps its default colour.
    const library::PublicationViewModel* book = chapter != nullptr
                                                    ? chapter->GetPublicationViewModel()
                                                    : library::AppState::CurrentSelectedPublicationViewModel();
    if (book != nullptr) {
        content.HighlightColor = book->Color();
    }
    library::LibraryFeedback::ShowPopUp(content);
}

void MediaFeedback::OnAssetRequested(const QString& value)
{
    library::FolivoTracker::TrackEvent(library::FolivoTracker::AssetRequest, {value});
}

}  // namespace folivo
