#include "ui/widgets/Pools.h"

#include "platform/scene/SceneManager.h"
#include "ui/widgets/Templates.h"

namespace folivo {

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
    if (item != nullptr && item->isVisible() != enabledState) {
        item->setVisible(enabledState);
    }
    return item;
}

QQuickItem* SimpleSceneObjectPool::GetInstance()
{
    if (!_instancesHolder) {
        return nullptr;
    }
    for (QQuickItem* child : _instancesHolder->childItems()) {
        if (!child->isVisible()) {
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
            child->setVisible(false);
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
        (*it)->setVisible(false);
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
