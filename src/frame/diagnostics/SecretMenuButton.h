/*
 * Declares a tap counter whose mode, time span and tap count are set from the scene.
 */
#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>

namespace folivo {

// A hidden tap gesture: enough taps (within a time span, or in all) raise SecretUnlocked.
class SecretMenuButton : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _mode MEMBER _mode)
    Q_PROPERTY(folivo::SceneEvent* _secretUnlocked READ SecretUnlocked CONSTANT)
    Q_PROPERTY(float _maxTime MEMBER _maxTime)
    Q_PROPERTY(float _clickCountToMake MEMBER _clickCountToMake)
public:
    enum InteractionMode { ClicksAtTimeSpan = 0, ClickCount = 1 };
    Q_ENUM(InteractionMode)
    using Component::Component;

    VoidEvent* SecretUnlocked() { return &_secretUnlocked; }
    Q_INVOKABLE void OnClick();
    void IncreaseClickCountAndCheckForSuccess();
    Q_INVOKABLE void ResetValues();
    int ClickCountSoFar() const { return _clickCount; }

private:
    // A plain int, so a scene can set a number outside the enum; OnClick then does nothing.
    int _mode = ClicksAtTimeSpan;
    VoidEvent _secretUnlocked;
    float _maxTime = 1;
    float _clickCountToMake = 1;
    // Shared by both modes, so call ResetValues when switching the mode to start from zero.
    int _clickCount = 0;
    // Loop time of the tap that began the current series, in the unit of _maxTime.
    float _firstClickStartTime = 0;
};

}  // namespace folivo
