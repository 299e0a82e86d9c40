#pragma once

#include "platform/core/Log.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

namespace folivo {

class NavigationScreen;

// The app-wide registry: one object per runtime type and one screen per screen view type. The first
// registration of a type wins; a lookup matches the exact type only (a base class or interface finds nothing).
class Container {
public:
    static Container& Instance();
    static bool Exists();

    static void RegisterInstance(QObject* object);
    static void RegisterInstanceForNavigation(QObject* view, NavigationScreen* screen);

    template <typename T>
    static T* Resolve()
    {
        QObject* found = Instance().Find(&T::staticMetaObject);
        return found != nullptr ? qobject_cast<T*>(found) : nullptr;
    }
    template <typename T>
    static NavigationScreen* ResolveNavigationScreen()
    {
        return Instance().FindScreen(&T::staticMetaObject);
    }
    // By view type, for code that has the type only at run time.
    static NavigationScreen* ResolveNavigationScreen(const QMetaObject* viewType)
    {
        return Instance().FindScreen(viewType);
    }

    // Empties and drops the registry; the next access makes a new empty one.
    static void Reset();

private:
    QObject* Find(const QMetaObject* type) const;
    NavigationScreen* FindScreen(const QMetaObject* type) const;
    static void NotRegistered(const QMetaObject* type);

    QHash<const QMetaObject*, QPointer<QObject>> _instances;
    QHash<const QMetaObject*, QPointer<NavigationScreen>> _navigationViews;
    static std::unique_ptr<Container> _instance;
};

}  // namespace folivo
