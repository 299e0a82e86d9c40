/*
 * Computes two separate sets of screen metrics, the app's and the library's, from the screen size,
 * a DPI and a reference resolution. Each set lives in its own static state, which ComputeMetrics
 * fills on the first read of a computed value or on ReInitialize, so readers need no component to
 * exist. A DPI stored per device model in the preferences steps in when the display reports none.
 * The components add a single living instance, whose creation sets off the computation if need be.
 * The reference can come from an XML resource for the library's set.
 */
#include "ui/display/ScreenValues.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "ui/display/CanvasUIScaler.h"
#include "ui/display/ScreenSizeCanvasScaler.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace folivo {

namespace {

// The reference fields are both input and result: a computation may swap them to the screen's
// orientation, and they keep that order afterwards. The current fields hold the reference fitted
// to the screen's ratio.
struct State {
    bool initialized = false;
    int widthReferenceApp = 640;
    int heightReferenceApp = 1136;
    float aspectRatioReferenceApp = 1;
    float aspectRatioCurrentApp = 1;
    int widthCurrentApp = 640;
    int heightCurrentApp = 1136;
    int dpiReferenceApp = ScreenValues::kReferenceDpi;
    float screenScaleFactor = 1;
    float dpiScaleFactor = 1;
    bool isTablet = false;
    bool isDpiScaledUI = false;
};

// The app's state. A local static is built on first use, so calls from other static initialisers
// find it ready.
State& S()
{
    static State state;
    return state;
}

// The library's state; nothing written to the app's state shows up here.
State& LibS()
{
    static State state;
    return state;
}

Event<>& UpdatedEvent()
{
    static Event<> event;
    return event;
}

// The smallest positive float. Comparing a magnitude with it by >= asks whether the value is other
// than zero, not whether two values are roughly equal.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// Nearest integer, halves to the even one (the default rounding mode).
float RoundEven(float v)
{
    // 511.5 and 512.5 both give 512.
    return std::nearbyint(v);
}

// A DPI stored for this device model, under the keys of the copy that stored it; else the fallback.
float StoredDpi(const QString& dpiKey, const QString& modelKey, float fallbackDpi)
{
    const PreferenceStore& prefs = PreferenceStore::Instance();
    // The model must match too, so a DPI that came along with preferences copied from another kind
    // of device is ignored.
    if (prefs.HasKey(dpiKey) && prefs.HasKey(modelKey) && prefs.GetString(modelKey) == Device::Current().Model()) {
        return static_cast<float>(prefs.GetFloat(dpiKey));
    }
    return fallbackDpi;
}

// Writes the DPI and the model together, since StoredDpi needs both. A key pair holds one entry,
// so a new one replaces the last.
void StoreDpi(const QString& dpiKey, const QString& modelKey, float dpi)
{
    PreferenceStore& prefs = PreferenceStore::Instance();
    prefs.SetFloat(dpiKey, dpi);
    prefs.SetString(modelKey, Device::Current().Model());
    prefs.Save();
}

QSize Screen()
{
    return Device::Current().ScreenSize();
}

// The metrics from the screen, a DPI and the reference in `s`, as the app's copy and the library's copy
// compute them: the library's keeps the reference's shorter side where the app's keeps its longer one, and
// each takes the scale of its own kind of canvas scaler when one is given.
void ComputeMetrics(State& s, float dpi, bool keepShorterSide, CanvasUIScaler* scaler, const QString& differingWarning)
{
    // Set at the start, so a getter reached from inside this function reads the state as it stands
    // instead of starting the computation again.
    s.initialized = true;
    const QSize screen = Screen();
    const int w = screen.width();
    const int h = screen.height();
    // Turns the reference to the screen's orientation: 640 by 1136 becomes 1136 by 640 on a 1920
    // by 1080 screen. A square screen leaves it as it is.
    if ((w < h && s.widthReferenceApp > s.heightReferenceApp) ||
        (w > h && s.widthReferenceApp < s.heightReferenceApp)) {
        std::swap(s.widthReferenceApp, s.heightReferenceApp);
    }
    // The current size starts as the reference and stays so when both ratios agree to three
    // decimals.
    s.widthCurrentApp = s.widthReferenceApp;
    s.heightCurrentApp = s.heightReferenceApp;
    // A reference of height 0 (a bad setting) keeps the ratio of a square rather than dividing by zero.
    s.aspectRatioReferenceApp =
        s.heightReferenceApp != 0
            ? RoundEven(static_cast<float>(s.widthReferenceApp) / static_cast<float>(s.heightReferenceApp) * 1000.0F) /
                  1000.0F
            : 1.0F;
    // A zero-sized screen (no window yet) keeps the reference's ratio rather than dividing by zero.
    s.aspectRatioCurrentApp = h > 0 && w > 0
                                  ? RoundEven(static_cast<float>(w) / static_cast<float>(h) * 1000.0F) / 1000.0F
                                  : s.aspectRatioReferenceApp;
    // One side is kept and the other follows from the screen's ratio. On a 1080 by 2400 screen
    // (0.45) with a 640 by 1136 reference, the app keeps 1136 and gets a width of 511, while the
    // library keeps 640 and gets a height of 1422.
    if (std::abs(s.aspectRatioReferenceApp - s.aspectRatioCurrentApp) > kEpsilon && s.aspectRatioCurrentApp > 0) {
        const float aspect = s.aspectRatioCurrentApp;
        const bool wide = aspect >= 1;
        if (wide != keepShorterSide) {
            s.heightCurrentApp = static_cast<int>(RoundEven(static_cast<float>(s.widthCurrentApp) / aspect));
        } else {
            s.widthCurrentApp = static_cast<int>(RoundEven(aspect * static_cast<float>(s.heightCurrentApp)));
        }
    }
    // Reference units per screen pixel along the reference's shorter side: 640 over 1080 gives
    // about 0.593. Without a screen size the earlier factor stays.
    if (w > 0 && h > 0) {
        s.screenScaleFactor = s.widthReferenceApp < s.heightReferenceApp
                                  ? static_cast<float>(s.widthReferenceApp) / static_cast<float>(w)
                                  : static_cast<float>(s.heightReferenceApp) / static_cast<float>(h);
    }
    const float diagonal =
        std::sqrt(static_cast<float>(w) * static_cast<float>(w) + static_cast<float>(h) * static_cast<float>(h));
    // A DPI of 320 against a reference of 160 gives 2. This is the final factor unless a scaler
    // below supplies its own.
    s.dpiScaleFactor = s.dpiReferenceApp > 0 ? dpi / static_cast<float>(s.dpiReferenceApp) : 1.0F;
    float inches = 0;
    if (scaler != nullptr) {
        // Handle runs before the mode, factor and DPI are read, so whatever it updates is already
        // in them.
        scaler->Handle();
        s.isDpiScaledUI = scaler->GetScalerMode() == CanvasUIScaler::ScalerMode::ConstantPhysicalSize;
        if (std::abs(s.dpiScaleFactor - scaler->ScaleFactor()) > kEpsilon) {
            Log::Warning(differingWarning);
        }
        // A scaler that has not scaled yet (no canvas) reports 0: keep the DPI's factor then.
        if (scaler->ScaleFactor() > 0) {
            s.dpiScaleFactor = scaler->ScaleFactor();
        }
        inches = diagonal / scaler->Dpi();
    } else {
        inches = diagonal / dpi;
    }
    // A 1536 by 2048 screen at 264 DPI has a diagonal of 2560 pixels, about 9.7 inches, and counts
    // as a tablet. The ratio is width over height, so the limit matters in landscape alone: 1920
    // by 1080 rounds to 1.778 and still passes, anything wider does not.
    s.isTablet = inches >= 7.0F && static_cast<double>(s.aspectRatioCurrentApp) <= 1.778;
}

}  // namespace

