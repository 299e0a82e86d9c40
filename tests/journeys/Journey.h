#pragma once

#include "app/App.h"
#include "support/TestSupport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

namespace folivo::test {

// Drives the whole app: the real scenes in a real window, tapped by the names of their controls, on the manual
// clock. A QML warning fails the journey.
class Journey {
public:
    explicit Journey(QSize window = {412, 915});
    // A second run of the app on the same data folder, as after a restart.
    Journey(QSize window, const QString& dataFolder);
    ~Journey();

    // The command line's options, to change before Start (the camera's stand-in, the settings file).
    Options& Configure() { return _options; }
    // The deployment's settings file to start with (JSON text), written beside the data folder.
    void UseSettings(const QByteArray& json);
    bool Start(const QString& firstScene = QStringLiteral("First"));
    App& Application() { return *_app; }
    QQuickWindow* Window() const { return _app->Window(); }
    QString DataFolder() const { return _data.path(); }

    // The visible item of that object name ("row/button": the button within the row), or null.
    QQuickItem* Find(const QString& name) const;
    bool WaitForVisible(const QString& name, double seconds = 10.0);
    // Taps the middle of a visible, enabled control; false when there is none.
    bool Tap(const QString& name);
    void PressBack();
    // Steps frames for that much clock time.
    void Wait(double seconds);
    // Saves the window as NAME.png in $FOLIVO_SCREENSHOTS, when set.
    void Screenshot(const QString& name) const;

    QStringList QmlWarnings() const;

private:
    QTemporaryDir _data;
    QTemporaryDir _config;
    Options _options;
    std::unique_ptr<App> _app;
    LogCapture _log;
};

}  // namespace folivo::test
