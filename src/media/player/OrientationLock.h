#pragma once

#include "platform/device/Device.h"

namespace folivo {

// Allows a set of orientations while a screen shows and gives the former ones back when it is left.
class OrientationLock {
public:
    // Portrait and both landscapes, not upside down.
    void AllowAllButUpsideDown() { Allow(AutoRotation{true, false, true, true}); }
    void Allow(const AutoRotation& rotation)
    {
        if (!_locked) {
            _before = Device::Current().GetAutoRotation();
            _locked = true;
        }
        Device::Current().SetAutoRotation(rotation);
    }
    void Restore()
    {
        if (_locked) {
            _locked = false;
            Device::Current().SetAutoRotation(_before);
        }
    }
    bool IsLocked() const { return _locked; }

private:
    AutoRotation _before;
    bool _locked = false;
};

}  // namespace folivo
