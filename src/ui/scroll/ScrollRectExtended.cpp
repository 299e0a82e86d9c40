/*
 * Chooses at the start of a drag whether this view or its parent scrolls, and keeps that choice
 * until the drag ends. The drag events are raised in both cases, after the scrolling, so listeners
 * see the position already updated.
 */
#include "ui/scroll/ScrollRectExtended.h"

#include <cmath>

namespace folivo {

ScrollRectExtended::ScrollRectExtended(QQuickItem* parent) : ScrollView(parent)
{
    // Its own rule below replaces the general hand-off.
    setProperty("handOffToParent", false);
}

void ScrollRectExtended::OnStart()
{
    ScrollView::OnStart();
    if (!parentScrollRect) {
        parentScrollRect = NearestAncestor<ScrollView>();
    }
}

void ScrollRectExtended::OnBeginDrag(PointerData& data)
{
    // The parent gets the drag only if it scrolls along the axis this view is crossed by. In a
    // vertical view within a horizontal one, a first delta of 12 across and 5 down goes to the
    // parent; equal parts stay here.
    bool route = false;
    if (parentScrollRect) {
        const double dx = std::abs(data.delta.x());
        const double dy = std::abs(data.delta.y());
        if (parentScrollRect->Horizontal() && Vertical()) {
            route = dx > dy;
        } else {
            route = parentScrollRect->Vertical() && Horizontal() && dx < dy;
        }
    }
    sendEventsToParent = route;
    if (route) {
        parentScrollRect->OnBeginDrag(data);
    } else {
        BeginOwnDrag(data);
    }
    onDragStart.Raise(data);
}

void ScrollRectExtended::OnDrag(PointerData& data)
{
    if (sendEventsToParent && parentScrollRect) {
        parentScrollRect->OnDrag(data);
    } else {
        DragOwn(data);
    }
    onDragging.Raise(data);
}

void ScrollRectExtended::OnEndDrag(PointerData& data)
{
    if (sendEventsToParent && parentScrollRect) {
        parentScrollRect->OnEndDrag(data);
        sendEventsToParent = false;
    } else {
        EndOwnDrag(data);
    }
    onDragEnd.Raise(data);
}

}  // namespace folivo
