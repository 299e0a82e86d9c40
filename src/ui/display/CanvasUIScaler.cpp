/*
 * Computes a canvas's scale and pixels per unit and reports when they or the orientation change.
 * Setters, canvas and screen signals and the copied scaler's event lead to Handle, which picks the
 * values for the mode and passes them to Apply; Apply compares them with the last ones, writes
 * them to the canvas if the mode allows, then notifies. Screen width, height and diagonal are
 * cached with 0 meaning not read yet, so whatever changes the canvas size has to clear them before
 * Handle runs. The library variant replaces the DPI source and leaves the caches empty after a
 * change.
 */
#include "ui/display/CanvasUIScaler.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "ui/display/ScreenSizeCanvasScaler.h"
#include "ui/display/ScreenValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace folivo {

namespace {

// The first active scaler of exactly this type in the loaded scenes, so that the app's metrics never take
// the library's copy for the toolkit's scaler.
template <typename T>
T* FirstActive()
{
    for (const QPointer<Component>& c : SceneRuntime::Instance().Components()) {
        // A destroyed component leaves a null pointer, for which qobject_cast gives null. The cast
        // also accepts subclasses, so it is the meta-object comparison that turns a
        // LibraryCanvasUIScaler away when T is CanvasUIScaler.
        if (auto* scaler = qobject_cast<T*>(c.data());
            scaler != nullptr && scaler->metaObject() == &T::staticMetaObject && scaler->IsActive()) {
            return scaler;
        }
    }
    return nullptr;
}

}  // namespace

CanvasUIScaler::CanvasUIScaler(QObject* parent) : Component(parent)
{
}

UiCanvas* CanvasUIScaler::Canvas() const
{
    // Looked up on first use, and again if the canvas was destroyed, since the QPointer is then
    // null. The result is null when the component does not sit on a UiCanvas, so callers have to
    // test it.
    if (!_canvas) {
        const_cast<CanvasUIScaler*>(this)->_canvas = qobject_cast<UiCanvas*>(Object());
    }
    return _canvas;
}

void CanvasUIScaler::SetScalerMode(ScalerMode mode)
{
    // Records and announces the mode without evaluating it; OnEnable, which calls this, goes on to
    // Handle itself.
    if (_mode != mode) {
        _mode = mode;
        emit settingsChanged();
    }
}

void CanvasUIScaler::SetReferencePixelsPerUnit(double value)
{
    // Only ConstantPhysicalSize uses this value: CopyOtherScaler takes the target canvas's and
    // DontChangeScale the canvas's own. Setting the same number again is harmless, because Apply
    // finds nothing changed.
    _referencePixelsPerUnit = static_cast<float>(value);
    emit settingsChanged();
    Handle();
}

void CanvasUIScaler::SetDynamicPixelsPerUnit(double value)
{
    _dynamicPixelsPerUnit = static_cast<float>(value);
    emit settingsChanged();
    Handle();
}

void CanvasUIScaler::SetBaseDpi(double value)
{
    _baseDpi = static_cast<float>(value);
    emit settingsChanged();
    Handle();
}

void CanvasUIScaler::SetFallbackDpi(double value)
{
    _fallbackDpi = static_cast<float>(value);
    emit settingsChanged();
    Handle();
}

void CanvasUIScaler::SetScaleModifier(double value)
{
    _scaleModifier = static_cast<float>(value);
    emit settingsChanged();
    Handle();
}

void CanvasUIScaler::SetScaleSnapLevel(int level)
{
    if (level == _snapLevel) {
        return;
    }
    // Levels outside 0 to 16 go to the nearest end: 40 stores 16 and -3 stores 0, which turns
    // snapping off in PhysicalScale.
    _snapLevel = std::clamp(level, 0, 16);
    emit settingsChanged();
    Handle();
}

void CanvasUIScaler::SetTargetScaler(CanvasUIScaler* target)
{
    // The old target has to be left before _target is overwritten, as afterwards nothing here
    // could reach its event.
    if (_listening && _target) {
        _target->OnCanvasAreaChanged.RemoveListener(this, this);
        _listening = false;
    }
    _target = target;
    // While inactive or in another mode only the pointer is stored; OnEnable subscribes later if
    // the mode is then CopyOtherScaler.
    if (IsActive() && _mode == ScalerMode::CopyOtherScaler && _target) {
        _target->OnCanvasAreaChanged.AddListener(this, [this](bool, bool) { Handle(); }, this);
        _listening = true;
    }
    emit settingsChanged();
    Handle();
}

int CanvasUIScaler::ScreenWidth()
{
    if (_screenWidth == 0 && Canvas() != nullptr) {
        _screenWidth = static_cast<int>(Canvas()->PixelRect().width());
    }
    return _screenWidth;
}

int CanvasUIScaler::ScreenHeight()
{
    if (_screenHeight == 0 && Canvas() != nullptr) {
        _screenHeight = static_cast<int>(Canvas()->PixelRect().height());
    }
    return _screenHeight;
}

