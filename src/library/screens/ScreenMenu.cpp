/*
 * Each menu enters a shared list on construction and leaves it on destruction, so that
 * CloseOpenMenu can find an open one without knowing the screens.
 */
#include "library/screens/ScreenMenu.h"

#include <QList>
#include <QPointer>

namespace folivo::library {

namespace {
QList<ScreenMenu*>& Menus()
{
    static QList<ScreenMenu*> menus;
    return menus;
}
}  // namespace

ScreenMenu::ScreenMenu(QObject* parent) : Component(parent)
{
    Menus().append(this);
}

ScreenMenu::~ScreenMenu()
{
    Menus().removeAll(this);
}

void ScreenMenu::SetOpen(bool open)
{
    if (_open == open) {
        return;
    }
    _open = open;
    emit openChanged();
}

bool ScreenMenu::CloseOpenMenu()
{
    for (ScreenMenu* menu : Menus()) {
        if (menu->IsOpen()) {
            menu->Close();
            // One call closes one menu, the first open one in order of creation.
            return true;
        }
    }
    return false;
}

}  // namespace folivo::library
