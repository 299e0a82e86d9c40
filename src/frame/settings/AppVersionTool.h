#pragma once

#include <QString>

namespace folivo {

// Versions such as 3.1.5 compared part by part as numbers; a missing or non-numeric part counts as -1.
class AppVersionTool {
public:
    static bool IsAppVersionOutdated(const QString& appVersion, const QString& versionToCompareTo);
    static int GetIntFromString(const QString& value);  // -1 when it is no decimal integer
};

}  // namespace folivo
