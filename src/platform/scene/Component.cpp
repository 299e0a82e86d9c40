/*
 * Drives the life of components: a completed one is registered, and a queued Flush runs OnCreate
 * and then brings it to its active state. RefreshActive compares the wanted state with _active
 * and, on a change, runs OnEnable, OnReady or OnDisable and sets or removes the frame hooks.
 * RunRemove ends it when the parent item is destroyed. SceneRuntime keeps the list of living
 * components and passes pause, resume and quit on to them.
 */
#include "platform/scene/Component.h"

#include <QCoreApplication>

#include <algorithm>

namespace folivo {

namespace {
// Keeps a std::exception from one hook from stopping the rest of a batch or frame. Exceptions of
// other types pass through.
template <typename F>
void Guarded(const Component* component, const char* hook, F f)
{
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(QStringLiteral("%1.%2 failed: %3")
                       .arg(QString::fromUtf8(component->metaObject()->className()), QString::fromUtf8(hook),
                            QString::fromUtf8(e.what())));
    }
}
}  // namespace

Component::Component(QObject* parent) : QObject(parent)
{
    SceneRuntime::Instance().Track(this);
}

// Runs no OnDisable or OnRemove: the derived part is already gone here, so its overrides could not
// be reached.
Component::~Component()
{
    Unhook();
    SceneRuntime::Instance().Untrack(this);
    for (int id : _calls) {
        FrameLoop::Instance().CancelCall(id);
    }
    StopAllRoutines();
}

QQuickItem* Component::Object() const
{
    return qobject_cast<QQuickItem*>(parent());
}

// Without a parent item only the two flags count.
bool Component::IsActive() const
{
    const QQuickItem* item = Object();
    return _enabled && !_removed && (item == nullptr || item->isVisible());
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    emit enabledChanged();
    // Before creation only the flag changes; the first RefreshActive takes it into account.
    if (_created) {
        RefreshActive();
    }
}

void Component::componentComplete()
{
    SceneRuntime::Instance().Register(this);
}

int Component::CallLater(double seconds, std::function<void()> call, TimeKind kind)
{
    const int id = FrameLoop::Instance().CallLater(this, seconds, std::move(call), kind);
    _calls.push_back(id);
    if (_calls.size() > 64) {
        _calls.erase(_calls.begin(), _calls.begin() + 32);  // old ids of calls long run; cancelling them is harmless
    }
    return id;
}

void Component::CancelCall(int id)
{
    FrameLoop::Instance().CancelCall(id);
}

void Component::StartRoutine(Task<> routine)
{
    // Finished routines are cleared out only here, when a new one starts. A routine that ended
    // without ever suspending is not stored at all.
    std::erase_if(_routines, [](const Task<>& t) { return t.IsDone(); });
    if (!routine.IsDone()) {
        _routines.push_back(std::move(routine));
    }
}

void Component::StopAllRoutines()
{
    for (auto& routine : _routines) {
        routine.Stop();
    }
    _routines.clear();
}

void Component::SetUpdates(bool everyFrame)
{
    _wantsUpdates = everyFrame;
    // While inactive the wish is only remembered, and RefreshActive sets the hooks on activation.
    if (_active && everyFrame) {
        Hook();
    } else {
        Unhook();
    }
}

void Component::Hook()
{
    // The two hooks come and go together, so the first id stands for both, with 0 meaning none.
    if (_updateHook != 0) {
        return;
    }
    _updateHook =
        FrameLoop::Instance().AddFrameHook(this, [this] { Guarded(this, "OnUpdate", [this] { OnUpdate(); }); });
    _lateHook = FrameLoop::Instance().AddFrameHook(
        this, [this] { Guarded(this, "OnLateUpdate", [this] { OnLateUpdate(); }); }, true);
}

void Component::Unhook()
{
    if (_updateHook != 0) {
        FrameLoop::Instance().RemoveFrameHook(_updateHook);
        FrameLoop::Instance().RemoveFrameHook(_lateHook);
        _updateHook = _lateHook = 0;
    }
}

void Component::RunCreate()
{
    // Register and Adopt can both queue the same component; this makes the second run harmless.
    if (_created || _removed) {
        return;
    }
    _created = true;
    if (QQuickItem* item = Object()) {
        _visibleConnection = connect(item, &QQuickItem::visibleChanged, this, [this] { RefreshActive(); });
        // The item's children outlive its own destructor by a moment: the last safe point to say goodbye.
        _destroyedConnection = connect(item, &QObject::destroyed, this, [this] { RunRemove(); });
    }
    Guarded(this, "OnCreate", [this] { OnCreate(); });
}