float CanvasUIScaler::ReportedDpi() const
{
    const float dpi = ScreenValues::DPI();
    // denorm_min is the smallest positive float, so this passes every value but zero and NaN;
    // those two go on to the stored DPI.
    if (std::abs(dpi) >= std::numeric_limits<float>::denorm_min()) {
        return dpi;
    }
    const float stored = ScreenValues::GetOverwriteDPI(0);
    return stored > 0 ? stored : 0;
}

float CanvasUIScaler::Dpi()
{
    float dpi = ReportedDpi();
    if (std::abs(dpi) < std::numeric_limits<float>::denorm_min()) {
        dpi = _fallbackDpi;
    }
    // Kept on each call but not used as a cache: the DPI is asked for anew every time.
    _dpi = dpi;
    return dpi;
}

float CanvasUIScaler::ScreenSizeDigonal()
{
    if (_diagonal == 0) {
        const float w = static_cast<float>(ScreenWidth());
        const float h = static_cast<float>(ScreenHeight());
        const float dpi = Dpi();
        // Pixels divided by dots per inch give inches: 600 by 800 at 160 DPI is 1000 / 160 = 6.25.
        // A DPI that is not positive gives 0, which is also the mark for not computed, so the next
        // call tries again.
        _diagonal = dpi > 0 ? std::sqrt(w * w + h * h) / dpi : 0;
    }
    return _diagonal;
}

float CanvasUIScaler::PhysicalScale(float dpi, float baseDpi, float modifier, int snapLevel)
{
    // Written as a negation so that a NaN base DPI is caught too; the neutral scale 1 is returned
    // instead of dividing by it.
    if (!(baseDpi > 0) || !std::isfinite(dpi)) {
        return 1;
    }
    const float raw = dpi / baseDpi * modifier;
    // Snapping is skipped for level 0, for a raw scale that is not positive and for a DPI of at
    // most a fiftieth of the base.
    if (snapLevel < 1 || !(raw > 0) || !(dpi > baseDpi / 50)) {
        return raw;
    }
    const float step = 1.0F / static_cast<float>(snapLevel);
    float sum = 0;
    // Climbs to the first step at or above raw. The limit of 1000 steps bounds the loop, so at
    // level 8 the result never passes 125.
    for (int i = 0; i < 1000 && sum < raw; ++i) {
        sum += step;
    }
    const float upper = sum;
    const float lower = sum - step;
    // The weights favour the upper step: lower wins only when raw lies in the first quarter of the
    // gap. With base 160, modifier 1 and level 8 the step is 0.125: 164 DPI gives 1.025 and snaps
    // to 1, while 170 DPI gives 1.0625 and snaps to 1.125.
    return 1.5F * std::abs(lower - raw) < 0.5F * std::abs(upper - raw) ? lower : upper;
}

void CanvasUIScaler::Handle()
{
    if (!IsEnabled() || IsRemoved()) {
        return;
    }
    UiCanvas* canvas = Canvas();
    if (canvas == nullptr) {
        return;
    }
    const bool world = canvas->GetRenderMode() == UiCanvas::RenderMode::WorldSpace;
    switch (_mode) {
        case ScalerMode::ConstantPhysicalSize: {
            const float scale =
                world ? _dynamicPixelsPerUnit : PhysicalScale(Dpi(), _baseDpi, _scaleModifier, _snapLevel);
            Apply(scale, _referencePixelsPerUnit, true);
            break;
        }
        case ScalerMode::CopyOtherScaler: {
            // Returning here keeps the scale applied last, rather than resetting it.
            if (!_target || _target->Canvas() == nullptr) {
                return;
            }
            const bool targetWorld = _target->Canvas()->GetRenderMode() == UiCanvas::RenderMode::WorldSpace;
            if (world != targetWorld) {
                Log::Warning(
                    QStringLiteral("The Canvas belonging to the CanvasUIScaler reference has a different render "
                                   "mode to this one, skipping scaling"));
                return;
            }
            Apply(static_cast<float>(_target->Canvas()->ScaleFactor()),
                  static_cast<float>(_target->Canvas()->ReferencePixelsPerUnit()), true);
            break;
        }
        case ScalerMode::DontChangeScale:
            // Passes the canvas's own values through with writing off, so changes made by others
            // are noticed and reported but never overwritten.
            Apply(static_cast<float>(canvas->ScaleFactor()), static_cast<float>(canvas->ReferencePixelsPerUnit()),
                  false);
            break;
    }
}

