#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <QByteArray>
#include <QPointer>

#include <optional>

namespace folivo {

// The app's one source of display metrics, against a design reference of a 640 x 1136 portrait screen at
// 326 dpi: the DPI scale factor, the screen scale factor, whether the canvas keeps a physical size, and
// whether the device is a tablet. The values are process-wide and computed once, on first use (or when the
// component is created, or on ReInitialize). The component only triggers that early and survives scene loads.
class ScreenValues : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isTablet READ TabletForQml NOTIFY valuesChanged)
    Q_PROPERTY(double dpiScaleFactor READ DpiScaleFactorForQml NOTIFY valuesChanged)
public:
    static constexpr int kReferenceDpi = 326;
    static constexpr float kFallbackDpi = 326;
    static inline const QString kDpiKey = QStringLiteral("ScreenDpiOverwrite");
    static inline const QString kModelKey = QStringLiteral("DeviceModelUsedToSaveScreenDPI");

    explicit ScreenValues(QObject* parent = nullptr);
    ~ScreenValues() override;

    static ScreenValues* Instance() { return _instance; }

    // The DPI the platform reports, read afresh; 0 when it reports none.
    static float DPI();
    static bool SystemDPIValid();
    // The DPI the metrics compute with: the reported one, else the one stored for this device model, else
    // the reference DPI; never 0.
    static float EffectiveDPI();
    static float GetOverwriteDPI(float fallbackDpi);
    static void SaveOverwriteSystemScreenDPI(float dpi);

    static bool IsDPIScaledUI();
    static bool IsTablet();
    static float DPIScaleFactor();
    static float ScreenScaleFactor();
    static void SetScreenScaleFactor(float value);
    static int WidthReferenceApp();
    static void SetWidthReferenceApp(int value);
    static int HeightReferenceApp();
    static void SetHeightReferenceApp(int value);
    static int WidthCurrentApp();
    static void SetWidthCurrentApp(int value);
    static int HeightCurrentApp();
    static void SetHeightCurrentApp(int value);
    static float AspectRatioRefereneApp();
    static void SetAspectRatioRefereneApp(float value);
    static float AspectRatioCurrentApp();
    static void SetAspectRatioCurrentApp(float value);
    static bool IsVerticalResScreen();
    static float GetUIPixelDistanceByDPI(float pixels);
    static float GetInchDistanceFromUIPixels(float pixels);
    static float GetUIPixelDistanceFromInch(float inch);
    static void ReInitialize();
    static Event<>& ValuesUpdatedFromOutside();

    // Tests: forget everything, as at the start of the process.
    static void ResetForTests();

signals:
    void valuesChanged();

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    static void EnsureInitialized();
    static void Compute();
    bool TabletForQml() const { return IsTablet(); }
    double DpiScaleFactorForQml() const { return DPIScaleFactor(); }

    static inline QPointer<ScreenValues> _instance;
};

// The reference of the library's copy of the metrics, read once from the built-in resource
// "ScreenValuesSettings.xml": <screenValuesSettings referenceDpi="…" referenceWidth="…" referenceHeight="…"/>.
class ScreenValuesSettings {
public:
    int ReferenceDPI() const { return _referenceDPI; }
    int ReferenceWidth() const { return _referenceWidth; }
    int ReferenceHeight() const { return _referenceHeight; }

    // The built-in settings, loaded once; null when the resource is missing or unreadable.
    static const ScreenValuesSettings* DefaultSettings();
    // Reads settings from XML text; null when it is not such a document or a value is not a positive number.
    static std::optional<ScreenValuesSettings> Parse(const QByteArray& xml);

private:
    int _referenceDPI = 326;
    int _referenceWidth = 640;
    int _referenceHeight = 1136;
};

// The developer library's older copy of the metrics. It computes as ScreenValues does, except that its
// reference comes from ScreenValuesSettings (without them, from the canvas scalers on its object), the fitted
// rectangle keeps the reference's shorter side, it takes its scale from the library's canvas scaler rather
// than the app's, its stored DPI has keys of its own, and its component always recomputes and lives with
// its scene.
class LibraryScreenValues : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString kDpiKey = QStringLiteral("ScreenValues_OverwriteDpi");
    static inline const QString kModelKey = QStringLiteral("ScreenValues_DeviceModel");

    using Component::Component;
    ~LibraryScreenValues() override;

    static LibraryScreenValues* Instance() { return _instance; }
    static const ScreenValuesSettings* DefaultSettings() { return ScreenValuesSettings::DefaultSettings(); }

    static float DPI() { return ScreenValues::DPI(); }
    static bool IsDPIValid() { return ScreenValues::SystemDPIValid(); }
    static float GetOverwriteDPI(float fallbackDpi);
    static void SaveOverwriteDPI(float overwriteDPI);
    static bool IsPortrait();
    static bool IsLandscape();

    static int DpiReferenceApp();
    static void SetDpiReferenceApp(int value);
    static bool IsDPIScaledUI();
    static bool IsTablet();
    static float DPIScaleFactor();
    static float ScreenScaleFactor();
    static int WidthReferenceApp();
    static int HeightReferenceApp();
    static int WidthCurrentApp();
    static int HeightCurrentApp();
    static float AspectRatioRefereneApp();
    static float AspectRatioCurrentApp();
    static float GetUIPixelDistanceByDPI(float pixels);
    static void ReInitialize();

    // Tests: forget everything, as at the start of the process.
    static void ResetForTests();
    // Tests: compute with these settings instead of the built-in ones; null stands for a missing asset.
    static void SetSettingsForTests(const ScreenValuesSettings* settings);

protected:
    void OnCreate() override;

private:
    static void EnsureInitialized();
    static void Compute();

    static inline QPointer<LibraryScreenValues> _instance;
    static inline std::optional<const ScreenValuesSettings*> _settingsForTests;
};

}  // namespace folivo
