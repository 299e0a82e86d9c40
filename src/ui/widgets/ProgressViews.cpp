#include "ui/widgets/ProgressViews.h"

#include <algorithm>
#include <cmath>

namespace folivo {

namespace {
// The share of a width a progress fills: a progress outside 0..1 or not a number never makes a negative,
// oversized or NaN width.
double Fraction(float progress)
{
    return std::isfinite(progress) ? std::clamp(static_cast<double>(progress), 0.0, 1.0) : 0.0;
}

// The masked bar: the fill keeps the reference's full size and the mask shows the progress's share of it.
void CutMask(QQuickItem* sizeSetter, QQuickItem* mask, QQuickItem* masked, float progress)
{
    if (sizeSetter == nullptr || mask == nullptr || masked == nullptr) {
        return;
    }
    masked->setSize(sizeSetter->size());
    mask->setWidth(sizeSetter->width() * Fraction(progress));
}

void SetText(QQuickItem* label, const QString& text)
{
    if (label != nullptr) {
        label->setProperty("text", text);
    }
}
}  // namespace

int Progress::Percent(float progress)
{
    if (!std::isfinite(progress)) {
        return 0;
    }
    const float p = std::clamp(progress * 100.0F, -1e6F, 1e6F);
    return static_cast<int>(std::nearbyint(p));
}

void TextfieldProgressInPercentView::ViewModelUpdated()
{
    if (ViewModel() == nullptr) {
        return;
    }
    int p = Progress::Percent(ViewModel()->Progress());
    if (_startWith1Percent && p <= 0) {
        p = 1;
    }
    QString text;
    if (!_localizedTextGivertextfield) {
        text = QString::number(p) + QStringLiteral(" %");
    } else {
        text = _localizedTextGivertextfield->property("text").toString();
        text.replace(QStringLiteral("XX"), QString::number(p));
    }
    SetText(_textfield, text);
}

void InitialLoadingProgressBarView::ViewModelUpdated()
{
    if (ViewModel() != nullptr) {
        SetProgress(ViewModel()->Progress());
    }
}

void InitialLoadingProgressBarView::SetProgress(float progress)
{
    if (!std::isfinite(progress) || progress < minimumValue) {
        progress = minimumValue;
    }
    // A slider ends at 1: the bar and its percentage never run past full.
    progress = std::min(progress, 1.0F);
    if (_progressBar) {
        _progressBar->setProperty("value", static_cast<double>(progress));
    }
    SetText(_currentProgressCounterTextField, QString::number(Progress::Percent(progress)) + QStringLiteral(" %"));
}

void RectMaskedProgressBar::SetProgress(float progress)
{
    CutMask(_sizeSetterRT, _maskRT, _maskedRT, progress);
}

void RectMaskedProgressBarView::ViewModelUpdated()
{
    if (ViewModel() != nullptr) {
        SetProgress(ViewModel()->Progress());
    }
}

void RectMaskedProgressBarView::SetProgress(float progress)
{
    CutMask(_sizeSetterRT, _maskRT, _maskedRT, progress);
}

}  // namespace folivo
