/*
 * Lets a content be panned with one finger, zoomed with two or with Ctrl and the wheel, and glided
 * to a point. touchEvent sorts the touches: two fingers drive BeginPinch and PinchStep, one finger
 * is fed to the ordinary press, move and release. A drag that begins where the content has nothing
 * more to show in that direction is handed to the scroll view around it. Points in the view count
 * y downwards while the content's anchored position counts it upwards, hence the changes of sign.
 * _multiTouchDown and _sendEventsToParent keep pinch, own drag and handed-over drag apart.
 */
#include "ui/scroll/PinchZoomObject.h"

#include "platform/scene/FrameLoop.h"

#include <QEasingCurve>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace folivo {

InBoundsInfo InBoundsInfo::GetInBoundsInfo(const QQuickItem* bounds, const QQuickItem* target)
{
    InBoundsInfo info;
    if (bounds == nullptr || target == nullptr) {
        return info;
    }
    // Both rectangles are taken to scene coordinates, so the zoom of the target is counted in its
    // edges.
    const QRectF frame = bounds->mapRectToScene(bounds->boundingRect());
    const QRectF t = target->mapRectToScene(target->boundingRect());
    constexpr double tolerance = 0.5;  // half a point of rounding still counts as on the edge
    // An edge is in bounds when the target does not reach beyond the frame there: for a frame from
    // 0 to 300, a target from 0 to 400 is in bounds on the left and not on the right.
    info.LeftIsInBounds = t.left() >= frame.left() - tolerance;
    info.RightIsInBounds = t.right() <= frame.right() + tolerance;
    info.TopIsInBounds = t.top() >= frame.top() - tolerance;
    info.BottomIsInBounds = t.bottom() <= frame.bottom() + tolerance;
    return info;
}

PinchZoomObject::PinchZoomObject(QQuickItem* parent) : ScrollView(parent)
{
    SetHorizontal(true);
    SetVertical(true);
    setProperty("handOffToParent", false);
    setAcceptTouchEvents(true);
}

void PinchZoomObject::componentComplete()
{
    ScrollView::componentComplete();
    if (!_bordersRectTransform) {
        _bordersRectTransform = this;
    }
    // With no scroll view around, this stays null and DecideHandOff keeps each drag here.
    if (!_parentScrollRect) {
        _parentScrollRect = NearestAncestor<ScrollView>();
    }
    if (_resetPositionOnAwake) {
        ResetPosition();
    }
    if (_visualizeTouches) {
        MakeMarkers();
    }
}

void PinchZoomObject::OnStart()
{
    if (_resetPositionOnAwake) {
        ResetPosition();
    }
}

void PinchZoomObject::SetVisualizeTouches(bool on)
{
    _visualizeTouches = on;
    // Before completion just the flag is kept; componentComplete then makes the markers.
    if (on && _markers.isEmpty() && isComponentComplete()) {
        MakeMarkers();
    }
    for (const auto& m : _markers) {
        if (m) {
            m->setVisible(on && _multiTouchDown);
        }
    }
}

QList<QQuickItem*> PinchZoomObject::Markers() const
{
    QList<QQuickItem*> list;
    for (const auto& m : _markers) {
        if (m) {
            list << m;
        }
    }
    return list;
}

void PinchZoomObject::MakeMarkers()
{
    QQmlEngine* engine = qmlEngine(this);
    if (engine == nullptr || Content() == nullptr || !_markers.isEmpty()) {
        return;
    }
    struct Marker {
        const char* name;
        const char* colour;
        int size;
    };
    const Marker markers[] = {{"Dummy Touch 1", "#b4ff0000", 80},
                              {"Dummy Touch 2", "#b400ff00", 80},
                              {"Dummy Touchcenter", "#b40000ff", 16},
                              {"Dummy FixedCenter", "#b4ffff00", 16}};
    QQmlComponent component(engine);
    component.setData("import QtQuick\nRectangle { border.color: \"white\"; border.width: 2; visible: false }",
                      QUrl(QStringLiteral("qrc:/folivo/PinchMarker.qml")));
    for (const Marker& m : markers) {
        auto* item = qobject_cast<QQuickItem*>(component.create(qmlContext(this)));
        // A list cut short here has fewer than four markers, and PlaceMarkers then does nothing.
        if (item == nullptr) {
            return;
        }
        // The object parent makes the content delete the marker with itself; the item parent below
        // makes it show and move with the content.
        item->setParent(Content());
        item->setParentItem(Content());
        item->setObjectName(QString::fromLatin1(m.name));
        item->setProperty("color", QColor::fromString(QString::fromLatin1(m.colour)));
        item->setSize(QSizeF(m.size, m.size));
        item->setZ(1000);
        _markers << item;
    }
}

