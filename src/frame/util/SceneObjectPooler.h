#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

#include <vector>

namespace folivo {

// Scene-object helpers for copies made from templates.
namespace SceneObjects {
// Makes an object of `templ` under `parent`, inactive (hidden), with its components created.
QQuickItem* Instantiate(QQmlComponent* templ, QQuickItem* parent, QObject* contextOwner);
// The object's own active flag. Qt only tells whether an item is visible in the scene; while the parent is
// visible that is the same, below a hidden parent the flag last set through SetActive counts.
bool IsActiveSelf(const QQuickItem* item);
void SetActive(QQuickItem* item, bool active);
}  // namespace SceneObjects

// A fixed set of copies of one template under a parent, made when the pooler starts; hands out the first
// inactive copy in creation order, activated, and grows only when allowed. Copies stay in the pool for good.
class SceneObjectPooler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* _itemTemplate MEMBER _itemTemplate)
    Q_PROPERTY(bool _allowToExpand MEMBER _allowToExpand)
    Q_PROPERTY(int _poolSize MEMBER _poolSize)
    Q_PROPERTY(QQuickItem* _optionalListParent MEMBER _optionalListParent)
public:
    using Component::Component;

    // Throws std::logic_error when every copy is in use and the pool may not grow.
    QQuickItem* GetObjectInstance();
    Q_INVOKABLE void ReleaseInstance(QQuickItem* instance);
    QList<QQuickItem*> ActiveInstances() const;
    int Count() const { return static_cast<int>(_pooledInstances.size()); }

protected:
    void OnReady() override;

private:
    QQuickItem* CreateCopy();

    QPointer<QQmlComponent> _itemTemplate;
    bool _allowToExpand = false;
    int _poolSize = 5;
    QPointer<QQuickItem> _optionalListParent;
    std::vector<QPointer<QQuickItem>> _pooledInstances;
};

}  // namespace folivo
