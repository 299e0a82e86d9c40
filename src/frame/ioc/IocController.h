#pragma once

#include "frame/util/Singleton.h"

#include <QQmlListProperty>

namespace folivo {

// The scene's registry set-up: registers the configured services and screen views in the Container when it
// is created, and empties the Container when its scene goes.
class IocController
#ifdef Q_MOC_RUN
    : public folivo::SingletonComponent
#else
    : public Singleton<IocController>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<QObject> _instances READ InstancesList)
    Q_PROPERTY(QQmlListProperty<QObject> _navigationViews READ NavigationViewsList)
public:
    explicit IocController(QObject* parent = nullptr) : Singleton(parent) {}

    QQmlListProperty<QObject> InstancesList() { return {this, &_instances}; }
    QQmlListProperty<QObject> NavigationViewsList() { return {this, &_navigationViews}; }
    QList<QObject*>& Instances() { return _instances; }
    QList<QObject*>& NavigationViews() { return _navigationViews; }

protected:
    void OnCreate() override;
    void OnRemove() override;
    virtual void RegisterInstances();
    virtual void RegisterNavigationScreens();

private:
    QList<QObject*> _instances;
    QList<QObject*> _navigationViews;
};

}  // namespace folivo
