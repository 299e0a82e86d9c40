/*
 * Writes an alpha and two input flags to the parent item, each setter doing so before it raises
 * its signal.
 */
#include "platform/scene/OpacityGroup.h"

#include <algorithm>
#include <cmath>

namespace folivo {

void OpacityGroup::SetAlpha(double alpha)
{
    // 1.5 becomes 1 and -0.2 becomes 0, while NaN or infinity gives 1.
    const double clamped = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    if (clamped == _alpha) {
        return;
    }
    _alpha = clamped;
    Push();
    emit alphaChanged();
}

void OpacityGroup::SetInteractable(bool interactable)
{
    if (interactable == _interactable) {
        return;
    }
    _interactable = interactable;
    Push();
    emit interactableChanged();
}

void OpacityGroup::SetBlocksRaycasts(bool blocks)
{
    if (blocks == _blocksRaycasts) {
        return;
    }
    _blocksRaycasts = blocks;
    Push();
    emit blocksRaycastsChanged();
}

void OpacityGroup::componentComplete()
{
    // Setters skip unchanged values, so untouched defaults reach the item only here.
    Push();
    Component::componentComplete();
}

void OpacityGroup::Push()
{
    if (QQuickItem* item = Object()) {
        item->setOpacity(_alpha);
        item->setEnabled(_interactable && _blocksRaycasts);
    }
}

}  // namespace folivo
