#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QRectF>

namespace folivo {

// The root of a screen's interface: it fills its parent and lays its children out in canvas units, of which
// one is `scaleFactor` device pixels. A scaler component sets the factor; with none, one unit is one logical
// pixel of the window.
class UiCanvas : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double scaleFactor READ ScaleFactor WRITE SetScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(double referencePixelsPerUnit READ ReferencePixelsPerUnit WRITE SetReferencePixelsPerUnit NOTIFY
                   referencePixelsPerUnitChanged)
    Q_PROPERTY(RenderMode renderMode READ GetRenderMode WRITE SetRenderMode NOTIFY renderModeChanged)
    Q_PROPERTY(QRectF pixelRect READ PixelRect NOTIFY pixelRectChanged)
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    Q_ENUM(RenderMode)

    explicit UiCanvas(QQuickItem* parent = nullptr);

    // Device pixels per canvas unit; 0 (the default) follows the window's pixel ratio.
    double ScaleFactor() const;
    void SetScaleFactor(double factor);
    double ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(double value);
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    // The canvas's extent on the display, in device pixels.
    QRectF PixelRect() const;
    double PixelRatio() const;

signals:
    void scaleFactorChanged();
    void referencePixelsPerUnitChanged();
    void renderModeChanged();
    void pixelRectChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;

private:
    void Fit();

    double _scaleFactor = 0;
    double _referencePixelsPerUnit = 100;
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    QMetaObject::Connection _widthConnection;
    QMetaObject::Connection _heightConnection;
    QMetaObject::Connection _screenConnection;
    QRectF _lastPixelRect;
};

}  // namespace folivo
