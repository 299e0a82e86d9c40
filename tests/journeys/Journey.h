#pragma once

#include "app/App.h"
#include "support/TestSupport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <functional>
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
    // Steps frames while real time passes too, until `done` or `seconds` of real time: the content service,
    // the decoders and the web engine answer on threads of their own.
    bool WaitUntil(const std::function<bool()>& done, double seconds = 30.0);
    bool WaitForVisible(const QString& name, double seconds = 30.0);
    bool WaitForGone(const QString& name, double seconds = 30.0);
    // Taps the middle of a visible, enabled control; false when there is none.
    bool Tap(const QString& name);
    // Taps a control once it shows and its screen has come to rest.
    bool TapWhenSettled(const QString& name, double seconds = 30.0);
    // The first download through the add-books screen, its size confirmed; ends on the list of all books.
    bool TakeFirstDownload();
    void PressBack();
    // Steps frames for that much clock time.
    void Wait(double seconds);
    // Saves the window as NAME.png in $FOLIVO_SCREENSHOTS, when set.
    void Screenshot(const QString& name) const;

    QStringList QmlWarnings() const;
    // Fails the test, listing them, when QML warned.
    void ExpectNoQmlWarnings() const;

private:
    QTemporaryDir _data;
    QTemporaryDir _config;
    Options _options;
    std::unique_ptr<App> _app;
    LogCapture _log;
};

// The key that the journeys' content services sign with.
QByteArray ShelfKey();
// The settings text that points the app at a content service on `endpoint`.
QByteArray ServiceSettings(const std::string& endpoint);
// Copies the sample shelf into `folder`, for a journey that changes what is served.
bool CopySampleShelf(const QString& folder);

}  // namespace folivo::test