ScreenValues::ScreenValues(QObject* parent) : Component(parent)
{
}

// The check lets a second copy go without clearing the pointer to the first.
ScreenValues::~ScreenValues()
{
    if (_instance == this) {
        _instance = nullptr;
    }
}

void ScreenValues::OnCreate()
{
    if (_instance && _instance != this) {
        // A second copy in a later scene removes itself and changes nothing.
        deleteLater();
        return;
    }
    _instance = this;
    if (SceneManager* scenes = SceneManager::Instance(); scenes != nullptr && Object() != nullptr) {
        scenes->KeepAcrossLoads(Object());
    }
    // Metrics read before this object existed are kept, not computed anew. Compute signals just
    // when it runs, so the emit below tells bindings about values that were already there.
    EnsureInitialized();
    emit valuesChanged();
}

// Gives up the place on removal, without waiting for the destructor, so a copy created in between
// can take over.
void ScreenValues::OnRemove()
{
    if (_instance == this) {
        _instance = nullptr;
    }
}

// An infinite or NaN DPI becomes 0, so callers have a single value for "unknown" to test.
float ScreenValues::DPI()
{
    const double dpi = Device::Current().Dpi();
    return std::isfinite(dpi) ? static_cast<float>(dpi) : 0.0F;
}

// Asks for nonzero, not positive; EffectiveDPI therefore tests the sign itself.
bool ScreenValues::SystemDPIValid()
{
    return std::abs(DPI()) >= kEpsilon;
}

