#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/widgets/UiCanvas.h"
#include "ui/display/ScreenSizeCanvasScaler.h"

#include <QPointer>

namespace folivo {

// Decides its canvas's scale: constant physical size (snapped to steps), a copy of another scaler, or
// leave the canvas alone and only watch it. It re-evaluates when the canvas, the screen or a setting changes
// (not every frame, so that an app at rest draws nothing) and tells listeners when the scale or the
// canvas's orientation changed.
class CanvasUIScaler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ScalerMode scalerMode READ GetScalerMode WRITE SetScalerMode NOTIFY settingsChanged)
    Q_PROPERTY(double scaleFactor READ ScaleFactor NOTIFY canvasAreaChanged)
    Q_PROPERTY(double referencePixelsPerUnit READ ReferencePixelsPerUnit WRITE SetReferencePixelsPerUnit NOTIFY
                   settingsChanged)
    Q_PROPERTY(
        double dynamicPixelsPerUnit READ DynamicPixelsPerUnit WRITE SetDynamicPixelsPerUnit NOTIFY settingsChanged)
    Q_PROPERTY(double baseDpi READ BaseDpi WRITE SetBaseDpi NOTIFY settingsChanged)
    Q_PROPERTY(double fallbackDpi READ FallbackDpi WRITE SetFallbackDpi NOTIFY settingsChanged)
    Q_PROPERTY(double scaleModifier READ ScaleModifier WRITE SetScaleModifier NOTIFY settingsChanged)
    Q_PROPERTY(int scaleSnapLevel READ ScaleSnapLevel WRITE SetScaleSnapLevel NOTIFY settingsChanged)
    Q_PROPERTY(CanvasUIScaler* targetScaler READ TargetScaler WRITE SetTargetScaler NOTIFY settingsChanged)
    Q_PROPERTY(CanvasOrientation orientation READ GetOrientation NOTIFY canvasAreaChanged)
