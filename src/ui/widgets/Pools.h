#pragma once

#include "platform/scene/Component.h"

#include <QList>
#include <QPointer>
#include <QQmlComponent>

namespace folivo {

// Spare copies of a template, kept as hidden children of its object and handed out first in, first out.
class SceneObjectPool : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* _template MEMBER _template)
    Q_PROPERTY(bool _allowInstantiating MEMBER _allowInstantiating)
public:
    using Component::Component;

    // A spare (still hidden), else a new copy when allowed; null when there is neither.
    Q_INVOKABLE QQuickItem* GetInstance();
    Q_INVOKABLE void Add(QQuickItem* instance, bool setPoolAsParent);
    Q_INVOKABLE void AddAllChildren(QQuickItem* parent, bool setPoolAsParent);
    int SpareCount() const { return static_cast<int>(_instances.size()); }

protected:
    void OnCreate() override;

private:
    QList<QPointer<QQuickItem>> _instances;
    QPointer<QQmlComponent> _template;
    bool _allowInstantiating = true;
};

// All instances of a template under one holder; the hidden ones are the spares.
class SimpleSceneObjectPool : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* _template MEMBER _template)
    Q_PROPERTY(QQuickItem* _instancesHolder MEMBER _instancesHolder)
public:
    using QObject::QObject;

    QQmlComponent* Template() const { return _template; }
    QQuickItem* InstancesHolder() const { return _instancesHolder; }
    int PoolCount() const;
    Q_INVOKABLE void SetPoolCount(int count, bool enabledStateOfNewInstances);
    Q_INVOKABLE QQuickItem* CreateInstance(bool enabledState);
    Q_INVOKABLE QQuickItem* GetInstance();
    Q_INVOKABLE QQuickItem* GetInstanceAtIndex(int index) const;
    Q_INVOKABLE void DisableInstances();
    Q_INVOKABLE void ClearPool();
    Q_INVOKABLE void SetParentTransform(QQuickItem* parent);

private:
    QPointer<QQmlComponent> _template;
    QPointer<QQuickItem> _instancesHolder;
};

// Makes one shared pool (the content buttons of chapters) reachable from every view.
class ObjectPoolsController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _keepAcrossSceneLoads MEMBER _keepAcrossSceneLoads)
    Q_PROPERTY(folivo::SceneObjectPool* _contentButtonsPool MEMBER _contentButtonsPool)
public:
    using Component::Component;
    ~ObjectPoolsController() override;

    static ObjectPoolsController* Instance() { return _instance; }
    SceneObjectPool* ContentButtonsPool() const { return _contentButtonsPool; }

protected:
    void OnCreate() override;

private:
    static inline QPointer<ObjectPoolsController> _instance;
    bool _keepAcrossSceneLoads = false;
    QPointer<SceneObjectPool> _contentButtonsPool;
};

}  // namespace folivo
