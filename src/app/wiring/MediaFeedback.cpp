#include "app/wiring/MediaFeedback.h"

#include "frame/localization/Language.h"
#include "library/analytics/FolivoTracker.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "media/player/ContentPlayers.h"

namespace folivo {

QObject* MediaFeedback::Players() const
{
    return _players;
}

void MediaFeedback::SetPlayers(QObject* players)
{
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
    if (const library::PublicationViewModel* book = library::AppState::CurrentSelectedPublicationViewModel()) {
        content.HighlightColor = book->Color();
    }
    library::LibraryFeedback::ShowPopUp(content);
}

void MediaFeedback::OnAssetRequested(const QString& value)
{
    library::FolivoTracker::TrackEvent(library::FolivoTracker::AssetRequest, {value});
}

}  // namespace folivo
