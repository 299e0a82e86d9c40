/*
 * Answers the phone interface from one QWindow, system files, the preferences and Qt's desktop
 * services. SetWindow has to come before the screen values mean anything: without a window Dpi()
 * is 0, ScreenSize() is invalid and the orientation reads as Portrait.
 */
#pragma once

#include "platform/device/Device.h"

#include <QPointer>
#include <QWindow>

namespace folivo {

// The desktop's nearest real thing to each phone service: the window is the screen, Escape is the back key,
// to-background minimises, sharing opens the file with the desktop's handler.
class LinuxDevice : public Device {
    Q_OBJECT
public:
    // Multiplied by the window's pixel ratio: at a ratio of 1.5, Dpi() gives 240.
    static constexpr double kBaselineDpi = 160;

    explicit LinuxDevice(QObject* parent = nullptr);

    // Drops the connections to the former window before watching the new one; null watches none.
    void SetWindow(QWindow* window);

    QString Model() const override;
    QString UniqueId() const override;
    QString OperatingSystem() const override;
    QString PlatformName() const override { return QStringLiteral("LinuxPlayer"); }
    QString SystemLanguage() const override;
    QString AppVersion() const override;
    double Dpi() const override;
    QSize ScreenSize() const override;
    QRectF SafeArea() const override;
    Orientation CurrentOrientation() const override;
    // Stored for GetAutoRotation() only; RequestOrientation() does not consult it.
    void SetAutoRotation(const AutoRotation& rotation) override { _rotation = rotation; }
    AutoRotation GetAutoRotation() const override { return _rotation; }
    void RequestOrientation(Orientation orientation) override;
    bool KeyboardVisible() const override { return false; }
    void SetSleepAllowed(bool allowed) override { _sleepAllowed = allowed; }
    bool SleepAllowed() const override { return _sleepAllowed; }
    Reachability InternetReachability() const override;
    bool OpenUrl(const QUrl& url) override;
    bool ShareFile(const QString& path, const QString& package = {}, const QString& className = {}) override;
    void MoveToBack() override;
    PermissionState Permission(const QString& name) const override;
    void RequestPermission(const QString& name, std::function<void(PermissionState)> answer) override;

private:
    // Not owned; it turns null when the window is destroyed, so test it before use.
    QPointer<QWindow> _window;
    AutoRotation _rotation;
    // Compared after each size change, so that a resize that keeps the longer side emits no
    // orientationChanged.
    Orientation _lastOrientation = Orientation::Portrait;
    bool _sleepAllowed = true;
};

}  // namespace folivo