void CanvasUIScaler::Apply(float scale, float pixelsPerUnit, bool write)
{
    UiCanvas* canvas = Canvas();
    const QRectF pixels = canvas->PixelRect();
    // A square canvas counts as vertical.
    _orientation = pixels.width() > pixels.height() ? CanvasOrientation::Horizontal : CanvasOrientation::Vertical;
    bool changed = false;
    // Compared with the last value applied, not with the canvas's present one. It is stored before
    // the canvas is written, so if that write leads back into Handle, the same scale counts as
    // unchanged and the recursion ends.
    if (scale != _prevScaleFactor) {
        _prevScaleFactor = scale;
        // In world space the scaler reports 1, although the canvas itself is given the computed
        // value.
        _scaleFactor = canvas->GetRenderMode() == UiCanvas::RenderMode::WorldSpace ? 1.0F : scale;
        if (write) {
            canvas->SetScaleFactor(scale);
        }
        changed = true;
    }
    if (pixelsPerUnit != _prevReferencePixelsPerUnit) {
        _prevReferencePixelsPerUnit = pixelsPerUnit;
        if (write) {
            canvas->SetReferencePixelsPerUnit(pixelsPerUnit);
        }
        changed = true;
    }
    if (_orientation == _prevOrientation && !changed) {
        return;
    }
    bool turned = false;
    if (_orientation != _prevOrientation) {
        _prevOrientation = _orientation;
        turned = true;
    }
    // Emptied, and refilled if the class wants it, before anyone is told, so listeners that read
    // the screen size get the new one.
    ClearCaches();
    if (RefillsCachesOnChange()) {
        ScreenWidth();
        ScreenHeight();
        ScreenSizeDigonal();
    }
    OnCanvasAreaChanged.Raise(changed, turned);
    emit canvasAreaChanged(changed, turned);
}

void CanvasUIScaler::ClearCaches()
{
    _screenWidth = 0;
    _screenHeight = 0;
    _diagonal = 0;
}

void CanvasUIScaler::OnCreate()
{
    if (UiCanvas* canvas = Canvas()) {
        connect(canvas, &UiCanvas::pixelRectChanged, this, [this] {
            // Needed before Handle: a resize that keeps both scale and orientation makes Apply
            // return early, and the old width, height and diagonal would stay cached.
            ClearCaches();
            Handle();
        });
    }
    connect(&Device::Current(), &Device::screenChanged, this, [this] {
        ClearCaches();
        Handle();
    });
    Handle();
}

void CanvasUIScaler::OnEnable()
{
    // A screen-size scaler on the same canvas decides the scale; two deciders would fight every change.
    if (const auto* builtIn = FindOn<ScreenSizeCanvasScaler>(Object());
        builtIn != nullptr && builtIn->IsEnabled() && _mode != ScalerMode::DontChangeScale) {
        SetScalerMode(ScalerMode::DontChangeScale);
    }
    // Tested after the mode may have been switched above, so a scaler that gave way does not
    // subscribe. The flag prevents a second subscription when SetTargetScaler already made one.
    if (_mode == ScalerMode::CopyOtherScaler && _target && !_listening) {
        _target->OnCanvasAreaChanged.AddListener(this, [this](bool, bool) { Handle(); }, this);
        _listening = true;
    }
    Handle();
}

void CanvasUIScaler::OnDisable()
{
    if (_listening && _target) {
        _target->OnCanvasAreaChanged.RemoveListener(this, this);
    }
    // Cleared even when the target is already gone, so that the next OnEnable can subscribe to a
    // new one.
    _listening = false;
}

CanvasUIScaler* CanvasUIScaler::GetRootScaler(QQuickItem* item)
{
    UiCanvas* outer = nullptr;
    // Walks to the very top, and each canvas found replaces the one before, so the outermost wins.
    // The item itself counts; a scaler on an inner canvas is not used as a substitute.
    for (QQuickItem* p = item; p != nullptr; p = p->parentItem()) {
        if (auto* canvas = qobject_cast<UiCanvas*>(p)) {
            outer = canvas;
        }
    }
    return outer != nullptr ? Component::FindOn<CanvasUIScaler>(outer) : nullptr;
}

CanvasUIScaler* CanvasUIScaler::FindFirstActive()
{
    return FirstActive<CanvasUIScaler>();
}

LibraryCanvasUIScaler::LibraryCanvasUIScaler(QObject* parent) : CanvasUIScaler(parent)
{
    connect(this, &CanvasUIScaler::canvasAreaChanged, this, &LibraryCanvasUIScaler::areaChanged);
}

ScreenSizeCanvasScaler* LibraryCanvasUIScaler::TargetCanvasScaler() const
{
    if (!_targetCanvasScaler) {
        _targetCanvasScaler = FindOn<ScreenSizeCanvasScaler>(Object());
    }
    return _targetCanvasScaler;
}

float LibraryCanvasUIScaler::ReportedDpi() const
{
    const double dpi = Device::Current().Dpi();
    // A display without a finite DPI is reported as 0, which Dpi then replaces with the fallback.
    return std::isfinite(dpi) ? static_cast<float>(dpi) : 0.0F;
}

LibraryCanvasUIScaler* LibraryCanvasUIScaler::FindFirstActive()
{
    return FirstActive<LibraryCanvasUIScaler>();
}

}  // namespace folivo