void PinchZoomObject::PlaceMarkers(QPointF a, QPointF b, QPointF centre)
{
    if (!_visualizeTouches || _markers.size() < 4 || Content() == nullptr) {
        return;
    }
    const QPointF points[] = {a, b, centre};
    const double s = Content()->scale() > 0 ? Content()->scale() : 1;
    for (int i = 0; i < 3; ++i) {
        QQuickItem* m = _markers.at(i);
        if (m == nullptr) {
            continue;
        }
        // Drawn at their true size whatever the zoom.
        m->setScale(1 / s);
        // Markers are children of the content, so a point of this view has to be mapped into it.
        // Half the size is taken off to centre the marker, and scaling about its middle keeps it
        // there.
        const QPointF local = Content()->mapFromItem(this, points[i]);
        m->setPosition(local - QPointF(m->width() / 2, m->height() / 2));
        m->setVisible(true);
    }
    if (_markers.at(3)) {
        _markers.at(3)->setVisible(true);
    }
}

void PinchZoomObject::SetScaleMax(double v)
{
    _scaleMax = v;
    ClampScale();
}

void PinchZoomObject::SetScaleMin(double v)
{
    _scaleMin = v;
    ClampScale();
}

// Brings the present zoom inside changed limits at once, and reports a change just when the scale
// really differs.
void PinchZoomObject::ClampScale()
{
    if (Content() == nullptr) {
        return;
    }
    const double s = Content()->scale();
    const double clamped = s > _scaleMax ? _scaleMax : (s < _scaleMin ? _scaleMin : s);
    if (clamped != s && std::isfinite(clamped)) {
        Content()->setScale(clamped);
        emit zoomChanged();
    }
}

void PinchZoomObject::ResetPosition()
{
    // Without a content the first child is adopted, so that there is something to centre.
    if (Content() == nullptr && !childItems().isEmpty()) {
        SetContent(childItems().first());
    }
    SetNormalizedPosition(QPointF(0.5, 0.5));
}

void PinchZoomObject::ResetScale()
{
    if (Content() != nullptr) {
        Content()->setScale(_scaleInit);
        emit zoomChanged();
        SetContentAnchoredPosition(ContentAnchoredPosition() + CalculateOffset({}));
    }
}

// With the top left at (-100, 0), scale 1, factor 2 and view point (100, 50), the content point is
// (200, 50), so the top left moves to (-300, -50), stored as (-300, 50). This holds for a content
// that scales about its top left corner.
void PinchZoomObject::ZoomAbout(QPointF viewPoint, double factor)
{
    QQuickItem* target = Content();
    if (target == nullptr || !std::isfinite(factor) || factor <= 0) {
        return;
    }
    const double old = target->scale();
    double next = old * factor;
    // The position below is worked out from the limited scale and not from the factor: at scale 2
    // with a maximum of 3, a factor of 2 zooms by 1.5.
    next = next > _scaleMax ? _scaleMax : (next < _scaleMin ? _scaleMin : next);
    // The old scale is a divisor below, so 0 must not get past here.
    if (!std::isfinite(next) || old <= 0) {
        return;
    }
    // The content point under `viewPoint` stays under it: the position follows the scale.
    const QPointF topLeft = target->position();
    const QPointF local = (viewPoint - topLeft) / old;
    target->setScale(next);
    const QPointF moved = viewPoint - local * next;
    SetContentAnchoredPosition(QPointF(moved.x(), -moved.y()));
    if (!OwnDragging()) {
        SetContentAnchoredPosition(ContentAnchoredPosition() + CalculateOffset({}));
    }
    emit zoomChanged();
    _zoomed.Raise();
}

// Takes the starting distance and centre without changing the zoom; the first PinchStep measures
// against them.
void PinchZoomObject::BeginPinch(QPointF a, QPointF b)
{
    _multiTouchDown = true;
    PlaceMarkers(a, b, (a + b) / 2);
    _lastCentre = _zoomMode == PinchZoomMode::ScreenCenter ? QPointF(width() / 2, height() / 2) : (a + b) / 2;
    _lastDistance = std::hypot(b.x() - a.x(), b.y() - a.y());
}

