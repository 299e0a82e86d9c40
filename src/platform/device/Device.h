#pragma once

#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

namespace folivo {

enum class Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };
enum class Reachability { None = 0, Carrier = 1, LocalArea = 2 };
enum class PermissionState { Granted, Denied, DeniedForever };

struct AutoRotation {
    bool portrait = true;
    bool portraitUpsideDown = false;
    bool landscapeLeft = false;
    bool landscapeRight = false;
    bool operator==(const AutoRotation&) const = default;
};

// What a phone tells the app about itself and what it does for it. One form per platform, and a fake for tests.
class Device : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The app's current device; the Linux one unless a test set another.
    static Device& Current();
    static void SetCurrent(Device* device);  // null restores the default

    virtual QString Model() const = 0;
    virtual QString UniqueId() const = 0;
    virtual QString OperatingSystem() const = 0;
    virtual QString PlatformName() const = 0;
    virtual QString SystemLanguage() const = 0;  // an ISO 639-1 code, such as "de"
    virtual QString AppVersion() const = 0;

    virtual double Dpi() const = 0;  // 0 when the device reports none
    virtual QSize ScreenSize() const = 0;
    virtual QRectF SafeArea() const = 0;  // pixels, origin at the lower left
    virtual Orientation CurrentOrientation() const = 0;
    virtual void SetAutoRotation(const AutoRotation& rotation) = 0;
    virtual AutoRotation GetAutoRotation() const = 0;
    virtual void RequestOrientation(Orientation orientation) = 0;
    virtual bool KeyboardVisible() const = 0;

    virtual void SetSleepAllowed(bool allowed) = 0;
    virtual bool SleepAllowed() const = 0;
    virtual Reachability InternetReachability() const = 0;

    virtual bool OpenUrl(const QUrl& url) = 0;  // a web, mailto or file address, to the system's handler
    virtual bool ShareFile(const QString& path, const QString& package = {}, const QString& className = {}) = 0;
    virtual void MoveToBack() = 0;

    // The phone system's API level (Android's SDK_INT); 0 where there is none.
    virtual int ApiLevel() const { return 0; }
    virtual PermissionState Permission(const QString& name) const = 0;
    // Asks the user; the answer arrives later, on the main thread.
    virtual void RequestPermission(const QString& name, std::function<void(PermissionState)> answer) = 0;

signals:
    void screenChanged();
    void orientationChanged();
};

}  // namespace folivo
