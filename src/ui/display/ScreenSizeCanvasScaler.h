#pragma once

#include "platform/scene/Component.h"

#include <QPointer>
#include <QSize>
#include <QSizeF>

namespace folivo {

// The canvas scaler that scales with the screen size: the reference resolution the canvas is laid out for
// and how far it matches the screen's width (0) or height (1). Only what the library's orientation handler
// and metrics read and write is modelled here.
class ScreenSizeCanvasScaler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF referenceResolution READ ReferenceResolution WRITE SetReferenceResolution NOTIFY changed)
    Q_PROPERTY(double matchWidthOrHeight READ MatchWidthOrHeight WRITE SetMatchWidthOrHeight NOTIFY changed)
public:
    using Component::Component;

    QSizeF ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(QSizeF value)
    {
        if (value != _referenceResolution) {
            _referenceResolution = value;
            emit changed();
        }
    }
    double MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(double value)
    {
        if (value != _match) {
            _match = value;
            emit changed();
        }
    }

signals:
    void changed();

private:
    QSizeF _referenceResolution{800, 600};
    double _match = 0;
};

// Keeps a screen-size canvas scaler's reference resolution in the screen's orientation: whenever the screen
// width changes it turns the reference to match, matching the height in landscape and the width in portrait.
class ScreenScaledCanvasOrientationChangedHandler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScreenSizeCanvasScaler* _canvasScaler READ CanvasScaler WRITE SetCanvasScaler NOTIFY
                   canvasScalerChanged)
public:
    using Component::Component;

    ScreenSizeCanvasScaler* CanvasScaler() const { return _canvasScaler; }
    void SetCanvasScaler(ScreenSizeCanvasScaler* scaler)
    {
        if (scaler != _canvasScaler) {
            _canvasScaler = scaler;
            emit canvasScalerChanged();
        }
    }

signals:
    void canvasScalerChanged();

protected:
    void OnCreate() override { SetUpdates(true); }
    void OnUpdate() override;

private:
    // Turns the scaler's reference to the orientation of a screen of this size.
    static void Turn(ScreenSizeCanvasScaler& scaler, QSize screen);

    QPointer<ScreenSizeCanvasScaler> _canvasScaler;
    int _lastScreenWidth = 0;
};

}  // namespace folivo
