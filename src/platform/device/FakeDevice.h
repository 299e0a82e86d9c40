/*
 * Stands in for a real device in tests: the getters return public fields, and requests are stored
 * in fields or lists that a test reads back. Writing a field emits no signal, so a test that needs
 * screenChanged or orientationChanged emits it itself.
 */
#pragma once

#include "platform/device/Device.h"

#include <QMap>
#include <QStringList>

namespace folivo {

// A device whose every answer a test sets, and which records what the app asked of it.
class FakeDevice : public Device {
    Q_OBJECT
public:
    using Device::Device;

    QString model = QStringLiteral("Test Phone");
    QString uniqueId = QStringLiteral("test-device-0001");
    QString operatingSystem = QStringLiteral("TestOS 1");
    QString platformName = QStringLiteral("LinuxPlayer");
    QString systemLanguage = QStringLiteral("en");
    QString appVersion = QStringLiteral("3.0.0");
    double dpi = 420;
    QSize screenSize{1080, 2400};
    // Independent of screenSize: a test that changes one sets the other too, or the safe area
    // keeps 1080 x 2400.
    QRectF safeArea{0, 0, 1080, 2400};
    Orientation orientation = Orientation::Portrait;
    AutoRotation autoRotation;
    bool keyboardVisible = false;
    bool sleepAllowed = true;
    Reachability reachability = Reachability::LocalArea;
    int apiLevel = 30;
    QMap<QString, PermissionState> permissions;
    // The answer RequestPermission gives for whichever name is asked; it also becomes the stored
    // state.
    PermissionState answerToRequests = PermissionState::Granted;
    QList<QUrl> openedUrls;
    QStringList sharedFiles;
    int movedToBack = 0;
    QList<Orientation> requestedOrientations;

    QString Model() const override { return model; }
    QString UniqueId() const override { return uniqueId; }
    QString OperatingSystem() const override { return operatingSystem; }
    QString PlatformName() const override { return platformName; }
    QString SystemLanguage() const override { return systemLanguage; }
    QString AppVersion() const override { return appVersion; }
    double Dpi() const override { return dpi; }
    QSize ScreenSize() const override { return screenSize; }
    QRectF SafeArea() const override { return safeArea; }
    Orientation CurrentOrientation() const override { return orientation; }
    void SetAutoRotation(const AutoRotation& rotation) override { autoRotation = rotation; }
    AutoRotation GetAutoRotation() const override { return autoRotation; }
    // Only recorded: CurrentOrientation() keeps its value until the test sets orientation.
    void RequestOrientation(Orientation o) override { requestedOrientations << o; }
    bool KeyboardVisible() const override { return keyboardVisible; }
    void SetSleepAllowed(bool allowed) override { sleepAllowed = allowed; }
    bool SleepAllowed() const override { return sleepAllowed; }
    Reachability InternetReachability() const override { return reachability; }
    bool OpenUrl(const QUrl& url) override
    {
        openedUrls << url;
        return true;
    }
    // Records the path alone; the package and class name are dropped, so a test cannot check them
    // here.
    bool ShareFile(const QString& path, const QString& = {}, const QString& = {}) override
    {
        sharedFiles << path;
        return true;
    }
    void MoveToBack() override { ++movedToBack; }
    int ApiLevel() const override { return apiLevel; }
    PermissionState Permission(const QString& name) const override
    {
        // A name without an entry counts as Denied, so a test grants what it needs, or lets the
        // app ask for it.
        return permissions.value(name, PermissionState::Denied);
    }
    void RequestPermission(const QString& name, std::function<void(PermissionState)> answer) override
    {
        // Stored before the answer runs, so Permission(name) already agrees inside the callback.
        // The callback runs within this call, without an event loop; an empty one is skipped.
        permissions[name] = answerToRequests;
        if (answer) {
            answer(answerToRequests);
        }
    }
};

}  // namespace folivo
