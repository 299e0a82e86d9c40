#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

namespace folivo {

class AppInitializer;

using AppInitializerEvent = TypedEvent<AppInitializer*>;
using AppInitializerErrorEvent = TypedEvent<AppInitializer*, QString>;

// One step of the start-up chain. After Initialize() it raises exactly one of Initialized or Failed, at once
// or later on the main thread. Callbacks are identified by their owner and tag, and never listed twice.
class AppInitializer : public folivo::Component {
    Q_OBJECT
    QML_ANONYMOUS
    // Initialized and Failed, under names a scene can wire.
    Q_PROPERTY(folivo::SceneEvent* _initialized READ InitializedEvent CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _failed READ FailedEvent CONSTANT)
public:
    using Callback = std::function<void(AppInitializer*)>;
    using FailCallback = std::function<void(AppInitializer*, const QString&)>;

    explicit AppInitializer(QObject* parent = nullptr);

    AppInitializerEvent* InitializedEvent() { return &_initialized; }
    AppInitializerErrorEvent* FailedEvent() { return &_failed; }

    // Starts the step's work.
    virtual void Initialize() = 0;
    void Initialize(const QObject* owner, Callback onInitialized);
    void Initialize(const QObject* owner, Callback onInitialized, FailCallback onFailed);
    void AddInitializedCallback(const QObject* owner, Callback callback, const void* tag = nullptr);
    void AddFailedCallback(const QObject* owner, FailCallback callback, const void* tag = nullptr);
    void RemoveInitializedCallback(const QObject* owner, const void* tag = nullptr);
    void RemoveFailedCallback(const QObject* owner, const void* tag = nullptr);

    // The step's text form in logs: "name (Type)".
    QString Describe() const;

protected:
    // For concrete steps: report the end of the work.
    void ReportInitialized() { _initialized.Raise(this); }
    void ReportFailed(const QString& message) { _failed.Raise(this, message); }

private:
    AppInitializerEvent _initialized;
    AppInitializerErrorEvent _failed;
};

}  // namespace folivo
