#pragma once

#include "app/options/Options.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QQmlEngine;
class QQuickWindow;
class QQuickItem;

namespace folivo {

class SceneManager;
class LinuxDevice;

// Wires the app together: data folder, single-instance lock, preferences, window, engine and the scenes.
// main() only parses the options and runs it; the whole-app tests make one too.
class App : public QObject {
    Q_OBJECT
public:
    explicit App(Options options, QObject* parent = nullptr);
    ~App() override;

    // Returns false, after saying why on stderr, when the app must not start (another instance runs).
    bool Start(const QString& firstScene = QStringLiteral("First"));

    static QString DataFolder();  // $XDG_DATA_HOME/folivo

    QQuickWindow* Window() const { return _window.get(); }
    QQmlEngine* Engine() const { return _engine.get(); }
    SceneManager* Scenes() const { return _scenes.get(); }

private:
    void RegisterScenes();
    bool ApplySettings();

    Options _options;
    std::unique_ptr<QLockFile> _lock;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<LinuxDevice> _device;
};

}  // namespace folivo
