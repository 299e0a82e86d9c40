/*
 * Turns the download state of a book into what its screen shows, and decides where back leads.
 * ViewModelUpdated copies texts and colour, sets the visibility flags from the stored content,
 * lets running loads override them, and ends with the size text, whose method emits bookChanged
 * once everything is in place.
 */
#include "library/screens/BookDownloadMenuScreenView.h"

#include "frame/localization/Language.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/screens/book/BookSourcesController.h"
#include "library/screens/book/ScreenTypes.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace folivo::library {

using Local = PublicationViewModel::LocalContentState;
using Loading = PublicationViewModel::DownloadContentState;

BookDownloadMenuScreenView::BookDownloadMenuScreenView(QObject* parent) : ViewBase(parent)
{
    // The size text is built from a language key here, so a new language needs a rebuild; without
    // a book there is nothing to refresh yet.
    Language::LanguageChanged().AddListener(this, [this] {
        if (ViewModel() != nullptr) {
            ViewModelUpdated();
        }
    });
}

namespace {
void SetBarProgress(RectMaskedProgressBarView* bar, float progress)
{
    if (bar != nullptr && bar->ViewModel() != nullptr) {
        bar->ViewModel()->SetProgress(progress);
    }
}
}  // namespace

void BookDownloadMenuScreenView::ViewModelUpdated()
{
    PublicationViewModel* vm = ViewModel();
    if (vm == nullptr) {
        return;
    }
    if (vm->PublicationData()) {
        _titleText = vm->PublicationData()->title;
        _subtitleText = vm->PublicationData()->subtitle;
    }
    _color = vm->Color();
    if (_scanPagesButtonView && _scanPagesButtonView->ViewModel() != nullptr) {
        _scanPagesButtonView->ViewModel()->SetTextColor(_color);
    }
    if (_downloadAllButtonView && _downloadAllButtonView->ViewModel() != nullptr) {
        _downloadAllButtonView->ViewModel()->SetButtonColor(_color);
    }

    switch (vm->CurrentContentState()) {
        case Local::NothingLoaded:
            _downloadAllVisible = true;
            _specialButtonsVisible = true;
            _scanInteractable = false;
            break;
        case Local::MinimumRequiredDataLoaded:
        case Local::PartiallyLoaded:
            _downloadAllVisible = true;
            _specialButtonsVisible = true;
            _scanInteractable = true;
            break;
        case Local::FullyLoaded:
            _downloadAllVisible = false;
            _specialButtonsVisible = false;
            _scanInteractable = true;
            break;
    }
    // Has to follow the switch, because it overrides it: a partly loaded book whose remainder is
    // loading hides the download buttons but keeps the scan usable.
    if (vm->CurrentLoadingState() == Loading::FullyLoading) {
        _downloadAllVisible = false;
        _specialButtonsVisible = false;
    }
    // During a load the bar shows only while the required data is missing, so fetching more
    // chapters for a PartiallyLoaded book shows none. When idle, the hidden bar is set to full or
    // empty to match the stored content.
    if (vm->CurrentLoadingState() != Loading::NothingLoading) {
        _progressBarRequiredDataVisible = vm->CurrentContentState() == Local::NothingLoaded;
    } else {
        _progressBarRequiredDataVisible = false;
        SetBarProgress(_requiredDownloadsProgressBarView, vm->CurrentContentState() != Local::NothingLoaded ? 1 : 0);
    }
    _previewImage = vm->PreviewImage();
    _coverTint = _previewImage.isNull() ? QColor(128, 128, 128) : QColor(255, 255, 255);
    UpdateDownloadSizeAllUnloadedChapters();
}

void BookDownloadMenuScreenView::UpdateDownloadSizeAllUnloadedChapters()
{
    PublicationViewModel* vm = ViewModel();
    const float size = vm != nullptr ? vm->DownloadSizeUnloadedChapters() : 0.0f;
    // Rounds up to whole megabytes, at least 1: 12.3 gives 13, while 0.2 and 0 both give 1.
    // Infinity and NaN are replaced first, since converting them to int is undefined.
    const int megabytes = static_cast<int>(std::ceil(std::max(std::isfinite(size) ? size : 0.0f, 1.0f)));
    _downloadAllText = Language::Text(_downloadAllTextKey).replace(QStringLiteral("YY"), QString::number(megabytes));
    emit bookChanged();
}

void BookDownloadMenuScreenView::OnBackPressed()
{
    // An open sources panel uses up the press, so leaving the screen takes a second one.
    if (_bookSourcesController != nullptr && _bookSourcesController->PanelIsOpen()) {
        _bookSourcesController->HidePanel();
        return;
    }
    if (NavigationHelper::CanNavigateBack()) {
        NavigationView::OnBackPressed();
        return;
    }
    ScreenTypes::NavigateTo(ScreenTypes::LibraryScreenView, NavigationParameters(), true, true);
    Log::Error(
        QStringLiteral("No Navigation Back, because we are now in a RootScreen and iOS has no BackButton --> "
                       "alternativ Navigate to Library on BackButton?"));
}

}  // namespace folivo::library
