#pragma once

#include "frame/navigation/ParameterBags.h"

#include <QObject>
#include <QString>

namespace folivo {
class NavigationScreen;
}

namespace folivo::library {

// Screens that the book screens open but cannot name as types: those of the layers above (the scan screen)
// and those built beside them. They are found at run time by their view's class name, once their module has
// registered its types; a screen that is not there is logged and nothing opens.
namespace ScreenTypes {

inline constexpr const char* ScanScreenView = "folivo::scan::ScanScreenView";
inline constexpr const char* LibraryScreenView = "folivo::library::LibraryScreenView";
inline constexpr const char* BookSelectionScreenView = "folivo::library::BookSelectionScreenView";

// The metaobject of a registered QML type by its class name; null when none is registered.
const QMetaObject* Find(const char* className);
// The screen registered for the view type of that name; null when there is none.
NavigationScreen* Screen(const char* className);
// Navigates forward to it, as NavigationHelper does for a known type; null when it is not there.
NavigationScreen* NavigateTo(const char* className, NavigationParameters parameters, bool setRootScreen, bool animate);
// Clicks a button component of a layer above, set in the scene (the scan entry): false, logged, without one.
bool ClickSceneButton(QObject* button, const QString& what);

}  // namespace ScreenTypes

}  // namespace folivo::library
