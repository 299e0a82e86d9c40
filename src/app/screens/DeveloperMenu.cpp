/*
 * Makes the menu's screen at creation and navigates to it on demand. OnCreate builds the item,
 * places it under the parent and finds the navigation screen on it; Open relies on that found
 * pointer and does nothing while it is null, as it is in a RELEASE build.
 */
#include "app/screens/DeveloperMenu.h"

#include "frame/ioc/Container.h"
#include "frame/mvvm/View.h"
#include "frame/navigation/NavigationScreen.h"
#include "frame/settings/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace folivo {

bool DeveloperMenu::IsAvailable()
{
    return AppSettings::RuntimeBuildMode() != AppSettings::RELEASE;
}

void DeveloperMenu::OnCreate()
{
    if (!IsAvailable() || _screenTemplate == nullptr || _screenParent == nullptr) {
        return;
    }
    // The screen gets its navigation as it is made: it is a required value of the screen.
    QObject* object = _screenTemplate->beginCreate(qmlContext(this));
    _screen = qobject_cast<QQuickItem*>(object);
    if (_screen == nullptr) {
        // The template can make an object that is not a QQuickItem. Its creation still has to be
        // completed before it is deleted, as a beginCreate needs its completeCreate.
        if (object != nullptr) {
            _screenTemplate->completeCreate();
            delete object;
        }
        Log::Error(
            QStringLiteral("The developer menu's template made no screen: %1").arg(_screenTemplate->errorString()));
        return;
    }
    _screenTemplate->setInitialProperties(
        _screen, {{QStringLiteral("navigationController"), QVariant::fromValue(_navigationController.data())}});
    // The item is held from C++, so the QML engine's garbage collector must not delete it.
    // setParent ties its lifetime to the parent; setParentItem alone would only place it in the
    // scene.
    QQmlEngine::setObjectOwnership(_screen, QQmlEngine::CppOwnership);
    _screen->setParent(_screenParent);
    _screen->setParentItem(_screenParent);
    _screenTemplate->completeCreate();
    SceneRuntime::Instance().Adopt(_screen);
    _navigationScreen = Component::FindOn<NavigationScreen>(_screen);
    View* view = Component::FindOn<View>(_screen);
    if (_navigationScreen == nullptr || view == nullptr) {
        Log::Error(QStringLiteral("The developer menu's screen has no navigation screen or view"));
        return;
    }
    Container::RegisterInstanceForNavigation(view, _navigationScreen);
}

void DeveloperMenu::Open()
{
    if (_navigationController == nullptr || _navigationScreen == nullptr) {
        return;
    }
    if (_navigationController->CurrentScreen() == _navigationScreen) {
        return;
    }
    _navigationController->navigateTo(_navigationScreen, false, true);
}

}  // namespace folivo
