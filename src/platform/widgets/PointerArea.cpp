/*
 * Turns mouse and wheel events into the press, drag and release steps that subclasses handle.
 * Events reach it directly or, when a child lies under the pointer, through childMouseEventFilter;
 * both ways feed Press, Move and Release, which share one PointerData and the pressed and dragging
 * flags. A press only arms the gesture, Move starts the drag once the threshold is reached, and
 * Release ends it. A lost grab or a switch to non-interactive goes through Cancel, so a started
 * drag still gets its end.
 */
#include "platform/widgets/PointerArea.h"

#include "platform/widgets/EventSystem.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QWheelEvent>

#include <cmath>

namespace folivo {

PointerArea::PointerArea(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // Without this, childMouseEventFilter is not called and presses on children go unnoticed.
    setFiltersChildMouseEvents(true);
}

void PointerArea::SetDragThreshold(double points)
{
    // NaN and infinity become -1, which means unset. NaN would also never equal itself and so
    // would signal a change on each call.
    if (!std::isfinite(points)) {
        points = -1;
    }
    if (_dragThreshold == points) {
        return;
    }
    _dragThreshold = points;
    emit dragThresholdChanged();
}

void PointerArea::SetInteractive(bool interactive)
{
    if (_interactive == interactive) {
        return;
    }
    _interactive = interactive;
    // A gesture under way is ended here, because handlers waiting for end-drag or pointer-up would
    // otherwise be left hanging.
    if (!interactive) {
        Cancel();
    }
    emit interactiveChanged();
}

void PointerArea::OnInitializePotentialDrag(PointerData& /*data*/)
{
}

void PointerArea::OnBeginDrag(PointerData& /*data*/)
{
}

void PointerArea::OnDrag(PointerData& /*data*/)
{
}

void PointerArea::OnEndDrag(PointerData& /*data*/)
{
}

void PointerArea::OnPointerUp(PointerData& /*data*/)
{
}

void PointerArea::OnScroll(PointerData& /*data*/)
{
}

std::vector<PointerArea*> PointerArea::AncestorAreas() const
{
    std::vector<PointerArea*> areas;
    for (QQuickItem* p = parentItem(); p != nullptr; p = p->parentItem()) {
        if (auto* a = qobject_cast<PointerArea*>(p)) {
            areas.push_back(a);
        }
    }
    return areas;
}

double PointerArea::PixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

QPointF PointerArea::ScreenFromScene(QPointF scene) const
{
    const double h = window() ? window()->height() : 0;
    const double r = PixelRatio();
    // In a window 800 points high with a ratio of 2, the scene point (10, 100) becomes (20, 1400).
    return {scene.x() * r, (h - scene.y()) * r};
}

QPointF PointerArea::SceneFromScreen(QPointF screen) const
{
    const double h = window() ? window()->height() : 0;
    const double r = PixelRatio();
    return {screen.x() / r, h - screen.y() / r};
}

bool PointerArea::OwnsEventsOf(QQuickItem* target) const
{
    // The innermost area under the press takes the pointer; outer ones leave it alone.
    for (QQuickItem* p = target; p != nullptr; p = p->parentItem()) {
        if (qobject_cast<const PointerArea*>(p) != nullptr) {
            return p == this;
        }
    }
    return false;
}

void PointerArea::SetDragging(bool dragging)
{
    if (_dragging != dragging) {
        _dragging = dragging;
        emit draggingChanged();
    }
}

void PointerArea::Press(QPointF scene, Qt::KeyboardModifiers modifiers)
{
    _pressed = true;
    // Starts from fresh data, so nothing a handler wrote during the last gesture carries over.
    _data = PointerData{};
    _data.position = ScreenFromScene(scene);
    _data.pressPosition = _data.position;
    _data.modifiers = modifiers;
    emit pressed();
    OnInitializePotentialDrag(_data);
}

bool PointerArea::Move(QPointF scene)
{
    if (!_pressed) {
        return false;
    }
    const QPointF position = ScreenFromScene(scene);
    _data.delta = position - _data.position;
    _data.position = position;
    if (_dragging) {
        OnDrag(_data);
        return false;
    }
    const QPointF moved = position - _data.pressPosition;
    // An own threshold is in points and is scaled, 8 points at a ratio of 2 being 16 pixels; the
    // event system's is in pixels already.
    const double threshold =
        _dragThreshold >= 0 ? _dragThreshold * PixelRatio() : static_cast<double>(EventSystem::PixelDragThreshold());
    // The null test matters for a threshold of 0, where an event without movement would otherwise
    // start a drag.
    if (std::hypot(moved.x(), moved.y()) < threshold || moved.isNull()) {
        return false;
    }
    // The event system's begin-drag carries the whole way since the press, so that nothing is lost.
    _data.delta = moved;
    _data.dragging = true;
    SetDragging(true);
    OnBeginDrag(_data);
    // The begin handler may have cancelled the gesture, for instance by turning the area
    // non-interactive; no drag may follow its end-drag.
    if (_dragging) {
        OnDrag(_data);
    }
    return true;
}

void PointerArea::Release(QPointF scene)
{
    if (!_pressed) {
        return;
    }
    const QPointF position = ScreenFromScene(scene);
    _data.delta = position - _data.position;
    _data.position = position;
    // Cleared before the grab is let go and the handlers run, so a Cancel from within them finds
    // nothing to end and the release happens once.
    _pressed = false;
    setKeepMouseGrab(false);
    if (_dragging) {
        _data.dragging = false;
        SetDragging(false);
        OnEndDrag(_data);
    }
    OnPointerUp(_data);
    emit released();
}

void PointerArea::Cancel()
{
    if (!_pressed) {
        return;
    }
    // A cancelled pointer counts as lifted where it was last seen.
    Release(SceneFromScreen(_data.position));
}

void PointerArea::mousePressEvent(QMouseEvent* event)
{
    if (!_interactive) {
        event->ignore();
        return;
    }
    Press(event->scenePosition(), event->modifiers());
    event->accept();
}

void PointerArea::mouseMoveEvent(QMouseEvent* event)
{
    if (Move(event->scenePosition())) {
        // Once the drag has begun, keeps other items, such as an outer area, from taking the grab.
        setKeepMouseGrab(true);
    }
    event->accept();
}

void PointerArea::mouseReleaseEvent(QMouseEvent* event)
{
    Release(event->scenePosition());
    event->accept();
}

void PointerArea::mouseUngrabEvent()
{
    // After a normal release the pressed flag is already clear, so this acts only when the grab is
    // lost in mid-gesture.
    Cancel();
}

void PointerArea::wheelEvent(QWheelEvent* event)
{
    if (!_interactive) {
        event->ignore();
        return;
    }
    PointerData data;
    data.position = ScreenFromScene(event->scenePosition());
    data.modifiers = event->modifiers();
    QPointF points = event->pixelDelta();
    // Devices that report pixels are used as they are. Otherwise the angle counts, 120 to a notch,
    // so half a notch of 60 scrolls 24 points.
    if (points.isNull()) {
        // One notch of a wheel moves one row of a list.
        points = QPointF(event->angleDelta()) / 120.0 * 48.0;
    }
    if (event->inverted()) {
        points = -points;
    }
    data.scrollDelta = points;  // wheel up: positive y, as the screen's y points up
    OnScroll(data);
    event->accept();
}

bool PointerArea::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    if (!_interactive || !isVisible() || !OwnsEventsOf(item)) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QSinglePointEvent*>(event);  // touch-made mouse events are no QMouseEvent
            if (mouse->button() == Qt::LeftButton) {
                Press(mouse->scenePosition(), mouse->modifiers());
            }
            return false;  // the child presses as usual
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QSinglePointEvent*>(event);  // touch-made mouse events are no QMouseEvent
            if (_pressed && !_dragging && Move(mouse->scenePosition())) {
                // Take the pointer from the child: it sees its press cancelled.
                mouse->setExclusiveGrabber(mouse->point(0), this);
                setKeepMouseGrab(true);
                // True keeps this move from the child; as the grabber, the area gets the following
                // ones in mouseMoveEvent.
                return true;
            }
            return _dragging;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QSinglePointEvent*>(event);  // touch-made mouse events are no QMouseEvent
            // A drag is left out here, since Release ends it and calls end-drag before pointer-up.
            if (_pressed && !_dragging) {
                // A tap: the child clicks; this area only learns that the pointer went up.
                _pressed = false;
                _data.position = ScreenFromScene(mouse->scenePosition());
                OnPointerUp(_data);
                emit released();
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace folivo
