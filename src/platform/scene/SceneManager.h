#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Task.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <memory>
#include <vector>

class QQmlEngine;
class QQmlComponent;

namespace folivo {

// One loaded scene: the root object made from its QML file.
class Scene : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ Name CONSTANT)
public:
    Scene(QString name, QQuickItem* root, QObject* parent);
    QString Name() const { return _name; }
    QQuickItem* Root() const { return _root; }
    bool IsLoaded() const { return _root != nullptr; }

private:
    QString _name;
    QPointer<QQuickItem> _root;
};

enum class LoadMode { Single, Additive };

// Loads scenes by name into the stage, alone or beside the others, at once or over several frames; keeps
// objects across loads in a layer of their own.
class SceneManager : public QObject {
    Q_OBJECT
public:
    SceneManager(QQmlEngine* engine, QQuickItem* stage, QObject* parent = nullptr);
    ~SceneManager() override;

    static SceneManager* Instance();  // the app's one, once made

    // Scenes are QML files known by name.
    void Register(const QString& name, const QUrl& url);
    bool Knows(const QString& name) const { return _urls.contains(name); }

    // Throws std::runtime_error when the name is unknown or the file fails to load.
    Scene* Load(const QString& name, LoadMode mode = LoadMode::Single);
    // The name is taken by value: the caller's string may be gone when the coroutine resumes.
    Task<Scene*> LoadAsync(QString name, LoadMode mode = LoadMode::Single);
    void Unload(const QString& name);
    Task<> UnloadAsync(QString name);

    int Count() const { return static_cast<int>(_scenes.size()); }
    Scene* At(int index) const;
    Scene* ByName(const QString& name) const;
    Scene* Active() const;
    void SetActive(Scene* scene);

    // The object leaves its scene and lives until the app ends (or it is deleted).
    void KeepAcrossLoads(QQuickItem* item);
    QQuickItem* PersistentLayer() const { return _persistent; }
    QQuickItem* Stage() const { return _stage; }
    QQmlEngine* Engine() const { return _engine; }

    Event<Scene*> SceneLoaded;
    Event<QString> SceneUnloaded;

private:
    QQuickItem* Instantiate(const QString& name, QQmlComponent& component);
    QUrl UrlOf(const QString& name) const;
    Scene* Finish(const QString& name, QQuickItem* root, LoadMode mode);
    void Place(QQuickItem* item, QQuickItem* parent);

    QQmlEngine* _engine;
    QPointer<QQuickItem> _stage;
    QQuickItem* _scenesLayer = nullptr;
    QQuickItem* _persistent = nullptr;
    QHash<QString, QUrl> _urls;
    std::vector<QPointer<Scene>> _scenes;
    QPointer<Scene> _active;
};

}  // namespace folivo
