/*
 * Implements toggles with an optional group, and a two-position slider switch. A toggle and its
 * group call each other: either can start a change, and the toggle's own flag, set before it
 * reports to the group, is what ends the recursion. The slider switch stores no state of its own
 * but reads it from the thumb's x position, where 0 and below is left; taps and finished drags
 * both end in its two switch methods, which start the slide and raise the event.
 */
#include "ui/widgets/Toggles.h"

#include "platform/core/Log.h"
#include "platform/scene/RectPlacement.h"
#include "ui/widgets/Templates.h"

namespace folivo {

void MUToggle::OnCreate()
{
    // Passing false keeps the initial state quiet for event listeners; selectionChanged is still
    // emitted for bindings.
    _isSelected ? Select(false) : Deselect(false);
    if (!_toggleGroup) {
        _toggleGroup = GetComponentInParent<MUToggleGroup>();
    }
}

void MUToggle::Highlight(bool selected)
{
    switch (_highlightMode) {
        case HighlightMode::ChangeColor:
            if (_targetGraphic) {
                _targetGraphic->setProperty("color", selected ? _selectedColor : _idleColor);
            }
            break;
        case HighlightMode::ChangeTexture:
            if (_targetGraphic) {
                _targetGraphic->setProperty("source", selected ? _selectedSprite : _idleSprite);
            }
            break;
        case HighlightMode::ChangeObject:
            if (_idleObject) {
                _idleObject->setVisible(!selected);
            }
            if (_selectedObject) {
                _selectedObject->setVisible(selected);
            }
            break;
        // Unlike ChangeObject, this leaves the idle object alone, so it can stay visible beneath
        // the selected one.
        case HighlightMode::SelectedObjectOnOff:
            if (_selectedObject) {
                _selectedObject->setVisible(selected);
            }
            break;
        case HighlightMode::None:
            break;
    }
}

void MUToggle::Select(bool triggerChangedEvent)
{
    // Set before the group is told, because the group calls Select on a toggle that isn't selected
    // yet; with the flag set later, the two would call each other without end.
    _isSelected = true;
    Highlight(true);
    emit selectionChanged();
    if (_toggleGroup) {
        _toggleGroup->SetToggleSelectionState(this, triggerChangedEvent, true);
    }
    if (triggerChangedEvent) {
        _selectionStateChanged.Raise(true);
        _toggleChanged.Raise(this);
    }
}

void MUToggle::Deselect(bool triggerChangedEvent)
{
    _isSelected = false;
    Highlight(false);
    emit selectionChanged();
    if (_toggleGroup) {
        _toggleGroup->SetToggleSelectionState(this, triggerChangedEvent, false);
    }
    if (triggerChangedEvent) {
        _selectionStateChanged.Raise(false);
        _toggleChanged.Raise(this);
    }
}

void MUToggle::OnClick()
{
    if (_isSelected && _deselectAllowed) {
        Deselect(true);
    } else {
        Select(true);
    }
    // Raised after the change, so that a listener reads the new state.
    _toggleClicked.Raise(this);
}

void MUToggleGroup::SetToggleSelectionState(MUToggle* toggle, bool notifyListeners, bool setSelected)
{
    if (toggle == nullptr) {
        return;
    }
    MUToggle* toDeselect = nullptr;
    MUToggle* toSelect = nullptr;
    if (setSelected) {
        if (!_canSelectMultiple && !_selectedToggles.isEmpty()) {
            MUToggle* last = _selectedToggles.last();
            // Also the way out for the nested call: when the group itself starts the selection,
            // the toggle's Select comes back here with the toggle already last in the list.
            if (last == toggle) {
                return;
            }
            // Emptied before the old toggle is deselected, as its Deselect calls back into this
            // method. With A selected and B tapped, the list already holds just B when A reports
            // its deselection.
            _selectedToggles.clear();
            toDeselect = last;
        }
        if (!_selectedToggles.contains(toggle)) {
            _selectedToggles.append(toggle);
            // A toggle can be selected many times, and the unique connection keeps it to one
            // Forget call on destruction.
            connect(toggle, &QObject::destroyed, this, &MUToggleGroup::Forget, Qt::UniqueConnection);
        }
        toSelect = toggle;
    } else {
        _selectedToggles.removeAll(toggle);
        toDeselect = toggle;
    }
    if (toDeselect != nullptr) {
        if (toDeselect->IsSelected()) {
            toDeselect->Deselect(notifyListeners);
        }
        if (notifyListeners) {
            _toggleDeselected.Raise(toDeselect);
        }
    }
    if (toSelect != nullptr) {
        if (!toSelect->IsSelected()) {
            toSelect->Select(notifyListeners);
        }
        if (notifyListeners) {
            _toggleSelected.Raise(toSelect);
        }
    }
}

void MUToggleGroup::Forget(QObject* toggle)
{
    // When destroyed is emitted, the toggle part of the object is already gone, so the pointers
    // are compared and not dereferenced.
    _selectedToggles.removeIf([toggle](MUToggle* t) { return static_cast<QObject*>(t) == toggle; });
}

void MUToggleGroup::All(bool notify, bool select)
{
    if (!_togglesHolder) {
        return;
    }
    for (MUToggle* toggle : ComponentsBelow<MUToggle>(_togglesHolder)) {
        // With single selection, each selected toggle replaces the one before, so selecting all
        // ends with the last one in hierarchy order.
        SetToggleSelectionState(toggle, notify, select);
    }
}

MUToggle* MUToggleGroup::ByChildIndex(int childIndex) const
{
    if (!_togglesHolder) {
        Log::Error(QStringLiteral("Can not select Toggle by childIndex, because togglesHolder is not defined!"));
        return nullptr;
    }
    const QList<QQuickItem*> children = _togglesHolder->childItems();
    if (childIndex < 0 || childIndex >= children.size()) {
        Log::Error(QStringLiteral("Toggle with childIndex %1 not existing!").arg(childIndex));
        return nullptr;
    }
    // The index counts the holder's direct child items, with or without a toggle: after a title at
    // 0, the first toggle is at 1.
    return FindOn<MUToggle>(children.at(childIndex));
}

void MUToggleGroup::SelectToggleByChildIndex(int childIndex, bool notifyListeners)
{
    if (MUToggle* toggle = ByChildIndex(childIndex)) {
        SetToggleSelectionState(toggle, notifyListeners, true);
    }
}

void MUToggleGroup::DeselectToggleByChildIndex(int childIndex, bool notifyListeners)
{
    if (MUToggle* toggle = ByChildIndex(childIndex)) {
        SetToggleSelectionState(toggle, notifyListeners, false);
    }
}

QList<MUToggle*> MUToggleGroup::GetSelectedTogglesByChildIndexOrder() const
{
    QList<MUToggle*> list;
    if (Object() == nullptr) {
        return list;
    }
    // Walks the items below the group's own item instead of reading _selectedToggles, which is in
    // order of selection, not of hierarchy.
    for (MUToggle* toggle : ComponentsBelow<MUToggle>(Object())) {
        if (toggle->IsActive() && toggle->IsSelected()) {
            list.append(toggle);
        }
    }
    return list;
}

double ButtonSliderSwitch::ThumbX() const
{
    // Without a thumb the answer is 0, which counts as left.
    return thumbImage ? RectPlacement::AnchoredPosition(thumbImage).x() : 0;
}

void ButtonSliderSwitch::SetGFXStateToLeft()
{
    if (thumbImage && thumbBehaviour) {
        const QVector3D p = thumbBehaviour->MoveBorderLeft();
        RectPlacement::SetAnchoredPosition(thumbImage, QPointF(p.x(), p.y()));
    }
}

void ButtonSliderSwitch::SetGFXStateToRight()
{
    if (thumbImage && thumbBehaviour) {
        const QVector3D p = thumbBehaviour->MoveBorderRight();
        RectPlacement::SetAnchoredPosition(thumbImage, QPointF(p.x(), p.y()));
    }
}

void ButtonSliderSwitch::OnClick()
{
    Log::Info(QStringLiteral("OnClick"));
    SwitchState();
}

void ButtonSliderSwitch::SwitchState()
{
    Log::Info(QStringLiteral("SwitchState"));
    // Decided by where the thumb is at this moment, so a tap during a slide goes by the position
    // reached so far.
    ThumbX() <= 0 ? SwitchToRight() : SwitchToLeft();
}

void ButtonSliderSwitch::MoveThumb(QVector3D to)
{
    if (_tween) {
        // A slide still running would write the same position as the new one.
        _tween->Kill(false);
    }
    if (!thumbImage) {
        return;
    }
    QQuickItem* thumb = thumbImage;
    _tween = Tweens::Point(
        thumb, [thumb] { return RectPlacement::AnchoredPosition(thumb); },
        [thumb](QPointF p) { RectPlacement::SetAnchoredPosition(thumb, p); }, QPointF(to.x(), to.y()), 0.4);
}

void ButtonSliderSwitch::SwitchToRight()
{
    Log::Info(QStringLiteral("SwitchToRight"));
    if (thumbBehaviour) {
        MoveThumb(thumbBehaviour->MoveBorderRight());
    }
    // Raised when the slide starts, not when it ends, and also when there is no thumb behaviour to
    // give a border.
    _switchToRightEvent.Raise();
}

void ButtonSliderSwitch::SwitchToLeft()
{
    Log::Info(QStringLiteral("SwitchToLeft"));
    if (thumbBehaviour) {
        MoveThumb(thumbBehaviour->MoveBorderLeft());
    }
    _switchToLeftEvent.Raise();
}

void ButtonSliderSwitchThumb::OnDrag(PointerData& data)
{
    if (!_buttonSliderSwitch || !_buttonSliderSwitch->thumbImage) {
        return;
    }
    _dragged = true;
    QQuickItem* thumb = _buttonSliderSwitch->thumbImage;
    const QPointF now = RectPlacement::AnchoredPosition(thumb);
    // The finger's movement in the thumb's own layout units, so that the thumb stays under the finger at any
    // canvas scale: the event's screen pixels are not layout units here, and the reference screen's factor
    // would make the thumb run ahead of the finger on a phone and lag behind it on a tablet.
    const QQuickItem* space = thumb->parentItem() != nullptr ? thumb->parentItem() : thumb;
    // Both ends of the movement are mapped and subtracted, so the origin cancels out and the scale
    // remains.
    const QPointF from = space->mapFromScene(SceneFromScreen(data.position - data.delta));
    const QPointF to = space->mapFromScene(SceneFromScreen(data.position));
    double x = now.x() + (to.x() - from.x());
    // A NaN would pass through both limits below, since its comparisons are false, and end up as
    // the thumb's position.
    if (!std::isfinite(x)) {
        return;
    }
    // With borders at -30 and 30, a thumb at 25 moved by 10 gives 35 and stops at 30.
    x = std::min<double>(x, _moveBorderRight.x());
    x = std::max<double>(x, _moveBorderLeft.x());
    // The preview comes just when the middle is crossed: moving from -2 to 3 previews right, and
    // going on from 3 to 8 does nothing more.
    if (x > 0 && now.x() <= 0) {
        _buttonSliderSwitch->PreviewSwitchToRight();
    } else if (x <= 0 && now.x() > 0) {
        _buttonSliderSwitch->PreviewSwitchToLeft();
    }
    RectPlacement::SetAnchoredPosition(thumb, QPointF(x, now.y()));
}

void ButtonSliderSwitchThumb::OnEndDrag(PointerData& /*data*/)
{
    if (_buttonSliderSwitch) {
        // Uses the same middle as the preview, so the side previewed last is the side chosen;
        // exactly 0 is left.
        _buttonSliderSwitch->ThumbX() <= 0 ? _buttonSliderSwitch->SwitchToLeft() : _buttonSliderSwitch->SwitchToRight();
    }
}

void ButtonSliderSwitchThumb::OnPointerUp(PointerData& /*data*/)
{
    // A tap on the thumb switches, as a tap on the switch does.
    if (!_dragged && _buttonSliderSwitch) {
        _buttonSliderSwitch->OnClick();
    }
    // Cleared for the next press. Any drag sets the flag, even one that returns to its start, so
    // releasing after it isn't taken for a tap.
    _dragged = false;
}

}  // namespace folivo
