/*
 * Moves one content item behind a clipped viewport by drag, wheel, keys, focus or code, with glide
 * and elastic ends. The shared state is _position: its y grows as the content moves up, its x
 * falls as the content moves left, and SetContentAnchoredPosition changes it and places the item.
 * CalculateOffset tells how far a position lies out of range, which the other methods use to
 * clamp, stretch or spring back. WakeUp hooks the view into the frame loop; Frame steps it through
 * LateStep and unhooks it at rest. A drag may be handed to an enclosing ScrollView.
 */
#include "platform/widgets/ScrollView.h"

#include "platform/scene/FrameLoop.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace folivo {

namespace {

// A critically damped spring towards `target`: the elastic ends pull back this way.
double SmoothDamp(double current, double target, double& velocity, double smoothTime, double dt)
{
    smoothTime = std::max(0.0001, smoothTime);
    const double omega = 2.0 / smoothTime;
    const double x = omega * dt;
    // Approximates e to the power of -x. With smoothTime 0.1 and dt 0.02, x is 0.4 and the factor
    // about 0.67; from 100 towards 0 at no speed, the step ends near 93.8 with a velocity near
    // -536.
    const double exp = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
    const double change = current - target;
    const double temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    double output = target + (change + temp) * exp;
    // True once the step passes the target, or if it started on it: the value snaps there and
    // stops, so a long frame cannot make the spring swing over.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// How far the content follows a pull past its end: less and less, never more than the viewport.
double RubberDelta(double overStretching, double viewSize)
{
    if (viewSize <= 0) {
        return 0;
    }
    // The sign follows overStretching and the size nears viewSize without reaching it. A pull of
    // 100 in a view of 400 gives about 48.
    return (1 - 1 / (std::abs(overStretching) * 0.55 / viewSize + 1)) * viewSize * (overStretching < 0 ? -1 : 1);
}

double Axis(const QPointF& p, int axis)
{
    return axis == 0 ? p.x() : p.y();
}

void SetAxis(QPointF& p, int axis, double value)
{
    if (axis == 0) {
        p.setX(value);
    } else {
        p.setY(value);
    }
}

bool Finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

}  // namespace

ScrollView::ScrollView(QQuickItem* parent) : PointerArea(parent)
{
    setClip(true);
}

ScrollView::~ScrollView()
{
    // The base item's destructor still moves and resizes the content: no slot of ours may run by then.
    if (_content) {
        disconnect(_content, nullptr, this, nullptr);
    }
    disconnect(_focusConnection);
    if (_hook != 0) {
        FrameLoop::Instance().RemoveFrameHook(_hook);
    }
}

void ScrollView::SetContent(QQuickItem* content)
{
    if (_content == content) {
        return;
    }
    if (_content) {
        disconnect(_content, nullptr, this, nullptr);
    }
    _content = content;
    if (content != nullptr) {
        // Scaling about the top left corner keeps that corner where ApplyPosition puts it, which
        // the range worked out from ContentSize relies on.
        content->setTransformOrigin(QQuickItem::TopLeft);
        connect(content, &QQuickItem::widthChanged, this, &ScrollView::ContentResized);
        connect(content, &QQuickItem::heightChanged, this, &ScrollView::ContentResized);
        connect(content, &QQuickItem::scaleChanged, this, &ScrollView::ContentResized);
        ApplyPosition();
    }
    emit contentChanged();
}

void ScrollView::SetHorizontal(bool on)
{
    if (_horizontal != on) {
        _horizontal = on;
        emit axesChanged();
    }
}

void ScrollView::SetVertical(bool on)
{
    if (_vertical != on) {
        _vertical = on;
        emit axesChanged();
    }
}

void ScrollView::SetMovementType(MovementType type)
{
    if (_movementType != type) {
        _movementType = type;
        emit movementTypeChanged();
    }
}

void ScrollView::SetInertia(bool on)
{
    if (_inertia != on) {
        _inertia = on;
        emit settingsChanged();
    }
}

QSizeF ScrollView::ContentSize() const
{
    if (!_content) {
        return {};
    }
    return {_content->width() * _content->scale(), _content->height() * _content->scale()};
}

// Gives the correction that brings _position + delta back into range, zero on an axis that is in
// range or switched off. x runs from viewport minus content up to 0, y from 0 to content minus
// viewport: with content 1000 high in a view of 400, y 650 gives -50. Content smaller than the
// view has 0 as its one valid place.
QPointF ScrollView::CalculateOffset(QPointF delta) const
{
    QPointF offset;
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const QSizeF c = ContentSize();
    const QSizeF v = ViewportSize();
    const QPointF p = _position + delta;
    if (_horizontal) {
        const double minX = std::min(0.0, v.width() - c.width());
        if (p.x() > 0) {
            offset.setX(-p.x());
        } else if (p.x() < minX) {
            offset.setX(minX - p.x());
        }
    }
    if (_vertical) {
        const double maxY = std::max(0.0, c.height() - v.height());
        if (p.y() < 0) {
            offset.setY(-p.y());
        } else if (p.y() > maxY) {
            offset.setY(maxY - p.y());
        }
    }
    return offset;
}

bool ScrollView::AtYEnd() const
{
    return _position.y() >= std::max(0.0, ContentSize().height() - height()) - 0.5;
}

void ScrollView::SetContentAnchoredPosition(QPointF position)
{
    // A NaN would fail the range comparisons in CalculateOffset, so no later step could bring it
    // back.
    if (!Finite(position)) {
        return;
    }
    if (!_horizontal) {
        position.setX(_position.x());
    }
    if (!_vertical) {
        position.setY(_position.y());
    }
    // Exact, not QPointF's fuzzy equality: a glide must be able to land exactly on its end.
    if (position.x() == _position.x() && position.y() == _position.y()) {
        return;
    }
    _position = position;
    ApplyPosition();
    emit positionChanged();
    ValueChanged.Raise(NormalizedPosition());
    if (!CalculateOffset({}).isNull()) {
        WakeUp();
    }
}

void ScrollView::SetVelocity(QPointF velocity)
{
    if (!Finite(velocity)) {
        velocity = {};
    }
    if (_velocity == velocity) {
        return;
    }
    _velocity = velocity;
    emit velocityChanged();
    if (!velocity.isNull()) {
        WakeUp();
    }
}

// Maps the range to 0..1 per axis, with x 0 at the left and y 1 at the top. Content 1000 high in a
// view of 400 at y 150 gives 1 - 150 / 600 = 0.75. An axis with nothing to scroll answers its
// start, which also avoids a division by zero.
QPointF ScrollView::NormalizedPosition() const
{
    const QSizeF c = ContentSize();
    const QSizeF v = ViewportSize();
    const double rangeX = c.width() - v.width();
    const double rangeY = c.height() - v.height();
    const double x = rangeX > 0 ? -_position.x() / rangeX : 0;
    const double y = rangeY > 0 ? 1 - _position.y() / rangeY : 1;
    return {x, y};
}

void ScrollView::SetNormalizedPosition(QPointF normalized)
{
    if (!Finite(normalized)) {
        return;
    }
    const QSizeF c = ContentSize();
    const QSizeF v = ViewportSize();
    const double rangeX = std::max(0.0, c.width() - v.width());
    const double rangeY = std::max(0.0, c.height() - v.height());
    SetContentAnchoredPosition({-normalized.x() * rangeX, (1 - normalized.y()) * rangeY});
}

void ScrollView::StopMovement()
{
    SetVelocity({});
}

void ScrollView::EnsureVisible(QQuickItem* item, double margin)
{
    if (item == nullptr || !_content || !_content->isAncestorOf(item)) {
        return;
    }
    const QRectF r = item->mapRectToItem(this, item->boundingRect());
    QPointF p = _position;
    if (_vertical) {
        // An item too big for the view is lined up by its top edge. Otherwise it moves just
        // enough: in a view of 400 with margin 8, a bottom at 430 adds 430 - 392 = 38.
        if (r.height() + 2 * margin > height() || r.top() < margin) {
            p.ry() -= margin - r.top();
        } else if (r.bottom() > height() - margin) {
            p.ry() += r.bottom() - (height() - margin);
        }
    }
    if (_horizontal) {
        if (r.width() + 2 * margin > width() || r.left() < margin) {
            p.rx() += margin - r.left();
        } else if (r.right() > width() - margin) {
            p.rx() -= r.right() - (width() - margin);
        }
    }
    StopMovement();
    const MovementType kept = _movementType;
    SetContentAnchoredPosition(p);
    // The margin can ask for a place past an end: an item at the very top of the content would
    // want y -8, and goes back to 0.
    if (kept != MovementType::Unrestricted) {
        SetContentAnchoredPosition(_position + CalculateOffset({}));
    }
}

// Flips y so that an upward pointer move makes it grow, as _position does; a drag can then add the
// difference directly.
QPointF ScrollView::LocalPoint(QPointF screen) const
{
    const QPointF local = mapFromScene(SceneFromScreen(screen));
    return {local.x(), -local.y()};
}

void ScrollView::OnInitializePotentialDrag(PointerData& /*data*/)
{
    StopMovement();
}

void ScrollView::OnBeginDrag(PointerData& data)
{
    _handedOffTo = nullptr;
    if (_handOffToParent) {
        const double dx = std::abs(data.delta.x());
        const double dy = std::abs(data.delta.y());
        // The drag runs mainly along an axis this view does not scroll. In a vertical list a delta
        // of (12, 3) goes to the nearest ScrollView above, which may pass it on in turn; with
        // equal parts, or no such ancestor, the drag stays here.
        const bool across = (!_horizontal && dx > dy) || (!_vertical && dx < dy);
        if (across) {
            if (auto* parent = NearestAncestor<ScrollView>()) {
                _handedOffTo = parent;
                parent->OnBeginDrag(data);
                return;
            }
        }
    }
    BeginOwnDrag(data);
}

void ScrollView::OnDrag(PointerData& data)
{
    if (_handedOffTo) {
        _handedOffTo->OnDrag(data);
        return;
    }
    DragOwn(data);
}

void ScrollView::OnEndDrag(PointerData& data)
{
    if (_handedOffTo) {
        // Copied first, since clearing the member loses the target.
        QPointer<ScrollView> to = _handedOffTo;
        _handedOffTo = nullptr;
        to->OnEndDrag(data);
        return;
    }
    EndOwnDrag(data);
}

void ScrollView::BeginOwnDrag(const PointerData& data)
{
    // Taking off delta gives the point before this move, so the content does not lag behind by it.
    _startCursor = LocalPoint(data.position - data.delta);
    _contentStart = _position;
    _ownDragging = true;
    WakeUp();
    emit dragStarted();
}

void ScrollView::DragOwn(const PointerData& data)
{
    if (!_ownDragging) {
        return;
    }
    const QPointF local = LocalPoint(data.position);
    if (!Finite(local)) {
        return;
    }
    // Counted from the start of the drag, not from the last position, so the damping of a
    // stretched pull does not add up from move to move.
    QPointF position = _contentStart + (local - _startCursor);
    const QPointF offset = CalculateOffset(position - _position);
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const QSizeF v = ViewportSize();
        // The position now sits on its end and the offset points back inside, so subtracting its
        // damped size stretches it out again. A pull to y -100 in a view of 400 ends near -48.
        if (offset.x() != 0) {
            position.rx() -= RubberDelta(offset.x(), v.width());
        }
        if (offset.y() != 0) {
            position.ry() -= RubberDelta(offset.y(), v.height());
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::EndOwnDrag(const PointerData& /*data*/)
{
    if (!_ownDragging) {
        return;
    }
    _ownDragging = false;
    WakeUp();
    emit dragEnded();
}

void ScrollView::OnScroll(PointerData& data)
{
    QPointF d = data.scrollDelta * _scrollSensitivity;
    // A view with one axis takes the larger of the two wheel deltas, so a sideways wheel scrolls a
    // vertical list: (30, 5) becomes (0, 30).
    if (_vertical && !_horizontal) {
        if (std::abs(d.x()) > std::abs(d.y())) {
            d.setY(d.x());
        }
        d.setX(0);
    } else if (_horizontal && !_vertical) {
        if (std::abs(d.y()) > std::abs(d.x())) {
            d.setX(d.y());
        }
        d.setY(0);
    }
    StopMovement();
    const QPointF before = _position;
    QPointF position = _position + QPointF(d.x(), -d.y());
    if (_movementType != MovementType::Unrestricted) {
        // A wheel never pulls past the ends: there is no finger to let go.
        const QPointF saved = _position;
        position += CalculateOffset(position - saved);
    }
    SetContentAnchoredPosition(position);
    // Nothing moved, at an end or with content that fits, so the enclosing view gets the event,
    // with the deltas as they were before this view's scaling.
    if (_position == before && _handOffToParent) {
        if (auto* parent = NearestAncestor<ScrollView>()) {
            parent->OnScroll(data);
        }
    }
}

void ScrollView::keyPressEvent(QKeyEvent* event)
{
    if (!_keyboardScrolling || !IsInteractive()) {
        event->ignore();
        return;
    }
    const double row = 48;
    // Seven eighths of the view keeps some of the old content in sight: a height of 400 gives 350.
    // A very low view still moves by a row.
    const double page = std::max(row, height() * 0.875);
    const double maxY = std::max(0.0, ContentSize().height() - height());
    QPointF p = _position;
    switch (event->key()) {
        case Qt::Key_Down:
            p.ry() += row;
            break;
        case Qt::Key_Up:
            p.ry() -= row;
            break;
        case Qt::Key_PageDown:
            p.ry() += page;
            break;
        case Qt::Key_PageUp:
            p.ry() -= page;
            break;
        case Qt::Key_Home:
            p.setY(0);
            break;
        case Qt::Key_End:
            p.setY(maxY);
            break;
        case Qt::Key_Right:
            p.rx() -= row;
            break;
        case Qt::Key_Left:
            p.rx() += row;
            break;
        default:
            event->ignore();
            return;
    }
    StopMovement();
    const QPointF before = _position;
    p += CalculateOffset(p - _position);
    SetContentAnchoredPosition(p);
    if (_position == before) {
        event->ignore();  // at the end: let the view around have it
        return;
    }
    event->accept();
}

void ScrollView::ApplyPosition()
{
    if (_content) {
        _content->setPosition(QPointF(_position.x(), -_position.y()));
    }
}

void ScrollView::WakeUp()
{
    // A hook of 0 stands for none; the check keeps calls during movement from adding a second one.
    if (_hook == 0) {
        _hook = FrameLoop::Instance().AddFrameHook(this, [this] { Frame(); }, true);
    }
    SetMoving(true);
}

void ScrollView::Frame()
{
    if (!_started) {
        _started = true;
        OnStart();
    }
    LateStep();
    // All four must hold before the hook goes; a later WakeUp adds it again.
    const bool rest = !_ownDragging && _velocity.isNull() && CalculateOffset({}).isNull() && !WantsFrames();
    if (rest && _hook != 0) {
        FrameLoop::Instance().RemoveFrameHook(_hook);
        _hook = 0;
        SetMoving(false);
    }
}

void ScrollView::LateStep()
{
    const double dt = FrameLoop::Instance().UnscaledDeltaTime();
    // The drag speed below divides by dt, so a frame without elapsed time is skipped.
    if (dt <= 0 || !_content) {
        return;
    }
    const QPointF offset = CalculateOffset({});
    if (!_ownDragging && (!offset.isNull() || !_velocity.isNull())) {
        QPointF position = _position;
        QPointF velocity = _velocity;
        for (int axis = 0; axis < 2; ++axis) {
            double speed = Axis(velocity, axis);
            // Each axis is handled by itself: past an elastic end it springs back even with
            // inertia off, otherwise it glides or stops.
            if (_movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                const double p = Axis(position, axis);
                SetAxis(position, axis, SmoothDamp(p, p + Axis(offset, axis), speed, _elasticity, dt));
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
            } else if (_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate.
                // At a rate of 0.135, a speed of 1000 is about 819 after 0.1 s. Decay alone would
                // take very long to reach zero, so speeds below 1 are cut to it.
                speed *= std::pow(_decelerationRate, dt);
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
                SetAxis(position, axis, Axis(position, axis) + speed * dt);
            } else {
                speed = 0;
            }
            SetAxis(velocity, axis, speed);
        }
        if (_movementType == MovementType::Clamped) {
            position += CalculateOffset(position - _position);
        }
        _velocity = velocity;
        emit velocityChanged();
        SetContentAnchoredPosition(position);
        // An elastic return that has arrived within a hair rests exactly on the end.
        const QPointF rest = CalculateOffset({});
        if (_velocity.isNull() && std::abs(rest.x()) < 0.01 && std::abs(rest.y()) < 0.01) {
            SetContentAnchoredPosition(_position + rest);
        }
    }
    // Gathers the speed for the glide after release, smoothed over frames. With dt 0.02, t is 0.2:
    // 10 units moved means 500 per second, and a velocity of 0 rises to 100.
    if (_ownDragging && _inertia) {
        const QPointF fresh = (_position - _prevPosition) / dt;
        const double t = std::min(1.0, dt * 10);
        SetVelocity(_velocity + (fresh - _velocity) * t);
    }
    _prevPosition = _position;
}

void ScrollView::SetMoving(bool moving)
{
    if (_moving != moving) {
        _moving = moving;
        emit movingChanged();
    }
}

void ScrollView::ContentResized()
{
    // New sizes can leave the position out of range, and it is then corrected at once, without a
    // spring: content shrinking from 1000 to 700 in a view of 400 takes y from 600 to 300. A drag
    // in progress is left alone.
    if (!_ownDragging && _movementType != MovementType::Unrestricted) {
        SetContentAnchoredPosition(_position + CalculateOffset({}));
    }
}

void ScrollView::componentComplete()
{
    PointerArea::componentComplete();
    if (!_content && !childItems().isEmpty()) {
        SetContent(childItems().first());
    }
    ApplyPosition();
    _prevPosition = _position;
    WakeUp();  // the first frame runs the start step
}

void ScrollView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    PointerArea::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        ContentResized();
    }
}

void ScrollView::FollowFocus()
{
    QQuickWindow* w = window();
    // Focus gained while a mouse button is down does not scroll, or the pressed item could slide
    // from under the pointer.
    if (w == nullptr || QGuiApplication::mouseButtons() != Qt::NoButton) {
        return;
    }
    QQuickItem* focused = w->activeFocusItem();
    if (focused != nullptr && _content && _content->isAncestorOf(focused)) {
        // Keyboard users see what they move to.
        EnsureVisible(focused, 8);
    }
}

void ScrollView::itemChange(ItemChange change, const ItemChangeData& value)
{
    PointerArea::itemChange(change, value);
    if (change == ItemSceneChange) {
        // Focus changes in the former window must no longer reach this view; a null window means
        // it has left the scene.
        disconnect(_focusConnection);
        if (value.window != nullptr) {
            _focusConnection =
                connect(value.window, &QQuickWindow::activeFocusItemChanged, this, &ScrollView::FollowFocus);
        }
    } else if (change == ItemVisibleHasChanged && !isVisible()) {
        StopMovement();
    }
}

}  // namespace folivo
