/*
 * Turns drags, taps and keys into a value on an optionally stepped range. Pointer and keys alike
 * end in SetValue, which clamps and snaps before it stores and stays silent if nothing changed.
 * Who owns a drag is settled once, as it begins: either the slider follows it, or each later drag
 * event is passed on to the scroll view around it. A flag set by the drag keeps the release from
 * counting as a tap.
 */
#include "platform/widgets/SliderControl.h"

#include "platform/widgets/ScrollView.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace folivo {

SliderControl::SliderControl(QQuickItem* parent) : PointerArea(parent)
{
    setActiveFocusOnTab(true);
    SetDragThreshold(4);
}

double SliderControl::Clamp(double value) const
{
    // NaN or an infinity yields the current value, so SetValue then does nothing.
    if (!std::isfinite(value)) {
        return _value;
    }
    // The range may run backwards, while std::clamp requires its low bound not to exceed the high
    // one.
    const double lo = std::min(_from, _to);
    const double hi = std::max(_from, _to);
    value = std::clamp(value, lo, hi);
    if (_stepSize > 0) {
        value = _from + std::round((value - _from) / _stepSize) * _stepSize;
        // Steps count from _from, and rounding can overshoot: from 0 to 10 in steps of 4, 10
        // becomes 3 steps, 12, and is brought back to 10.
        value = std::clamp(value, lo, hi);
    }
    return value;
}

void SliderControl::SetValue(double value)
{
    // Snapping comes before the comparison, so a request that lands on the current step emits
    // nothing.
    value = Clamp(value);
    if (value == _value) {
        return;
    }
    _value = value;
    emit valueChanged();
}

void SliderControl::SetFrom(double from)
{
    if (std::isfinite(from) && from != _from) {
        _from = from;
        emit rangeChanged();
        SetValue(_value);
    }
}

void SliderControl::SetTo(double to)
{
    if (std::isfinite(to) && to != _to) {
        _to = to;
        emit rangeChanged();
        SetValue(_value);
    }
}

double SliderControl::Position() const
{
    const double range = _to - _from;
    // An empty range reads as 0 instead of dividing by zero.
    return range != 0 ? (_value - _from) / range : 0;
}

void SliderControl::increase()
{
    // Without a step size, one press moves a twentieth of the range: 0.05 from 0 to 1.
    const double step = _stepSize > 0 ? _stepSize : (_to - _from) / 20;
    SetValue(_value + step);
    emit moved();
}

void SliderControl::decrease()
{
    const double step = _stepSize > 0 ? _stepSize : (_to - _from) / 20;
    SetValue(_value - step);
    emit moved();
}

void SliderControl::SetFromScreen(QPointF screen)
{
    const QPointF local = mapFromScene(SceneFromScreen(screen));
    const double track = width() - 2 * _inset;
    if (track <= 0) {
        return;
    }
    // The inset is left out at both ends: with width 224 and inset 12 the track is 200, so x 62
    // gives 0.25. Points beyond the track give its ends.
    const double t = std::clamp((local.x() - _inset) / track, 0.0, 1.0);
    const double before = _value;
    SetValue(_from + t * (_to - _from));
    if (_value != before) {
        emit moved();
    }
}

void SliderControl::OnBeginDrag(PointerData& data)
{
    _routedTo = nullptr;
    // A tie counts as sideways, and with no scroll view around it the slider takes a vertical drag
    // too.
    if (std::abs(data.delta.y()) > std::abs(data.delta.x())) {
        if (auto* view = NearestAncestor<ScrollView>()) {
            _routedTo = view;
            view->OnBeginDrag(data);
            return;
        }
    }
    _dragged = true;
    SetFromScreen(data.position);
}

void SliderControl::OnDrag(PointerData& data)
{
    if (_routedTo != nullptr) {
        _routedTo->OnDrag(data);
        return;
    }
    SetFromScreen(data.position);
}

void SliderControl::OnEndDrag(PointerData& data)
{
    if (_routedTo != nullptr) {
        ScrollView* view = _routedTo;
        _routedTo = nullptr;
        view->OnEndDrag(data);
        _dragged = true;  // not a tap
    }
}

void SliderControl::OnPointerUp(PointerData& data)
{
    // A press without a drag sets the value where the pointer is released.
    if (!_dragged) {
        SetFromScreen(data.position);
    }
    _dragged = false;
}

void SliderControl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            increase();
            break;
        case Qt::Key_Left:
        case Qt::Key_Down:
            decrease();
            break;
        case Qt::Key_Home:
            SetValue(_from);
            emit moved();
            break;
        case Qt::Key_End:
            SetValue(_to);
            emit moved();
            break;
        default:
            // Ignored keys go on to the parent item, so other keys still work there.
            event->ignore();
            return;
    }
    event->accept();
}

void SliderControl::focusInEvent(QFocusEvent* event)
{
    PointerArea::focusInEvent(event);
    // Focus from a mouse click does not show; focus from Tab or from code does.
    _focusVisible = event->reason() != Qt::MouseFocusReason;
    emit focusVisibleChanged();
}

void SliderControl::focusOutEvent(QFocusEvent* event)
{
    PointerArea::focusOutEvent(event);
    _focusVisible = false;
    emit focusVisibleChanged();
}

}  // namespace folivo
