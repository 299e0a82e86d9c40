/*
 * Stores objects and screens under their runtime meta-object and finds them again by the same key.
 * The registry comes into being at the first access and lives until Reset. It holds weak pointers,
 * so it neither owns what is registered nor keeps it alive.
 */
#include "frame/ioc/Container.h"

#include "frame/navigation/NavigationScreen.h"

namespace folivo {

std::unique_ptr<Container> Container::_instance;

Container& Container::Instance()
{
    if (!_instance) {
        _instance.reset(new Container());
    }
    return *_instance;
}

bool Container::Exists()
{
    return _instance != nullptr;
}

void Container::RegisterInstance(QObject* object)
{
    if (object == nullptr) {
        Log::Warning(QStringLiteral("Registering null object is not permitted."));
        return;
    }
    auto& instances = Instance()._instances;
    // This is the most derived type that has its own Q_OBJECT, whatever pointer type the caller
    // holds.
    const QMetaObject* type = object->metaObject();
    // A registration whose object has gone (a scene that was unloaded) gives way to the new one.
    if (!instances.contains(type) || instances.value(type).isNull()) {
        instances.insert(type, object);
    }
}

void Container::RegisterInstanceForNavigation(QObject* view, NavigationScreen* screen)
{
    if (view == nullptr) {
        Log::Warning(QStringLiteral("Registering null view is not permitted."));
        return;
    }
    auto& views = Instance()._navigationViews;
    const QMetaObject* type = view->metaObject();
    if (!views.contains(type) || views.value(type).isNull()) {
        // The key is the type of the view, but the value is its screen, so it is the screen's end
        // that frees the entry for a new registration.
        views.insert(type, screen);
    }
}

void Container::NotRegistered(const QMetaObject* type)
{
    Log::Warning(QStringLiteral("Requested instance of type %1, but no instance has been registered.")
                     .arg(QString::fromUtf8(type->className())));
}

QObject* Container::Find(const QMetaObject* type) const
{
    const auto it = _instances.constFind(type);
    if (it == _instances.constEnd()) {
        NotRegistered(type);
        return nullptr;
    }
    // Null without a warning when the registered object has since been destroyed; the warning is
    // for types that were never registered.
    return it.value();
}

NavigationScreen* Container::FindScreen(const QMetaObject* type) const
{
    const auto it = _navigationViews.constFind(type);
    if (it == _navigationViews.constEnd()) {
        NotRegistered(type);
        return nullptr;
    }
    return it.value();
}

void Container::Reset()
{
    // Tests the pointer itself, because Instance() would create a registry just to drop it.
    if (_instance) {
        _instance->_instances.clear();
        _instance->_navigationViews.clear();
        _instance.reset();
    }
}

}  // namespace folivo
