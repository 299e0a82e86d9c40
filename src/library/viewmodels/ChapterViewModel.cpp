/*
 * Holds a chapter's download state and progress and passes their changes on to QML. The setters go
 * through SetProperty, and the constructor relays propertySet to the one signal the QML properties
 * name as their notifier. The queue callbacks move the state: a begin callback resets the progress
 * to 0 and picks the new state, and a progress callback only moves the bar. Finishing, canceling
 * and deleting are set from outside, by the book's flows.
 */
#include "library/viewmodels/ChapterViewModel.h"

#include "library/viewmodels/PublicationViewModel.h"

#include <cmath>

namespace folivo::library {

ChapterViewModel::ChapterViewModel(QObject* parent) : ChapterViewModel(nullptr, parent)
{
}

ChapterViewModel::ChapterViewModel(ChapterPtr chapter, QObject* parent)
    : ViewModelBase(parent), _chapter(chapter ? std::move(chapter) : std::make_shared<struct Chapter>())
{
    connect(this, &ViewModelBase::propertySet, this, &ChapterViewModel::changed);
}

void ChapterViewModel::SetProgress(float progress)
{
    SetProperty(_progress, progress, QStringLiteral("Progress"));
}

void ChapterViewModel::SetShowContent(bool show)
{
    SetProperty(_showContent, show, QStringLiteral("ShowContent"));
}

void ChapterViewModel::SetCurrentState(State state)
{
    const State previous = _currentState;
    SetProperty(_currentState, state, QStringLiteral("CurrentState"));
    // Listeners are told only after the new state is stored, so they can read it back; setting the
    // same state again raises nothing.
    if (previous != state) {
        _contentStateChanged.Raise();
    }
}

void ChapterViewModel::SetChapter(ChapterPtr chapter)
{
    // ChapterName, FolderName and DownloadSize dereference the record unchecked, so a null chapter
    // is replaced by an empty one.
    SetProperty(_chapter, chapter ? std::move(chapter) : std::make_shared<struct Chapter>(), QStringLiteral("Chapter"));
}

void ChapterViewModel::SetPublicationViewModel(folivo::library::PublicationViewModel* book)
{
    SetProperty(_publicationViewModel, book, QStringLiteral("PublicationViewModel"));
}

void ChapterViewModel::SetColor(const QColor& color)
{
    SetProperty(_color, color, QStringLiteral("Color"));
}

void ChapterViewModel::SetLoadingRequiredDataLanguageId(const QString& id)
{
    SetProperty(_loadingRequiredDataLanguageId, id, QStringLiteral("LoadingRequiredDataLanguageId"));
}

void ChapterViewModel::OnDownloadContentBegin(filesync::Queue::ProgressInfo& /*info*/)
{
    SetProgress(0);
    // Written straight to the field, so it must precede the state change, whose notification makes
    // QML read the id again.
    _loadingRequiredDataLanguageId = QStringLiteral("");
    SetCurrentState(State::Downloading);
}

void ChapterViewModel::OnDownloadContentProgressChanged(filesync::Queue::ProgressInfo& info)
{
    // Without a total size the queue's progress is no number (or infinite); the last value stays.
    if (std::isfinite(info.Progress)) {
        SetProgress(info.Progress);
    }
}

void ChapterViewModel::OnDownloadAvallainEngineBegin(filesync::Queue::ProgressInfo& /*info*/)
{
    SetProgress(0);
    _loadingRequiredDataLanguageId = QStringLiteral("downloadPrepareAvallain");
    SetCurrentState(State::LoadingRequiredData);
}

void ChapterViewModel::OnDownloadMarkerTextsEngineBegin(filesync::Queue::ProgressInfo& /*info*/)
{
    SetProgress(0);
    _loadingRequiredDataLanguageId = QStringLiteral("downloadPrepareMarkerTexts");
    SetCurrentState(State::LoadingRequiredData);
}

void ChapterViewModel::OnDownloadRequiredDataProgressChanged(filesync::Queue::ProgressInfo& info)
{
    OnDownloadContentProgressChanged(info);
}

}  // namespace folivo::library