// The reported DPI wins, then the one stored for this model, then the fixed fallback. With 0
// reported and 420 stored the result is 420.
float ScreenValues::EffectiveDPI()
{
    if (SystemDPIValid() && DPI() > 0) {
        return DPI();
    }
    const float stored = GetOverwriteDPI(0);
    return stored > 0 && std::isfinite(stored) ? stored : kFallbackDpi;
}

float ScreenValues::GetOverwriteDPI(float fallbackDpi)
{
    return StoredDpi(kDpiKey, kModelKey, fallbackDpi);
}

// Writes to the preferences alone. The metrics keep their values until ReInitialize runs.
void ScreenValues::SaveOverwriteSystemScreenDPI(float dpi)
{
    StoreDpi(kDpiKey, kModelKey, dpi);
}

void ScreenValues::EnsureInitialized()
{
    if (!S().initialized) {
        Compute();
    }
}

// Passes false to keep the reference's longer side. The state is complete before the signal goes
// out, so a slot can read the new values; without an instance there is simply no signal.
void ScreenValues::Compute()
{
    ComputeMetrics(S(), EffectiveDPI(), false, CanvasUIScaler::FindFirstActive(),
                   QStringLiteral("WATCH OUT, the CanvasUIScaler has other scaleFactor from DPIs, so it could "
                                  "be wrong or problem with executionOrder oder so"));
    if (_instance) {
        emit _instance->valuesChanged();
    }
}

bool ScreenValues::IsDPIScaledUI()
{
    EnsureInitialized();
    return S().isDpiScaledUI;
}

bool ScreenValues::IsTablet()
{
    EnsureInitialized();
    return S().isTablet;
}

float ScreenValues::DPIScaleFactor()
{
    EnsureInitialized();
    return S().dpiScaleFactor;
}

float ScreenValues::ScreenScaleFactor()
{
    EnsureInitialized();
    return S().screenScaleFactor;
}

void ScreenValues::SetScreenScaleFactor(float value)
{
    // Computing first matters in the setters: otherwise the first getter afterwards would compute
    // and overwrite the value just set.
    EnsureInitialized();
    S().screenScaleFactor = value;
}

int ScreenValues::WidthReferenceApp()
{
    EnsureInitialized();
    return S().widthReferenceApp;
}

