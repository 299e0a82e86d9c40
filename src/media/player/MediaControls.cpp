/*
 * Turns bar positions and key steps into seek values, and seconds into label text, with bad
 * numbers treated as zero.
 */
#include "media/player/MediaControls.h"

#include <algorithm>
#include <cmath>

namespace folivo {

namespace {

double UnitValue(double value)
{
    // std::clamp would let NaN through, hence the test first; infinity also becomes 0, not 1.
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

}  // namespace

double MediaControls::SeekValueAt(double x, double width)
{
    return width > 0 ? UnitValue(x / width) : 0.0;
}

double MediaControls::SeekValueStepped(int steps) const
{
    constexpr double step = 0.05;
    return UnitValue(UnitValue(_seek) + steps * step);
}

QString MediaControls::TimeText(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        seconds = 0;
    }
    // Both parts round down: 125.9 s gives 2 and 5, shown as "2:05".
    const auto minutes = static_cast<long long>(std::floor(seconds / 60.0));
    const auto rest = static_cast<int>(std::fmod(seconds, 60.0));
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

}  // namespace folivo
