#pragma once

#include "platform/scene/FrameLoop.h"
#include "platform/scene/Task.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>

#include <functional>
#include <vector>

namespace folivo {

class SceneRuntime;

// Behaviour attached to a scene object: a QObject declared in QML as a child of its item. The runtime calls
// OnCreate for every component of a load before any other hook, then OnEnable and, the first time, OnReady
// while the object is active (visible); OnDisable and OnRemove when it goes. Per-frame steps run only while
// the component asks for them and is active, so that a hidden screen costs nothing.
class Component : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ IsEnabled WRITE SetEnabled NOTIFY enabledChanged)
public:
    explicit Component(QObject* parent = nullptr);
    ~Component() override;

    // The scene object this component sits on: its parent item.
    QQuickItem* Object() const;
    bool IsActive() const;  // enabled, on an object that is visible in the scene
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsCreated() const { return _created; }
    bool IsRemoved() const { return _removed; }

    // Delayed calls and routines, owned by this component and ended with it.
    int CallLater(double seconds, std::function<void()> call, TimeKind kind = TimeKind::Scaled);
    void CancelCall(int id);
    void StartRoutine(Task<> routine);
    void StopAllRoutines();

    // Components of this object, its children or its parents.
    template <typename T>
    T* GetComponent() const
    {
        return FindOn<T>(Object());
    }
    template <typename T>
    static T* FindOn(const QObject* object)
    {
        if (object == nullptr) {
            return nullptr;
        }
        for (QObject* child : object->children()) {
            if (auto* c = qobject_cast<T*>(child)) {
                return c;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const
    {
        return Object() ? Object()->findChild<T*>() : nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const
    {
        for (QObject* o = Object(); o != nullptr; o = o->parent()) {
            if (T* c = FindOn<T>(o)) {
                return c;
            }
        }
        return nullptr;
    }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void enabledChanged();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnReady() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnRemove() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnQuit() {}

    // Asks for OnUpdate and OnLateUpdate every frame while active.
    void SetUpdates(bool everyFrame);

private:
    friend class SceneRuntime;
    void RunCreate();
    void RefreshActive();
    void RunRemove();
    void Hook();
    void Unhook();

    bool _enabled = true;
    bool _created = false;
    bool _ready = false;
    bool _active = false;
    bool _removed = false;
    bool _wantsUpdates = false;
    int _updateHook = 0;
    int _lateHook = 0;
    std::vector<int> _calls;
    std::vector<Task<>> _routines;
    QMetaObject::Connection _visibleConnection;
    QMetaObject::Connection _destroyedConnection;
};

// Drives the component life cycle: creation in batches, activation, pause, resume and quit.
class SceneRuntime : public QObject {
    Q_OBJECT
public:
    static SceneRuntime& Instance();

    // Components completed outside a batch are created at the next pass of the event loop.
    void Register(Component* component);
    // Runs OnCreate for all pending components, then activates those that are active.
    void Flush();
    // Creates the components of a freshly made object at once (pools, templates).
    void Adopt(QObject* root);

    void Pause();
    void Resume();
    void Quit();
    bool IsPaused() const { return _paused; }

    std::vector<QPointer<Component>> Components() const;

private:
    SceneRuntime() = default;
    void Track(Component* component);
    void Untrack(Component* component);

    friend class Component;
    std::vector<QPointer<Component>> _pending;
    std::vector<Component*> _all;
    bool _flushQueued = false;
    bool _paused = false;
};

}  // namespace folivo