// The reference is not reset by Compute, so a value set here feeds the next ReInitialize. Until
// then the ratios, the current size and the scale factor stay as they were.
void ScreenValues::SetWidthReferenceApp(int value)
{
    EnsureInitialized();
    S().widthReferenceApp = value;
}

int ScreenValues::HeightReferenceApp()
{
    EnsureInitialized();
    return S().heightReferenceApp;
}

void ScreenValues::SetHeightReferenceApp(int value)
{
    EnsureInitialized();
    S().heightReferenceApp = value;
}

int ScreenValues::WidthCurrentApp()
{
    EnsureInitialized();
    return S().widthCurrentApp;
}

// A result, unlike the reference: the next computation replaces it.
void ScreenValues::SetWidthCurrentApp(int value)
{
    EnsureInitialized();
    S().widthCurrentApp = value;
}

int ScreenValues::HeightCurrentApp()
{
    EnsureInitialized();
    return S().heightCurrentApp;
}

void ScreenValues::SetHeightCurrentApp(int value)
{
    EnsureInitialized();
    S().heightCurrentApp = value;
}

float ScreenValues::AspectRatioRefereneApp()
{
    EnsureInitialized();
    return S().aspectRatioReferenceApp;
}

void ScreenValues::SetAspectRatioRefereneApp(float value)
{
    EnsureInitialized();
    S().aspectRatioReferenceApp = value;
}

float ScreenValues::AspectRatioCurrentApp()
{
    EnsureInitialized();
    return S().aspectRatioCurrentApp;
}

void ScreenValues::SetAspectRatioCurrentApp(float value)
{
    EnsureInitialized();
    S().aspectRatioCurrentApp = value;
}

// Compares the shorter side, reading the screen live. With a 640 by 1136 reference a width of 1080
// gives true and one of 480 gives false; a landscape reference compares heights.
bool ScreenValues::IsVerticalResScreen()
{
    EnsureInitialized();
    const QSize screen = Screen();
    if (S().aspectRatioReferenceApp > 1) {
        return screen.height() >= S().heightReferenceApp;
    }
    return screen.width() >= S().widthReferenceApp;
}

float ScreenValues::GetUIPixelDistanceByDPI(float pixels)
{
    EnsureInitialized();
    return S().dpiScaleFactor * pixels;
}

float ScreenValues::GetInchDistanceFromUIPixels(float pixels)
{
    EnsureInitialized();
    return pixels / EffectiveDPI();
}

float ScreenValues::GetUIPixelDistanceFromInch(float inch)
{
    EnsureInitialized();
    const float factor = S().screenScaleFactor;
    // SetScreenScaleFactor accepts 0, so the division is guarded.
    return factor != 0 ? EffectiveDPI() * inch / factor : 0;
}

// Picks up a new screen size, a newly stored DPI or a changed reference, and signals valuesChanged
// if there is an instance.
void ScreenValues::ReInitialize()
{
    S().initialized = false;
    Compute();
}

Event<>& ScreenValues::ValuesUpdatedFromOutside()
{
    return UpdatedEvent();
}

// Resets the state and the instance; a DPI stored in the preferences remains.
void ScreenValues::ResetForTests()
{
    S() = State{};
    _instance = nullptr;
}

std::optional<ScreenValuesSettings> ScreenValuesSettings::Parse(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // Both branches return on the first pass, so just the root element is examined. Empty input,
    // or input broken before the root, skips the loop and ends in nullopt.
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("screenValuesSettings")) {
            return std::nullopt;
        }
        ScreenValuesSettings settings;
        const QXmlStreamAttributes a = reader.attributes();
        // toInt clears its flag for a missing attribute as well as for text such as "12x", so both
        // are refused below.
        bool ok[3] = {false, false, false};
        settings._referenceDPI = a.value(QLatin1String("referenceDpi")).toInt(&ok[0]);
        settings._referenceWidth = a.value(QLatin1String("referenceWidth")).toInt(&ok[1]);
        settings._referenceHeight = a.value(QLatin1String("referenceHeight")).toInt(&ok[2]);
        // Every value divides somewhere: none may be 0 or missing.
        if (!ok[0] || !ok[1] || !ok[2] || settings._referenceDPI <= 0 || settings._referenceWidth <= 0 ||
            settings._referenceHeight <= 0) {
            return std::nullopt;
        }
        return settings;
    }
    return std::nullopt;
}

