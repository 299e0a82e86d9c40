/*
 * Keeps the listener lists behind a start-up step and offers shortcuts that subscribe and start in
 * one call. The concrete step supplies Initialize() and later raises one of the two events, which
 * reaches the callbacks added here.
 */
#include "frame/startup/AppInitializer.h"

namespace folivo {

AppInitializer::AppInitializer(QObject* parent) : Component(parent), _initialized(this), _failed(this)
{
}

// The callback is added first because the step may report before Initialize() returns.
void AppInitializer::Initialize(const QObject* owner, Callback onInitialized)
{
    AddInitializedCallback(owner, std::move(onInitialized));
    Initialize();
}

void AppInitializer::Initialize(const QObject* owner, Callback onInitialized, FailCallback onFailed)
{
    AddInitializedCallback(owner, std::move(onInitialized));
    AddFailedCallback(owner, std::move(onFailed));
    Initialize();
}

void AppInitializer::AddInitializedCallback(const QObject* owner, Callback callback, const void* tag)
{
    // Removing first makes adding a replacement: the same owner and tag end up with one listener
    // however often they subscribe.
    _initialized.RemoveListener(owner, tag);
    _initialized.AddListener(owner, std::move(callback), tag);
}

void AppInitializer::AddFailedCallback(const QObject* owner, FailCallback callback, const void* tag)
{
    _failed.RemoveListener(owner, tag);
    _failed.AddListener(
        owner,
        [callback = std::move(callback)](AppInitializer* step, const QString& message) { callback(step, message); },
        tag);
}

void AppInitializer::RemoveInitializedCallback(const QObject* owner, const void* tag)
{
    _initialized.RemoveListener(owner, tag);
}

void AppInitializer::RemoveFailedCallback(const QObject* owner, const void* tag)
{
    _failed.RemoveListener(owner, tag);
}

QString AppInitializer::Describe() const
{
    // The component's own name wins; only if it is empty and there is an Object() is that object's
    // name used.
    const QString name = !objectName().isEmpty() || Object() == nullptr ? objectName() : Object()->objectName();
    return name + QStringLiteral(" (") + QString::fromUtf8(metaObject()->className()) + QLatin1Char(')');
}

}  // namespace folivo
