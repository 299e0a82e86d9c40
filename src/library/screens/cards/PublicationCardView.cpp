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
    _previewImage = vm->PreviewImage();
    const bool loaded = !_previewImage.isNull();
    _coverTint = loaded ? QColor(255, 255, 255) : QColor(128, 128, 128);
    // A cover that could not be loaded shows the tile without a spinner: nothing is on its way.
    _spinnerVisible = !loaded && !vm->CoverUnavailable();
    _coverMissing = !loaded && vm->CoverUnavailable();
    UpdateSpinner();
    emit cardChanged();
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
