/*
 * Decides at the start of a drag whether it belongs to this view or to the pointer areas around
 * it, and keeps that route until the drag ends.
 */
#include "ui/scroll/NestedScrollRect.h"

#include <cmath>

namespace folivo {

NestedScrollRect::NestedScrollRect(QQuickItem* parent) : ScrollView(parent)
{
    setProperty("handOffToParent", false);
}

void NestedScrollRect::OnInitializePotentialDrag(PointerData& data)
{
    // The direction is not known at the press, so the areas around get it too and are ready if the
    // drag becomes theirs.
    for (PointerArea* area : AncestorAreas()) {
        area->OnInitializePotentialDrag(data);
    }
    ScrollView::OnInitializePotentialDrag(data);
}

void NestedScrollRect::OnBeginDrag(PointerData& data)
{
    const double dx = std::abs(data.delta.x());
    const double dy = std::abs(data.delta.y());
    // In a view that scrolls sideways only, a delta of 3 across and 10 down goes to the parents;
    // equal parts stay here.
    _routeToParent = (!Horizontal() && dx > dy) || (!Vertical() && dx < dy);
    if (_routeToParent) {
        for (PointerArea* area : AncestorAreas()) {
            area->OnBeginDrag(data);
        }
        return;
    }
    BeginOwnDrag(data);
}

void NestedScrollRect::OnDrag(PointerData& data)
{
    if (_routeToParent) {
        for (PointerArea* area : AncestorAreas()) {
            area->OnDrag(data);
        }
        return;
    }
    DragOwn(data);
}

void NestedScrollRect::OnEndDrag(PointerData& data)
{
    if (_routeToParent) {
        for (PointerArea* area : AncestorAreas()) {
            area->OnEndDrag(data);
        }
        _routeToParent = false;
        return;
    }
    EndOwnDrag(data);
}

}  // namespace folivo