void PinchZoomObject::PinchStep(QPointF a, QPointF b)
{
    const QPointF centre = _zoomMode == PinchZoomMode::ScreenCenter ? QPointF(width() / 2, height() / 2) : (a + b) / 2;
    const double distance = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Measured from the previous step, so fingers going from 100 to 120 apart zoom by 1.2. After
    // the limit is reached, closing them again shrinks the content at once. A former distance of 0
    // leaves the zoom alone, and a present one of 0 gives a factor that ZoomAbout refuses.
    const double factor = _lastDistance > 0 ? distance / _lastDistance : 1;
    ZoomAbout(centre, factor);
    // The fingers' common movement pans.
    const QPointF pan = ((a + b) / 2) - _lastCentre;
    if (_zoomMode == PinchZoomMode::PinchCenter && !pan.isNull()) {
        const QPointF p = ContentAnchoredPosition();
        SetContentAnchoredPosition(QPointF(p.x() + pan.x(), p.y() - pan.y()));
        SetContentAnchoredPosition(ContentAnchoredPosition() + CalculateOffset({}));
    }
    _lastDistance = distance;
    _lastCentre = _zoomMode == PinchZoomMode::PinchCenter ? centre : (a + b) / 2;
    PlaceMarkers(a, b, centre);
}

void PinchZoomObject::touchEvent(QTouchEvent* event)
{
    if (!IsInteractive() || !isEnabled()) {
        event->ignore();
        return;
    }
    const QList<QEventPoint>& points = event->points();
    QList<QPointF> down;
    for (const QEventPoint& p : points) {
        // A lifted finger is still listed in the event that reports its release, so it is left out
        // of the count.
        if (p.state() != QEventPoint::Released) {
            down << mapFromScene(p.scenePosition());
        }
    }
    const bool cancelled = event->type() == QEvent::TouchCancel;
    // Once the drag has gone to the parent, a second finger does not start a pinch.
    if (!cancelled && down.size() >= 2 && !_sendEventsToParent) {
        if (!_multiTouchDown) {
            // Also ends a running glide, which would otherwise go on moving the content under the
            // fingers.
            StopMovement();
            // The single-finger drag ends where it is: the pinch takes over.
            Cancel();
            BeginPinch(down.at(0), down.at(1));
        } else {
            PinchStep(down.at(0), down.at(1));
        }
        event->accept();
        return;
    }
    if (_multiTouchDown && (down.size() < 2 || cancelled)) {
        _multiTouchDown = false;  // one finger lifted: the other pans on from a fresh press
        if (down.size() == 1 && !cancelled) {
            Press(mapToScene(down.first()), event->modifiers());
        }
        event->accept();
        return;
    }
    if (points.isEmpty()) {
        return;
    }
    // Without a pinch just the first point is followed, as a single pointer.
    const QEventPoint& first = points.first();
    if (cancelled) {
        Cancel();  // a cancelled touch counts as lifted
    } else if (first.state() == QEventPoint::Pressed) {
        Press(first.scenePosition(), event->modifiers());
        _pointerDown.Raise();
    } else if (first.state() == QEventPoint::Updated) {
        Move(first.scenePosition());
    } else if (first.state() == QEventPoint::Released) {
        Release(first.scenePosition());
        _sendEventsToParent = false;
    }
    event->accept();
}

void PinchZoomObject::OnInitializePotentialDrag(PointerData& /*data*/)
{
    StopMovement();
    // A new press starts undecided; OnBeginDrag chooses the route.
    _sendEventsToParent = false;
}

