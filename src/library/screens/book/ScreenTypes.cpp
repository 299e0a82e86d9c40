#include "library/screens/book/ScreenTypes.h"

#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationHelper.h"
#include "platform/core/Log.h"

#include <QMetaType>

namespace folivo::library::ScreenTypes {

const QMetaObject* Find(const char* className)
{
    const QMetaType type = QMetaType::fromName(QByteArray(className) + '*');
    return type.isValid() ? type.metaObject() : nullptr;
}

NavigationScreen* Screen(const char* className)
{
    const QMetaObject* type = Find(className);
    if (type == nullptr || !Container::Exists()) {
        return nullptr;
    }
    return Container::ResolveNavigationScreen(type);
}

NavigationScreen* NavigateTo(const char* className, NavigationParameters parameters, bool setRootScreen, bool animate)
{
    const QMetaObject* type = Find(className);
    if (type == nullptr) {
        Log::Warning(QStringLiteral("The screen %1 is not part of this app yet.").arg(QString::fromLatin1(className)));
        return nullptr;
    }
    return NavigationHelper::NavigateTo(type, std::move(parameters), setRootScreen, animate);
}

bool ClickSceneButton(QObject* button, const QString& what)
{
    if (button == nullptr || !QMetaObject::invokeMethod(button, "OnClick")) {
        Log::Warning(QStringLiteral("No button to click for ") + what);
        return false;
    }
    return true;
}

}  // namespace folivo::library::ScreenTypes
