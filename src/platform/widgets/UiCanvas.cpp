/*
 * Keeps the canvas covering its parent while its children are laid out in canvas units. Changes of
 * parent, parent size, window, screen or scale factor all lead to Fit, which sets an item scale
 * and a size that cancel out to the parent's extent.
 */
#include "platform/widgets/UiCanvas.h"

#include <QQuickWindow>

#include <cmath>

namespace folivo {

UiCanvas::UiCanvas(QQuickItem* parent) : QQuickItem(parent)
{
    // Scaling about the default centre would move the canvas's corner away from its parent's.
    setTransformOrigin(QQuickItem::TopLeft);
}

double UiCanvas::PixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

double UiCanvas::ScaleFactor() const
{
    return _scaleFactor > 0 ? _scaleFactor : PixelRatio();
}

void UiCanvas::SetScaleFactor(double factor)
{
    // A factor that is not a positive number would collapse the interface or fill it with NaN.
    if (!std::isfinite(factor) || factor < 0) {
        // Zero stands for "follow the window's pixel ratio", so bad input falls back to that.
        factor = 0;
    }
    if (_scaleFactor == factor) {
        return;
    }
    _scaleFactor = factor;
    // Fitted before the signal, so handlers already see the new size.
    Fit();
    emit scaleFactorChanged();
}

void UiCanvas::SetReferencePixelsPerUnit(double value)
{
    if (_referencePixelsPerUnit != value && std::isfinite(value)) {
        _referencePixelsPerUnit = value;
        emit referencePixelsPerUnitChanged();
    }
}

void UiCanvas::SetRenderMode(RenderMode mode)
{
    if (_renderMode != mode) {
        _renderMode = mode;
        emit renderModeChanged();
    }
}

QRectF UiCanvas::PixelRect() const
{
    const QQuickItem* p = parentItem();
    if (p == nullptr) {
        return {};
    }
    const double r = PixelRatio();
    return {0, 0, p->width() * r, p->height() * r};
}

void UiCanvas::Fit()
{
    // A world-space canvas keeps whatever size and scale it was given.
    if (_renderMode == RenderMode::WorldSpace) {
        return;
    }
    const QRectF pixels = PixelRect();
    // With a parent 400 wide, a pixel ratio of 2 and a factor of 4, the scale is 2 and the width
    // 800 / 4 = 200, which covers 400 again.
    const double units = ScaleFactor() / PixelRatio();  // logical pixels per canvas unit
    if (units > 0) {
        setScale(units);
        setSize(QSizeF(pixels.width() / ScaleFactor(), pixels.height() / ScaleFactor()));
    }
    // Several triggers may report the same extent; the signal is sent only when it differs.
    if (pixels != _lastPixelRect) {
        _lastPixelRect = pixels;
        emit pixelRectChanged();
    }
}

void UiCanvas::componentComplete()
{
    QQuickItem::componentComplete();
    Fit();
}

void UiCanvas::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged) {
        // The former parent must no longer drive the size.
        disconnect(_widthConnection);
        disconnect(_heightConnection);
        if (value.item != nullptr) {
            _widthConnection = connect(value.item, &QQuickItem::widthChanged, this, &UiCanvas::Fit);
            _heightConnection = connect(value.item, &QQuickItem::heightChanged, this, &UiCanvas::Fit);
        }
        Fit();
    } else if (change == ItemSceneChange) {
        disconnect(_screenConnection);
        if (value.window != nullptr) {
            // Another screen can have another pixel ratio, which changes the result even at an
            // unchanged parent size.
            _screenConnection = connect(value.window, &QWindow::screenChanged, this, &UiCanvas::Fit);
        }
        Fit();
    }
}

}  // namespace folivo
