#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>

namespace folivo {

// Shows the app's log in the console in use while active: errors red, warnings magenta. Messages of other
// threads arrive on the main thread; the console's own rows are not logged again.
class LogConsoleFeed : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    ~LogConsoleFeed() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Stop();

    int _listener = -1;
};

}  // namespace folivo
