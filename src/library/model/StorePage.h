#pragma once

#include "frame/settings/DeploymentSettings.h"
#include "platform/device/Device.h"

#include <QUrl>

namespace folivo::library {

// The app's page in the store of the platform it runs on, as the deployment's settings name it.
inline QUrl AppStorePage()
{
    const bool android = Device::Current().OperatingSystem().contains(QStringLiteral("Android"), Qt::CaseInsensitive);
    return QUrl(DeploymentSettings::Current().pages.StorePage(android));
}

}  // namespace folivo::library
