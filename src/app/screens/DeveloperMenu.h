#pragma once

#include "frame/navigation/NavigationController.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

namespace folivo {

class NavigationScreen;

// The developer menu of the main scene: in every build mode but RELEASE it makes the menu's screen from its
// template and opens it on the secret tap; in RELEASE the screen is never made.
class DeveloperMenu : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* _screenTemplate MEMBER _screenTemplate)
    Q_PROPERTY(QQuickItem* _screenParent MEMBER _screenParent)
    Q_PROPERTY(folivo::NavigationController* _navigationController MEMBER _navigationController)
    Q_PROPERTY(bool available READ IsAvailable CONSTANT)
public:
    using Component::Component;

    static bool IsAvailable();
    QQuickItem* Screen() const { return _screen; }
    Q_INVOKABLE void Open();

protected:
    void OnCreate() override;

private:
    QPointer<QQmlComponent> _screenTemplate;
    QPointer<QQuickItem> _screenParent;
    QPointer<NavigationController> _navigationController;
    QPointer<QQuickItem> _screen;
    QPointer<NavigationScreen> _navigationScreen;
};

}  // namespace folivo