// The resource is read once, on the first call, and a failure is remembered just as a success is.
// The returned pointer refers to the static object and must not be deleted.
const ScreenValuesSettings* ScreenValuesSettings::DefaultSettings()
{
    static const std::optional<ScreenValuesSettings> settings = [] {
        QFile file(QStringLiteral(":/qt/qml/Folivo/Ui/display/ScreenValuesSettings.xml"));
        return file.open(QIODevice::ReadOnly) ? Parse(file.readAll()) : std::nullopt;
    }();
    return settings ? &*settings : nullptr;
}

LibraryScreenValues::~LibraryScreenValues()
{
    if (_instance == this) {
        _instance = nullptr;
    }
}

void LibraryScreenValues::OnCreate()
{
    if (_instance && _instance != this) {
        // A second copy removes its whole object.
        if (Object() != nullptr) {
            Object()->deleteLater();
        }
        return;
    }
    // Set before Compute, which looks for the scalers on the instance's object. Computing outright
    // rather than on demand replaces values read earlier, when those scalers could not be found
    // this way.
    _instance = this;
    Compute();
}

float LibraryScreenValues::GetOverwriteDPI(float fallbackDpi)
{
    return StoredDpi(kDpiKey, kModelKey, fallbackDpi);
}

void LibraryScreenValues::SaveOverwriteDPI(float overwriteDPI)
{
    StoreDpi(kDpiKey, kModelKey, overwriteDPI);
}

// Goes by the reported orientation, not by the screen's sides. For a value outside the four named
// ones, both this and IsLandscape are false.
bool LibraryScreenValues::IsPortrait()
{
    const Orientation o = Device::Current().CurrentOrientation();
    return o == Orientation::Portrait || o == Orientation::PortraitUpsideDown;
}

bool LibraryScreenValues::IsLandscape()
{
    const Orientation o = Device::Current().CurrentOrientation();
    return o == Orientation::LandscapeLeft || o == Orientation::LandscapeRight;
}

void LibraryScreenValues::EnsureInitialized()
{
    if (!LibS().initialized) {
        Compute();
    }
}

void LibraryScreenValues::Compute()
{
    State& s = LibS();
    QQuickItem* own = _instance ? _instance->Object() : nullptr;
    // The test override is an optional pointer: unset means the default settings, while a set null
    // pointer leads into the branch for missing settings.
    const ScreenValuesSettings* settings =
        _settingsForTests ? *_settingsForTests : ScreenValuesSettings::DefaultSettings();
    if (settings != nullptr) {
        // Taken afresh on each computation, which undoes an earlier swap of the sides and any
        // value given to SetDpiReferenceApp.
        s.dpiReferenceApp = settings->ReferenceDPI();
        s.widthReferenceApp = settings->ReferenceWidth();
        s.heightReferenceApp = settings->ReferenceHeight();
    } else {
        Log::Error(
            QStringLiteral("No ScreenValuesSettings asset is set: the screen values take their reference "
                           "from the canvas scalers on their object"));
        // Every value divides somewhere: one that rounds to nothing keeps the earlier one.
        const auto take = [](int& field, double value) {
            // 160.6 gives 161, while 0.4 rounds to 0 and leaves the field alone.
            const int rounded = static_cast<int>(RoundEven(static_cast<float>(value)));
            field = rounded > 0 ? rounded : field;
        };
        if (const auto* scaler = Component::FindOn<LibraryCanvasUIScaler>(own)) {
            take(s.dpiReferenceApp, scaler->BaseDpi());
        }
        if (const auto* builtIn = Component::FindOn<ScreenSizeCanvasScaler>(own)) {
            take(s.widthReferenceApp, builtIn->ReferenceResolution().width());
            take(s.heightReferenceApp, builtIn->ReferenceResolution().height());
        }
    }
    // As the app's copy: the reported DPI, else the one stored for this model, else the reference's; never 0.
    float dpi = DPI();
    // Written as a negation so that NaN takes this branch too.
    if (!(dpi > 0)) {
        const float stored = GetOverwriteDPI(0);
        dpi = stored > 0 && std::isfinite(stored) ? stored : static_cast<float>(s.dpiReferenceApp);
    }
    LibraryCanvasUIScaler* scaler = Component::FindOn<LibraryCanvasUIScaler>(own);
    // The one on its own object counts while enabled, even before its object is shown.
    if (scaler == nullptr || !scaler->IsEnabled()) {
        scaler = LibraryCanvasUIScaler::FindFirstActive();
    }
    // Passes true to keep the reference's shorter side, the opposite of the app's copy.
    ComputeMetrics(
        s, dpi, true, scaler,
        QStringLiteral("Warning: Scale factors are different, so there could be an issue with the execution order."));
}

