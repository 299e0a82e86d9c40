#include "library/screens/cards/PublicationCardView.h"

#include "frame/util/SceneObjectPooler.h"

#include <cmath>

namespace folivo::library {

void PublicationCardView::ViewModelUpdated()
{
    PublicationViewModel* vm = ViewModel();
    if (vm == nullptr) {
        return;
    }
    _color = vm->Color();
    _subtitleColor = _color;
    _subtitleColor.setAlpha(static_cast<int>(std::lround(_subtitleTextAlpha * 255.0)));
    if (vm->PublicationData()) {
        _titleText = vm->PublicationData()->title;
        _subtitleText = vm->PublicationData()->subtitle;
    }
    _contextMenuVisible =
        vm->IsInLibrary() || vm->CurrentContentState() != PublicationViewModel::LocalContentState::NothingLoaded;
    UpdateContextMenu(*vm);
    _previewImage = vm->PreviewImage();
    const bool loaded = !_previewImage.isNull();
    _coverTint = loaded ? QColor(255, 255, 255) : QColor(128, 128, 128);
    // A cover that could not be loaded shows the tile without a spinner: nothing is on its way.
    _spinnerVisible = !loaded && !vm->CoverUnavailable();
    _coverMissing = !loaded && vm->CoverUnavailable();
    UpdateSpinner();
    emit cardChanged();
}

void PublicationCardView::UpdateContextMenu(const PublicationViewModel& vm)
{
    SceneObjects::SetActive(_contextMenuButtonGO, _contextMenuVisible);
    auto* button = FindOn<ContextMenuButtonController>(_contextMenuButtonGO);
    ContextMenuViewModel* menu = button != nullptr ? button->GetContextMenuViewModel() : nullptr;
    if (menu == nullptr) {
        return;
    }
    QList<ContextMenuButtonViewModel*> entries;
    if (_deleteDownloadsEntry && vm.CurrentContentState() != PublicationViewModel::LocalContentState::NothingLoaded) {
        entries.append(_deleteDownloadsEntry);
    }
    if (_removeFromLibraryEntry && vm.IsInLibrary()) {
        entries.append(_removeFromLibraryEntry);
    }
    // Every notification of the book comes here; the menu rebuilds only when what it offers changed.
    if (menu->IconAndTextColor() != _color) {
        menu->SetIconAndTextColor(_color);
    }
    if (menu->ButtonViewModels() != entries) {
        menu->SetButtonViewModels(entries);
    }
}

void PublicationCardView::SetInView(bool inView)
{
    if (inView != _inView) {
        _inView = inView;
        UpdateSpinner();
    }
}

void PublicationCardView::UpdateSpinner()
{
    if (!_spinnerWaitingForPreviewImage) {
        return;
    }
    SceneObjects::SetActive(_spinnerWaitingForPreviewImage->Object(), _spinnerVisible);
    if (_spinnerVisible && _inView) {
        _spinnerWaitingForPreviewImage->EnableSpinning();
    } else {
        _spinnerWaitingForPreviewImage->DisableSpinning();
    }
}

QString PublicationCardView::AccessibleName() const
{
    return _subtitleText.isEmpty() ? _titleText : _titleText + QStringLiteral(", ") + _subtitleText;
}

}  // namespace folivo::library
