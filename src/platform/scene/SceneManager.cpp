/*
 * Loads QML scenes by registered name into one layer of the stage and keeps track of the open ones
 * and the active one. Both ways of loading go through Instantiate, which builds the root item, and
 * then Finish, which closes the other scenes in single mode, records the new one, has its
 * components created and raises SceneLoaded. Unload takes a scene out of the list, deletes it and
 * raises SceneUnloaded. A second layer holds items that must outlive the scene they came from.
 */
#include "platform/scene/SceneManager.h"

#include "platform/scene/Component.h"
#include "platform/scene/FrameLoop.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubator>

#include <stdexcept>

namespace folivo {

namespace {
SceneManager* theManager = nullptr;

// Keeps a child the size of its parent without a QML binding.
void FillParent(QQuickItem* item, QQuickItem* parent)
{
    item->setParentItem(parent);
    item->setPosition({0, 0});
    item->setSize(parent->size());
    // The item is the connection's context, so the connection ends when the item dies and the
    // lambda cannot touch a deleted item.
    QObject::connect(parent, &QQuickItem::widthChanged, item, [item, parent] { item->setWidth(parent->width()); });
    QObject::connect(parent, &QQuickItem::heightChanged, item, [item, parent] { item->setHeight(parent->height()); });
}

QString Errors(const QList<QQmlError>& errors)
{
    QStringList lines;
    for (const auto& e : errors) {
        lines << e.toString();
    }
    return lines.join(QLatin1Char('\n'));
}
}  // namespace

Scene::Scene(QString name, QQuickItem* root, QObject* parent) : QObject(parent), _name(std::move(name)), _root(root)
{
}

SceneManager::SceneManager(QQmlEngine* engine, QQuickItem* stage, QObject* parent)
    : QObject(parent), _engine(engine), _stage(stage)
{
    // The layers get only a visual parent, which does not own them, so the destructor deletes
    // them.
    _scenesLayer = new QQuickItem();
    FillParent(_scenesLayer, stage);
    _persistent = new QQuickItem();
    FillParent(_persistent, stage);
    _persistent->setZ(1);
    theManager = this;
}

SceneManager::~SceneManager()
{
    // The scenes and what was kept across loads go with the manager: their components hear OnRemove now,
    // while the window and the engine still stand.
    for (const QPointer<Scene>& scene : std::vector<QPointer<Scene>>(_scenes)) {
        // The loop walks a copy because Unload erases from _scenes.
        if (scene) {
            Unload(scene->Name());
        }
    }
    delete _persistent;
    delete _scenesLayer;
    if (theManager == this) {
        theManager = nullptr;
    }
}

SceneManager* SceneManager::Instance()
{
    return theManager;
}

void SceneManager::Register(const QString& name, const QUrl& url)
{
    _urls.insert(name, url);
}

void SceneManager::Place(QQuickItem* item, QQuickItem* parent)
{
    FillParent(item, parent);
}

QQuickItem* SceneManager::Instantiate(const QString& name, QQmlComponent& component)
{
    if (component.isError()) {
        throw std::runtime_error(
            QStringLiteral("Scene '%1' failed to load: %2").arg(name, Errors(component.errors())).toStdString());
    }
    // beginCreate holds back completion, so the root has its name, parent and size before
    // completeCreate lets componentComplete run.
    QObject* object = component.beginCreate(_engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        delete object;
        throw std::runtime_error(
            QStringLiteral("Scene '%1' has no visual root: %2").arg(name, Errors(component.errors())).toStdString());
    }
    item->setObjectName(name);
    Place(item, _scenesLayer);
    component.completeCreate();
    return item;
}

QUrl SceneManager::UrlOf(const QString& name) const
{
    if (!_urls.contains(name)) {
        throw std::runtime_error(QStringLiteral("Scene '%1' is not known").arg(name).toStdString());
    }
    return _urls.value(name);
}

// Runs only once the new root exists, so a load that throws earlier leaves the open scenes as they
// were. The new scene is not yet listed while others are closed, so reloading a name in single
// mode unloads the old scene, not the new one.
Scene* SceneManager::Finish(const QString& name, QQuickItem* root, LoadMode mode)
{
    if (mode == LoadMode::Single) {
        for (auto& scene : std::vector<QPointer<Scene>>(_scenes)) {
            if (scene && scene->Root() != root) {
                Unload(scene->Name());
            }
        }
    }
    auto* scene = new Scene(name, root, this);
    _scenes.emplace_back(scene);
    // An additive load becomes active only when no scene is.
    if (mode == LoadMode::Single || _active.isNull()) {
        _active = scene;
    }
    // Adopted before the event, so that listeners find the components already created.
    SceneRuntime::Instance().Adopt(root);
    SceneLoaded.Raise(scene);
    return scene;
}

Scene* SceneManager::Load(const QString& name, LoadMode mode)
{
    QQmlComponent component(_engine, UrlOf(name), QQmlComponent::PreferSynchronous);
    return Finish(name, Instantiate(name, component), mode);
}

// The name is taken by value because the coroutine uses it after its suspensions, when a caller's
// string may be gone.
Task<Scene*> SceneManager::LoadAsync(QString name, LoadMode mode)
{
    // Compile off the frame, then create in one step: a loading screen keeps drawing meanwhile.
    auto component = std::make_shared<QQmlComponent>(_engine, UrlOf(name), QQmlComponent::Asynchronous);
    // Loading also ends on an error, which Instantiate then throws.
    co_await WaitUntil([component] { return !component->isLoading(); });
    co_await NextFrame();
    QQuickItem* root = Instantiate(name, *component);
    co_return Finish(name, root, mode);
}

void SceneManager::Unload(const QString& name)
{
    for (auto it = _scenes.begin(); it != _scenes.end(); ++it) {
        Scene* scene = *it;
        if (scene == nullptr || scene->Name() != name) {
            continue;
        }
        QQuickItem* root = scene->Root();
        // Taken off the list before the deletes, so code run by OnRemove no longer finds this
        // entry.
        _scenes.erase(it);
        if (_active == scene) {
            // The last scene in the list takes over: with A, B and C open and C active, unloading
            // C makes B active.
            _active = _scenes.empty() ? nullptr : _scenes.back();
        }
        delete root;  // components hear OnRemove as their object goes
        delete scene;
        // Listeners get the name, as the scene object is already deleted. An unknown name raises
        // nothing.
        SceneUnloaded.Raise(name);
        return;
    }
}

Task<> SceneManager::UnloadAsync(QString name)
{
    // Waiting a frame keeps the scene from being deleted inside the call that asked for it.
    co_await NextFrame();
    Unload(name);
}

Scene* SceneManager::At(int index) const
{
    return index >= 0 && index < Count() ? _scenes[static_cast<size_t>(index)].data() : nullptr;
}

Scene* SceneManager::ByName(const QString& name) const
{
    for (const auto& scene : _scenes) {
        if (scene && scene->Name() == name) {
            return scene;
        }
    }
    return nullptr;
}

Scene* SceneManager::Active() const
{
    return _active;
}

void SceneManager::SetActive(Scene* scene)
{
    _active = scene;
}

void SceneManager::KeepAcrossLoads(QQuickItem* item)
{
    if (item == nullptr) {
        return;
    }
    item->setParentItem(_persistent);
    // The QObject parent must change as well, or the item would still be deleted along with its
    // former owner.
    item->setParent(_persistent);
}

}  // namespace folivo