int LibraryScreenValues::DpiReferenceApp()
{
    EnsureInitialized();
    return LibS().dpiReferenceApp;
}

// DPIScaleFactor does not follow until a recomputation, and that takes the DPI from the settings
// again when there are any.
void LibraryScreenValues::SetDpiReferenceApp(int value)
{
    EnsureInitialized();
    LibS().dpiReferenceApp = value;
}

bool LibraryScreenValues::IsDPIScaledUI()
{
    EnsureInitialized();
    return LibS().isDpiScaledUI;
}

bool LibraryScreenValues::IsTablet()
{
    EnsureInitialized();
    return LibS().isTablet;
}

float LibraryScreenValues::DPIScaleFactor()
{
    EnsureInitialized();
    return LibS().dpiScaleFactor;
}

float LibraryScreenValues::ScreenScaleFactor()
{
    EnsureInitialized();
    return LibS().screenScaleFactor;
}

int LibraryScreenValues::WidthReferenceApp()
{
    EnsureInitialized();
    return LibS().widthReferenceApp;
}

int LibraryScreenValues::HeightReferenceApp()
{
    EnsureInitialized();
    return LibS().heightReferenceApp;
}

int LibraryScreenValues::WidthCurrentApp()
{
    EnsureInitialized();
    return LibS().widthCurrentApp;
}

int LibraryScreenValues::HeightCurrentApp()
{
    EnsureInitialized();
    return LibS().heightCurrentApp;
}

float LibraryScreenValues::AspectRatioRefereneApp()
{
    EnsureInitialized();
    return LibS().aspectRatioReferenceApp;
}

float LibraryScreenValues::AspectRatioCurrentApp()
{
    EnsureInitialized();
    return LibS().aspectRatioCurrentApp;
}

// Uses the library's factor, which can differ from the app's for the same pixels, as each has its
// own reference and scaler.
float LibraryScreenValues::GetUIPixelDistanceByDPI(float pixels)
{
    EnsureInitialized();
    return LibS().dpiScaleFactor * pixels;
}

// Reads settings, scalers, DPI and screen size again. No signal goes out, so readers have to ask
// for the new values.
void LibraryScreenValues::ReInitialize()
{
    LibS().initialized = false;
    Compute();
}

// Drops the settings override as well, so the next computation uses the default settings again.
void LibraryScreenValues::ResetForTests()
{
    LibS() = State{};
    _instance = nullptr;
    _settingsForTests.reset();
}

// Keeps the pointer, not a copy, so the settings must outlive their use. They count from the next
// computation on; values already computed stay.
void LibraryScreenValues::SetSettingsForTests(const ScreenValuesSettings* settings)
{
    _settingsForTests = settings;
}

}  // namespace folivo