bool PinchZoomObject::DecideHandOff(const PointerData& data)
{
    if (!_parentScrollRect || _multiTouchDown) {
        return false;
    }
    const InBoundsInfo in = InBoundsInfo::GetInBoundsInfo(_bordersRectTransform, Content());
    const double dx = data.delta.x();
    const double dy = data.delta.y();  // screen space: up is positive
    // The parent must scroll along the drag's main axis. A content wider than its frame with its
    // left edge in view gives up a drag to the right and keeps one to the left; one that fits on
    // both sides gives up either. A drag with equal parts stays here.
    if (_parentScrollRect->Horizontal() && std::abs(dx) > std::abs(dy)) {
        if ((in.LeftIsInBounds && (in.RightIsInBounds || dx > 0)) || (in.RightIsInBounds && dx < 0)) {
            return true;
        }
    }
    if (_parentScrollRect->Vertical() && std::abs(dx) < std::abs(dy)) {
        // Dragging up shows what lies below: the target's bottom edge must be on the frame.
        if ((in.TopIsInBounds && (in.BottomIsInBounds || dy < 0)) || (in.BottomIsInBounds && dy > 0)) {
            return true;
        }
    }
    return false;
}

void PinchZoomObject::OnBeginDrag(PointerData& data)
{
    // Decided once for the whole drag: reaching an edge later does not move it to the parent.
    _sendEventsToParent = DecideHandOff(data);
    if (_sendEventsToParent) {
        _parentScrollRect->OnBeginDrag(data);
    } else {
        BeginOwnDrag(data);
    }
    _dragBegan.Raise();
}

void PinchZoomObject::OnDrag(PointerData& data)
{
    if (_sendEventsToParent && _parentScrollRect) {
        _parentScrollRect->OnDrag(data);
    } else if (!_multiTouchDown) {
        DragOwn(data);
    }
    // Raised whichever view took the drag.
    _drag.Raise();
}

void PinchZoomObject::OnEndDrag(PointerData& data)
{
    if (_sendEventsToParent && _parentScrollRect) {
        _parentScrollRect->OnEndDrag(data);
        _sendEventsToParent = false;
    } else {
        EndOwnDrag(data);
    }
    _dragEnded.Raise();
}

void PinchZoomObject::OnScroll(PointerData& data)
{
    if (data.modifiers.testFlag(Qt::ControlModifier)) {
        // Ctrl and the wheel zoom where there are no two fingers: one notch, an eighth.
        const double notches = data.scrollDelta.y() / 48.0;
        ZoomAbout(mapFromScene(SceneFromScreen(data.position)), std::pow(1.125, notches));
        return;
    }
    ScrollView::OnScroll(data);
}

void PinchZoomObject::StopMovement()
{
    // Cleared in the override, so that each stop asked for through this object ends the glide too.
    _gliding = false;
    ScrollView::StopMovement();
}

void PinchZoomObject::MoveContentPointToViewportCenter(QPointF localPoint, double time)
{
    QQuickItem* target = Content();
    if (target == nullptr || !std::isfinite(localPoint.x()) || !std::isfinite(localPoint.y())) {
        return;
    }
    if (time < 0) {
        time = _defaultGlideTime;
    }
    // Has to come before the glide is set up, because it clears _gliding; it is also meant to
    // leave no velocity, which LateStep would take as a reason to give the glide up.
    StopMovement();
    const double s = target->scale();
    // In a view of 300 × 200 at scale 2, the point (200, 100) needs the top left at (150 - 400,
    // 100 - 200) = (-250, -100), stored as (-250, 100).
    const QPointF topLeft = QPointF(width() / 2, height() / 2) - localPoint * s;
    _glideFrom = ContentAnchoredPosition();
    _glideTo = QPointF(topLeft.x(), -topLeft.y());
    _glideTime = time;
    _glideLeft = time;
    _gliding = true;
    WakeUp();
}

void PinchZoomObject::LateStep()
{
    if (_gliding) {
        // Any velocity means that other movement has taken over, so the glide gives way.
        if (!Velocity().isNull()) {
            _gliding = false;
        } else {
            _glideLeft = std::max(0.0, _glideLeft - FrameLoop::Instance().DeltaTime());
            // With a time of 0.4 and 0.3 left, t is 0.25 and the easing gives 0.125 of the way. A
            // time of 0 counts as finished, so the content arrives in a single step.
            const double t = _glideTime > 0 ? (_glideTime - _glideLeft) / _glideTime : 1;
            const double f = std::clamp(QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t), 0.0, 1.0);
            SetContentAnchoredPosition(_glideFrom + (_glideTo - _glideFrom) * f);
            // A glide that is already at its goal ends without waiting for its time.
            if (_glideLeft <= 0 || ContentAnchoredPosition() == _glideTo) {
                _gliding = false;
            }
        }
    }
    ScrollView::LateStep();
}

}  // namespace folivo
