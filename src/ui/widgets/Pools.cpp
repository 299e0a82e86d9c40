#include "ui/widgets/Pools.h"

#include "frame/util/SceneObjectPooler.h"
#include "platform/scene/SceneManager.h"
#include "ui/widgets/Templates.h"

namespace folivo {

namespace {
// Qt tells only whether an item shows, not its own flag. The flag is recorded whenever the item changes while
// its holder shows, so that below a hidden holder (a screen not on view) it still tells used from spare.
void TrackOwnFlag(QQuickItem* item)
{
    if (item == nullptr || item->property("_folivoPoolTracked").toBool()) {
        return;
    }
    item->setProperty("_folivoPoolTracked", true);
    QObject::connect(item, &QQuickItem::visibleChanged, item, [item] {
        if (item->parentItem() == nullptr || item->parentItem()->isVisible()) {
            SceneObjects::SetActive(item, item->isVisible());
        }
    });
}
}  // namespace

void SceneObjectPool::OnCreate()
{
    AddAllChildren(Object(), false);
}

QQuickItem* SceneObjectPool::GetInstance()
{
    while (!_instances.isEmpty()) {
        QPointer<QQuickItem> item = _instances.takeFirst();
        if (item) {
            return item;
        }
    }
    if (!_allowInstantiating || !_template) {
        return nullptr;
    }
    // A new copy lives at the top of the scene the pool belongs to, until a caller places it.
    QQuickItem* top = Object();
    while (top != nullptr && top->parentItem() != nullptr && top->parentItem()->parentItem() != nullptr) {
        top = top->parentItem();
    }
    return InstantiateTemplate(_template, top, this);
}

void SceneObjectPool::Add(QQuickItem* instance, bool setPoolAsParent)
{
    if (instance == nullptr) {
        return;
    }
    _instances.append(instance);
    instance->setVisible(false);
    if (setPoolAsParent && Object() != nullptr) {
        const QPointF scene = instance->mapToScene(QPointF(0, 0));
        instance->setParentItem(Object());
        instance->setParent(Object());
        instance->setPosition(Object()->mapFromScene(scene));
    }
}

void SceneObjectPool::AddAllChildren(QQuickItem* parent, bool setPoolAsParent)
{
    if (parent == nullptr) {
        return;
    }
    const QList<QQuickItem*> children = parent->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Add(*it, setPoolAsParent);
    }
}

int SimpleSceneObjectPool::PoolCount() const
{
    return _instancesHolder ? static_cast<int>(_instancesHolder->childItems().size()) : 0;
}

void SimpleSceneObjectPool::SetPoolCount(int count, bool enabledStateOfNewInstances)
{
    if (_instancesHolder) {
        for (QQuickItem* child : _instancesHolder->childItems()) {
            TrackOwnFlag(child);
        }
    }
    while (PoolCount() < count) {
        if (CreateInstance(enabledStateOfNewInstances) == nullptr) {
            return;
        }
    }
}

QQuickItem* SimpleSceneObjectPool::CreateInstance(bool enabledState)
{
    if (!_instancesHolder) {
        return nullptr;
    }
    QQuickItem* item = InstantiateTemplate(_template, _instancesHolder, this);
    if (item != nullptr) {
        SceneObjects::SetActive(item, enabledState);
        TrackOwnFlag(item);
    }
    return item;
}

QQuickItem* SimpleSceneObjectPool::GetInstance()
{
    if (!_instancesHolder) {
        return nullptr;
    }
    // Its own flag, not whether it shows: below a hidden holder (a screen not on view) every instance is
    // invisible, and one in use must not be handed out again.
    for (QQuickItem* child : _instancesHolder->childItems()) {
        TrackOwnFlag(child);
        if (!SceneObjects::IsActiveSelf(child)) {
            return child;
        }
    }
    return CreateInstance(true);
}

QQuickItem* SimpleSceneObjectPool::GetInstanceAtIndex(int index) const
{
    if (!_instancesHolder || index < 0) {
        return nullptr;
    }
    const QList<QQuickItem*> children = _instancesHolder->childItems();
    return index < children.size() ? children.at(index) : nullptr;
}

void SimpleSceneObjectPool::DisableInstances()
{
    if (_instancesHolder) {
        for (QQuickItem* child : _instancesHolder->childItems()) {
            SceneObjects::SetActive(child, false);
        }
    }
}

void SimpleSceneObjectPool::ClearPool()
{
    if (!_instancesHolder) {
        return;
    }
    const QList<QQuickItem*> children = _instancesHolder->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SceneObjects::SetActive(*it, false);
        (*it)->setParentItem(nullptr);
        (*it)->deleteLater();
    }
}

void SimpleSceneObjectPool::SetParentTransform(QQuickItem* parent)
{
    if (_instancesHolder && _instancesHolder != parent && parent != nullptr) {
        for (QQuickItem* child : _instancesHolder->childItems()) {
            child->setParentItem(parent);
            child->setParent(parent);
        }
    }
    _instancesHolder = parent;
}

ObjectPoolsController::~ObjectPoolsController()
{
    // Only the registered controller clears the registration: a duplicate going away leaves the real one.
    if (_instance == this && !_keepAcrossSceneLoads) {
        _instance = nullptr;
    }
}

void ObjectPoolsController::OnCreate()
{
    if (_instance && _instance != this) {
        if (Object() != nullptr) {
            Object()->deleteLater();
        }
        return;
    }
    _instance = this;
    if (_keepAcrossSceneLoads && SceneManager::Instance() != nullptr && Object() != nullptr) {
        SceneManager::Instance()->KeepAcrossLoads(Object());
    }
}

}  // namespace folivo