public:
    enum class ScalerMode { ConstantPhysicalSize = 0, CopyOtherScaler = 1, DontChangeScale = 2 };
    Q_ENUM(ScalerMode)
    enum class CanvasOrientation { Vertical = 0, Horizontal = 1 };
    Q_ENUM(CanvasOrientation)

    explicit CanvasUIScaler(QObject* parent = nullptr);

    UiCanvas* Canvas() const;
    ScalerMode GetScalerMode() const { return _mode; }
    void SetScalerMode(ScalerMode mode);
    float ScaleFactor() const { return _scaleFactor; }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(double value);
    float DynamicPixelsPerUnit() const { return _dynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(double value);
    float BaseDpi() const { return _baseDpi; }
    void SetBaseDpi(double value);
    float FallbackDpi() const { return _fallbackDpi; }
    void SetFallbackDpi(double value);
    float ScaleModifier() const { return _scaleModifier; }
    void SetScaleModifier(double value);
    int ScaleSnapLevel() const { return _snapLevel; }
    void SetScaleSnapLevel(int level);
    CanvasUIScaler* TargetScaler() const { return _target; }
    void SetTargetScaler(CanvasUIScaler* target);
    CanvasOrientation GetOrientation() const { return _orientation; }

    int ScreenWidth();
    int ScreenHeight();
    // The reported DPI, else the fallback.
    float Dpi();
    float ScreenSizeDigonal();

    // Evaluates the mode now (nothing while disabled).
    void Handle();
    // The snapped physical scale for a DPI, as constant-physical-size mode computes it.
    static float PhysicalScale(float dpi, float baseDpi, float modifier, int snapLevel);
    // The scaler on the outermost canvas around `item`.
    static CanvasUIScaler* GetRootScaler(QQuickItem* item);
    // The first active toolkit scaler in the loaded scenes; copies derived from it are not counted.
    static CanvasUIScaler* FindFirstActive();

    // (scale or pixels per unit changed, orientation changed)
    Event<bool, bool> OnCanvasAreaChanged;

signals:
    void settingsChanged();
    void canvasAreaChanged(bool scaleChanged, bool orientationChanged);

protected:
    // The display's DPI, 0 when there is none; the toolkit's scaler takes one stored for this device then.
    virtual float ReportedDpi() const;
    // Whether a change reads the screen size and diagonal again at once, rather than on the next read.
    virtual bool RefillsCachesOnChange() const { return true; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(float scale, float pixelsPerUnit, bool write);
    void ClearCaches();

    QPointer<UiCanvas> _canvas;
    ScalerMode _mode = ScalerMode::DontChangeScale;
    float _scaleFactor = 0;
    float _referencePixelsPerUnit = 100;
    float _dynamicPixelsPerUnit = 1;
    float _baseDpi = 160;
    float _fallbackDpi = 160;
    float _scaleModifier = 1;
    int _snapLevel = 8;
    QPointer<CanvasUIScaler> _target;
    CanvasOrientation _orientation = CanvasOrientation::Vertical;
    float _prevScaleFactor = 0;
    float _prevReferencePixelsPerUnit = 0;
    CanvasOrientation _prevOrientation = CanvasOrientation::Vertical;
    int _screenWidth = 0;
    int _screenHeight = 0;
    float _dpi = 0;
    float _diagonal = 0;
    bool _listening = false;
};

// The developer library's older copy of the scaler. It scales, snaps, applies and reports as the toolkit's
// does, under capitalised names, with three read-only mode tests. It reads the display's DPI directly (no DPI
// stored for this device), and a change empties the screen-size caches for the next read instead of refilling
// them at once. The scene configures it through the toolkit's lower-case names.
class LibraryCanvasUIScaler : public CanvasUIScaler {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::UiCanvas* Canvas READ Canvas CONSTANT)
    Q_PROPERTY(
        folivo::CanvasUIScaler::ScalerMode ScalerMode READ GetScalerMode WRITE SetScalerMode NOTIFY settingsChanged)
    Q_PROPERTY(bool IsScalerModeConstantPhysicalSize READ IsScalerModeConstantPhysicalSize NOTIFY settingsChanged)
    Q_PROPERTY(bool IsScalerModeCopyOtherScaler READ IsScalerModeCopyOtherScaler NOTIFY settingsChanged)
    Q_PROPERTY(bool IsScalerModeDontChangeScale READ IsScalerModeDontChangeScale NOTIFY settingsChanged)
    Q_PROPERTY(double ScaleFactor READ ScaleFactor NOTIFY areaChanged)
    Q_PROPERTY(double ReferencePixelsPerUnit READ ReferencePixelsPerUnit WRITE SetReferencePixelsPerUnit NOTIFY
                   settingsChanged)
    Q_PROPERTY(
        double DynamicPixelsPerUnit READ DynamicPixelsPerUnit WRITE SetDynamicPixelsPerUnit NOTIFY settingsChanged)
    Q_PROPERTY(double BaseDpi READ BaseDpi WRITE SetBaseDpi NOTIFY settingsChanged)
    Q_PROPERTY(double FallbackDpi READ FallbackDpi WRITE SetFallbackDpi NOTIFY settingsChanged)
    Q_PROPERTY(double ScaleModifier READ ScaleModifier WRITE SetScaleModifier NOTIFY settingsChanged)
    Q_PROPERTY(int ScaleSnapLevel READ ScaleSnapLevel WRITE SetScaleSnapLevel NOTIFY settingsChanged)
    Q_PROPERTY(folivo::CanvasUIScaler* TargetScaler READ TargetScaler WRITE SetTargetScaler NOTIFY settingsChanged)
    Q_PROPERTY(folivo::ScreenSizeCanvasScaler* TargetCanvasScaler READ TargetCanvasScaler CONSTANT)
    Q_PROPERTY(folivo::CanvasUIScaler::CanvasOrientation Orientation READ GetOrientation NOTIFY areaChanged)
    Q_PROPERTY(int ScreenWidth READ ScreenWidth NOTIFY areaChanged)
    Q_PROPERTY(int ScreenHeight READ ScreenHeight NOTIFY areaChanged)
    Q_PROPERTY(double Dpi READ Dpi NOTIFY areaChanged)
    Q_PROPERTY(double ScreenSizeDigonal READ ScreenSizeDigonal NOTIFY areaChanged)
public:
    explicit LibraryCanvasUIScaler(QObject* parent = nullptr);

    bool IsScalerModeConstantPhysicalSize() const { return GetScalerMode() == ScalerMode::ConstantPhysicalSize; }
    bool IsScalerModeCopyOtherScaler() const { return GetScalerMode() == ScalerMode::CopyOtherScaler; }
    bool IsScalerModeDontChangeScale() const { return GetScalerMode() == ScalerMode::DontChangeScale; }
    // The screen-size scaler on the same object, found on first use and kept.
    ScreenSizeCanvasScaler* TargetCanvasScaler() const;

    static LibraryCanvasUIScaler* FindFirstActive();

signals:
    // canvasAreaChanged without its arguments, which a property's change signal cannot carry.
    void areaChanged();

protected:
    float ReportedDpi() const override;
    bool RefillsCachesOnChange() const override { return false; }

private:
    mutable QPointer<ScreenSizeCanvasScaler> _targetCanvasScaler;
};

}  // namespace folivo
