#include "frame/settings/AppVersionTool.h"

#include <QStringList>

namespace folivo {

int AppVersionTool::GetIntFromString(const QString& value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok, 10);
    return ok ? n : -1;
}

bool AppVersionTool::IsAppVersionOutdated(const QString& appVersion, const QString& versionToCompareTo)
{
    const QStringList a = appVersion.split(QLatin1Char('.'));
    const QStringList b = versionToCompareTo.split(QLatin1Char('.'));
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = i < a.size() ? GetIntFromString(a[i]) : -1;
        const int y = i < b.size() ? GetIntFromString(b[i]) : -1;
        if (x < y) {
            return true;
        }
        if (y < x) {
            return false;
        }
    }
    return false;
}

}  // namespace folivo
