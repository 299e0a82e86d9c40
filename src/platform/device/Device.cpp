/*
 * Keeps the current device in a QPointer, so a deleted or null one gives way to a LinuxDevice made
 * on first need.
 */
#include "platform/device/Device.h"

#include "platform/device/linux/LinuxDevice.h"

#include <QPointer>

namespace folivo {

namespace {
QPointer<Device> current;
}  // namespace

Device& Device::Current()
{
    if (current.isNull()) {
        static LinuxDevice* linuxDevice = new LinuxDevice();
        current = linuxDevice;
    }
    return *current;
}

void Device::SetCurrent(Device* device)
{
    current = device;
}

}  // namespace folivo