void Component::RefreshActive()
{
    if (!_created || _removed) {
        return;
    }
    const bool active = IsActive();
    if (active == _active) {
        return;
    }
    // Set before the hooks run, so that a SetEnabled call inside one is compared with the new
    // state.
    _active = active;
    if (active) {
        Guarded(this, "OnEnable", [this] { OnEnable(); });
        // OnReady runs once, after the first OnEnable that leaves the component active. If
        // OnEnable calls SetEnabled(false), the nested call runs OnDisable and clears _active, so
        // OnReady waits for the next activation and no frame hooks are set.
        if (!_ready && _active) {
            _ready = true;
            Guarded(this, "OnReady", [this] { OnReady(); });
        }
        if (_active && _wantsUpdates) {
            Hook();
        }
    } else {
        Unhook();
        Guarded(this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::RunRemove()
{
    if (_removed) {
        return;
    }
    // A component that was never created gets neither hook, but is still marked as removed.
    if (_created) {
        if (_active) {
            _active = false;
            Unhook();
            Guarded(this, "OnDisable", [this] { OnDisable(); });
        }
        Guarded(this, "OnRemove", [this] { OnRemove(); });
    }
    _removed = true;
    disconnect(_visibleConnection);
    disconnect(_destroyedConnection);
    StopAllRoutines();
}

SceneRuntime& SceneRuntime::Instance()
{
    static SceneRuntime* runtime = new SceneRuntime();
    return *runtime;
}

void SceneRuntime::Track(Component* component)
{
    _all.push_back(component);
}

void SceneRuntime::Untrack(Component* component)
{
    std::erase(_all, component);
}

// Returns guarded copies, because a hook may create or delete components while the caller walks
// the list.
std::vector<QPointer<Component>> SceneRuntime::Components() const
{
    return {_all.begin(), _all.end()};
}

void SceneRuntime::Register(Component* component)
{
    _pending.emplace_back(component);
    // One queued flush serves all components registered before it runs. Without an application
    // object they wait for a later Register or Adopt.
    if (!_flushQueued && QCoreApplication::instance() != nullptr) {
        _flushQueued = true;
        QMetaObject::invokeMethod(this, [this] { Flush(); }, Qt::QueuedConnection);
    }
}

void SceneRuntime::Flush()
{
    _flushQueued = false;
    // Components registered by a hook during this loop form the next batch and are handled in the
    // same call.
    while (!_pending.empty()) {
        auto batch = std::move(_pending);
        _pending.clear();
        for (auto& c : batch) {
            if (c) {
                c->RunCreate();
            }
        }
        // A second pass, so that every OnCreate of the batch has run before its first OnEnable.
        // The pointers are checked again, as a hook may have deleted a component.
        for (auto& c : batch) {
            if (c) {
                c->RefreshActive();
            }
        }
    }
}

// Works at once instead of on the next turn of the loop, and also runs whatever else was pending.
void SceneRuntime::Adopt(QObject* root)
{
    if (root == nullptr) {
        return;
    }
    auto found = root->findChildren<Component*>();
    if (auto* self = qobject_cast<Component*>(root)) {
        found.prepend(self);
    }
    for (Component* c : found) {
        if (!c->IsCreated()) {
            _pending.emplace_back(c);
        }
    }
    Flush();
}

void SceneRuntime::Pause()
{
    if (_paused) {
        return;
    }
    // Set before the hooks, so a nested Pause does nothing.
    _paused = true;
    for (const QPointer<Component>& c : Components()) {
        if (c && c->_created && !c->_removed) {
            Guarded(c, "OnPause", [&c] { c->OnPause(); });
        }
    }
}

void SceneRuntime::Resume()
{
    if (!_paused) {
        return;
    }
    _paused = false;
    for (const QPointer<Component>& c : Components()) {
        if (c && c->_created && !c->_removed) {
            Guarded(c, "OnResume", [&c] { c->OnResume(); });
        }
    }
}

// Keeps no flag, unlike Pause, so a second call runs the hooks again.
void SceneRuntime::Quit()
{
    for (const QPointer<Component>& c : Components()) {
        if (c && c->_created && !c->_removed) {
            Guarded(c, "OnQuit", [&c] { c->OnQuit(); });
        }
    }
}

}  // namespace folivo
