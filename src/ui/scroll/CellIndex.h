#pragma once

#include <algorithm>
#include <cmath>

namespace folivo {

// The nearest whole cell to a position counted in cells; a half goes to the even one (the default rounding
// mode). A position no strip could reach, or none at all, gives an index that is merely out of range.
inline int NearestCell(double cells)
{
    return std::isfinite(cells) ? static_cast<int>(std::nearbyint(std::clamp(cells, -1e9, 1e9))) : 0;
}

}  // namespace folivo
