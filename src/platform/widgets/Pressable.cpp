/*
 * Turns mouse, hover, key and focus events into a few flags and, from those, one visual state.
 * Press and hover handlers go through SetPressed and SetHovered, which signal a change and call
 * RefreshState; it picks the state by priority and hands it to OnStateTransition. A mouse release
 * and a key release both clear the press first and then end in click(), which tests the enabled
 * and interactable flags itself.
 */
#include "platform/widgets/Pressable.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace folivo {

Pressable::Pressable(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
}

void Pressable::SetInteractable(bool interactable)
{
    if (_interactable == interactable) {
        return;
    }
    _interactable = interactable;
    if (!interactable) {
        SetPressed(false);
    }
    emit interactableChanged();
    RefreshState(true);
}

void Pressable::click()
{
    if (isEnabled() && _interactable) {
        // The subclass hook runs first, so what it changes is in place when clicked reaches its
        // listeners.
        OnClick();
        emit clicked();
    }
}

void Pressable::OnClick()
{
}

void Pressable::OnStateTransition(VisualState /*state*/, bool /*instant*/)
{
}

// Priority is disabled, pressed, then highlighted, which replaces only a Normal resting state: a
// toggle at rest in Selected stays Selected under the pointer but shows Pressed while held. With
// instant set, OnStateTransition runs even if the state is the same, so overrides must accept
// repeats.
void Pressable::RefreshState(bool instant)
{
    VisualState state = RestingState();
    if (!isEnabled() || !_interactable) {
        state = VisualState::Disabled;
    } else if (_pressed) {
        state = VisualState::Pressed;
    } else if ((_hovered || _focusVisible) && state == VisualState::Normal) {
        state = VisualState::Highlighted;
    }
    if (state == _visualState && !instant) {
        return;
    }
    const bool changed = state != _visualState;
    _visualState = state;
    OnStateTransition(state, instant || state == VisualState::Disabled);
    if (changed) {
        emit visualStateChanged();
    }
}

void Pressable::SetPressed(bool pressed)
{
    if (_pressed == pressed) {
        return;
    }
    _pressed = pressed;
    emit pressedChanged();
    RefreshState();
}

void Pressable::SetHovered(bool hovered)
{
    if (_hovered == hovered) {
        return;
    }
    _hovered = hovered;
    emit hoveredChanged();
    RefreshState();
}

void Pressable::mousePressEvent(QMouseEvent* event)
{
    if (!_interactable) {
        event->ignore();
        return;
    }
    SetPressed(true);
    event->accept();
}

void Pressable::mouseMoveEvent(QMouseEvent* event)
{
    // Leaving the item drops the press and coming back restores it.
    SetPressed(contains(event->position()));
    event->accept();
}

void Pressable::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before SetPressed clears it; afterwards no release could click.
    const bool wasPressed = _pressed;
    SetPressed(false);
    event->accept();
    if (wasPressed && contains(event->position())) {
        click();
    }
}

void Pressable::mouseUngrabEvent()
{
    // Someone else (a scroll view that saw a drag) took the press: it never clicks.
    SetPressed(false);
}

void Pressable::touchUngrabEvent()
{
    SetPressed(false);
}

void Pressable::hoverEnterEvent(QHoverEvent* event)
{
    SetHovered(true);
    event->ignore();
}

void Pressable::hoverLeaveEvent(QHoverEvent* event)
{
    SetHovered(false);
    event->ignore();
}

void Pressable::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) {
        // Auto-repeats and keys on a non-interactable control are still accepted below, so they do
        // nothing here and do not reach a parent.
        if (!event->isAutoRepeat() && _interactable) {
            _keyDown = true;
            SetPressed(true);
        }
        event->accept();
        return;
    }
    event->ignore();
}

void Pressable::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) &&
        !event->isAutoRepeat()) {
        if (_keyDown) {
            _keyDown = false;
            SetPressed(false);
            click();
        }
        event->accept();
        return;
    }
    event->ignore();
}

void Pressable::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    // The ring shows for keyboard focus only; a tap does not draw it.
    const bool visible = event->reason() != Qt::MouseFocusReason;
    if (visible != _focusVisible) {
        _focusVisible = visible;
        emit focusVisibleChanged();
        RefreshState();
    }
}

void Pressable::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    // With the key forgotten, a release that arrives after focus has come back does not click.
    _keyDown = false;
    SetPressed(false);
    if (_focusVisible) {
        _focusVisible = false;
        emit focusVisibleChanged();
        RefreshState();
    }
}

void Pressable::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemEnabledHasChanged) {
        if (!isEnabled()) {
            _keyDown = false;
            SetPressed(false);
        }
        RefreshState(true);
    } else if (change == ItemVisibleHasChanged && !isVisible()) {
        // A hidden item may get no release or leave event, so both flags are cleared here.
        SetPressed(false);
        SetHovered(false);
    }
}

void Pressable::componentComplete()
{
    QQuickItem::componentComplete();
    RefreshState(true);
}

}  // namespace folivo
