/*
 * Keeps a list of hidden item copies and lends them out by switching them active, so a release
 * only hides an item and never destroys it. OnReady fills the list through CreateCopy, which
 * relies on Instantiate to build each copy inactive. GetObjectInstance and ActiveInstances both
 * judge a copy by IsActiveSelf, so SetActive is what marks a copy as taken or free.
 */
#include "frame/util/SceneObjectPooler.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <stdexcept>

namespace folivo {

namespace SceneObjects {

namespace {
const char* kActiveSelf = "_folivoActiveSelf";
}

QQuickItem* Instantiate(QQmlComponent* templ, QQuickItem* parent, QObject* contextOwner)
{
    if (templ == nullptr) {
        return nullptr;
    }
    QQmlContext* context = templ->creationContext();
    if (context == nullptr) {
        context = qmlContext(contextOwner);
    }
    QObject* object = templ->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        delete object;
        return nullptr;
    }
    // The QObject parent owns the copy and deletes it along with itself; the parent item places it
    // in the scene. Neither call implies the other.
    item->setParent(parent);
    item->setParentItem(parent);
    // Hidden before completeCreate, so completion handlers already find the item inactive.
    SetActive(item, false);
    templ->completeCreate();
    SceneRuntime::Instance().Adopt(item);
    return item;
}

bool IsActiveSelf(const QQuickItem* item)
{
    if (item == nullptr) {
        return false;
    }
    const QQuickItem* parent = item->parentItem();
    if (parent == nullptr || parent->isVisible()) {
        return item->isVisible();
    }
    // Below a hidden parent isVisible() is false for every child, so without this flag a lent copy
    // would look free and be lent twice. An item that never went through SetActive counts as
    // active.
    const QVariant flag = item->property(kActiveSelf);
    return flag.isValid() ? flag.toBool() : true;
}

void SetActive(QQuickItem* item, bool active)
{
    if (item != nullptr) {
        item->setProperty(kActiveSelf, active);
        item->setVisible(active);
    }
}

}  // namespace SceneObjects

void SceneObjectPooler::OnReady()
{
    while (static_cast<int>(_pooledInstances.size()) < _poolSize) {
        if (CreateCopy() == nullptr) {
            break;  // no template: nothing to pool
        }
    }
}

QQuickItem* SceneObjectPooler::CreateCopy()
{
    if (!_optionalListParent) {
        _optionalListParent = Object();
    }
    QQuickItem* copy = SceneObjects::Instantiate(_itemTemplate, _optionalListParent, this);
    if (copy != nullptr) {
        _pooledInstances.emplace_back(copy);
    }
    return copy;
}

QQuickItem* SceneObjectPooler::GetObjectInstance()
{
    // Copies destroyed elsewhere leave null pointers, which are dropped here and not replaced:
    // with 5 copies, one destroyed and four lent, the next request needs _allowToExpand.
    std::erase_if(_pooledInstances, [](const QPointer<QQuickItem>& p) { return p.isNull(); });
    for (const QPointer<QQuickItem>& copy : _pooledInstances) {
        if (!SceneObjects::IsActiveSelf(copy)) {
            SceneObjects::SetActive(copy, true);
            return copy;
        }
    }
    if (!_allowToExpand) {
        throw std::logic_error("max pool size reached, to increase pool size, set allowToExpand to True.");
    }
    QQuickItem* copy = CreateCopy();
    SceneObjects::SetActive(copy, true);
    return copy;
}

void SceneObjectPooler::ReleaseInstance(QQuickItem* instance)
{
    SceneObjects::SetActive(instance, false);
}

QList<QQuickItem*> SceneObjectPooler::ActiveInstances() const
{
    QList<QQuickItem*> active;
    for (const QPointer<QQuickItem>& copy : _pooledInstances) {
        if (copy && SceneObjects::IsActiveSelf(copy)) {
            active << copy;
        }
    }
    return active;
}

}  // namespace folivo
