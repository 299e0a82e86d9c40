#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::library {

// The open state of a screen's own menu sheet. The back key closes an open one before anything else of the
// screen, as it does a context menu.
class ScreenMenu : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOpen READ IsOpen WRITE SetOpen NOTIFY openChanged)
public:
    explicit ScreenMenu(QObject* parent = nullptr);
    ~ScreenMenu() override;

    bool IsOpen() const { return _open; }
    void SetOpen(bool open);
    Q_INVOKABLE void Open() { SetOpen(true); }
    Q_INVOKABLE void Close() { SetOpen(false); }

    // Closes the menu that is open, if any; true when one was.
    static bool CloseOpenMenu();

signals:
    void openChanged();

private:
    bool _open = false;
};

}  // namespace folivo::library
