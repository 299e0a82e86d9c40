#include "media/player/MediaControls.h"

#include <cmath>

namespace folivo {

QString MediaControls::TimeText(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        seconds = 0;
    }
    const auto minutes = static_cast<long long>(std::floor(seconds / 60.0));
    const auto rest = static_cast<int>(std::fmod(seconds, 60.0));
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

}  // namespace folivo
