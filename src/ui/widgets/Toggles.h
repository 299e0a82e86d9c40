/*
 * Gives QML scenes selectable toggles, a group that tracks which of them are selected, and a
 * two-ended slider switch. A toggle may point at a group, while the group keeps plain pointers to
 * its selected toggles, so selection is recorded on both sides. The switch and its thumb also
 * point at each other, and the thumb holds the two end positions. State changes leave through
 * event members, reached by reference from C++ and by address from QML. Links set by the scene are
 * held in QPointers, so one can turn null while its holder lives on.
 */
#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Tween.h"
#include "platform/widgets/PointerArea.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QVector3D>

namespace folivo {

// Declared ahead because ToggleEvent names the toggle before its class, and the toggle holds a
// pointer to the group defined after it.
class MUToggle;
class MUToggleGroup;
using ToggleEvent = TypedEvent<MUToggle*>;

// A selectable element (a filter chip, a tab) that shows its state by colour, picture, swapped objects or a
// marker, and raises events when its state changes or it is clicked. Its item's click calls OnClick.
class MUToggle : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HighlightMode _highlightMode MEMBER _highlightMode)
    Q_PROPERTY(QColor _idleColor MEMBER _idleColor)
    Q_PROPERTY(QColor _selectedColor MEMBER _selectedColor)
    Q_PROPERTY(QUrl _idleSprite MEMBER _idleSprite)
    Q_PROPERTY(QUrl _selectedSprite MEMBER _selectedSprite)
    Q_PROPERTY(QQuickItem* _idleObject MEMBER _idleObject)
    Q_PROPERTY(QQuickItem* _selectedObject MEMBER _selectedObject)
    Q_PROPERTY(QQuickItem* _targetGraphic MEMBER _targetGraphic)
    Q_PROPERTY(folivo::MUToggleGroup* _toggleGroup MEMBER _toggleGroup)
    Q_PROPERTY(bool _isSelected MEMBER _isSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool _deselectAllowed MEMBER _deselectAllowed)
    Q_PROPERTY(bool isSelected READ IsSelected NOTIFY selectionChanged)
    Q_PROPERTY(folivo::SceneEvent* _toggleClicked READ ClickedForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _selectionStateChanged READ StateChangedForScene CONSTANT)
public:
    // The numbers are written out, so a mode stored as a number keeps its meaning only while they
    // stay as they are; a new mode belongs after 4.
    enum class HighlightMode {
        None = 0,
        ChangeColor = 1,
        ChangeTexture = 2,
        ChangeObject = 3,
        SelectedObjectOnOff = 4
    };
    Q_ENUM(HighlightMode)

    using Component::Component;

    bool IsSelected() const { return _isSelected; }
    // Returned by reference, so a listener is added to this toggle's own event. The reference is
    // good only as long as the toggle lives.
    BoolEvent& SelectionStateChanged() { return _selectionStateChanged; }
    ToggleEvent& ToggleChanged() { return _toggleChanged; }
    ToggleEvent& ToggleClicked() { return _toggleClicked; }
    // Null for a toggle without a group, and also once its group has been destroyed, because the
    // QPointer clears itself.
    MUToggleGroup* Group() const { return _toggleGroup; }

    Q_INVOKABLE void Select(bool triggerChangedEvent);
    Q_INVOKABLE void Deselect(bool triggerChangedEvent);
    Q_INVOKABLE void OnClick();

signals:
    // Also emitted when QML writes a new value to the _isSelected property: a MEMBER property with
    // NOTIFY stores and signals by itself, without passing through Select or Deselect.
    void selectionChanged();

protected:
    void OnCreate() override;

private:
    void Highlight(bool selected);
    // The address of a member stays the same for the toggle's whole life, which is what allows the
    // scene property to be CONSTANT.
    SceneEvent* ClickedForScene() { return &_toggleClicked; }
    SceneEvent* StateChangedForScene() { return &_selectionStateChanged; }

    HighlightMode _highlightMode = HighlightMode::ChangeColor;
    // Both colours start as opaque white, so the two states have the same colour until the scene
    // sets one of them.
    QColor _idleColor{255, 255, 255};
    QColor _selectedColor{255, 255, 255};
    QUrl _idleSprite;
    QUrl _selectedSprite;
    QPointer<QQuickItem> _idleObject;
    QPointer<QQuickItem> _selectedObject;
    QPointer<QQuickItem> _targetGraphic;
    QPointer<MUToggleGroup> _toggleGroup;
    bool _isSelected = false;
    bool _deselectAllowed = false;
    BoolEvent _selectionStateChanged;
    ToggleEvent _toggleChanged;
    ToggleEvent _toggleClicked;
};

// Keeps the selected toggles of a group, one at a time or several, in the order they were selected.
class MUToggleGroup : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _canSelectMultiple MEMBER _canSelectMultiple)
    Q_PROPERTY(QQuickItem* _togglesHolder MEMBER _togglesHolder)
public:
    using Component::Component;

    ToggleEvent& ToggleSelected() { return _toggleSelected; }
    ToggleEvent& ToggleDeselected() { return _toggleDeselected; }
    // The four one-toggle invokables below forward here. The two flags are easy to swap: notify
    // comes first, then the wanted state, so (toggle, false, true) selects silently and (toggle,
    // true, false) deselects with notice.
    void SetToggleSelectionState(MUToggle* toggle, bool notifyListeners, bool setSelected);
    // The parameter type carries its namespace because moc records the signature as text, and QML
    // resolves the type by that text.
    Q_INVOKABLE void SelectToggle(folivo::MUToggle* toggle) { SetToggleSelectionState(toggle, true, true); }
    Q_INVOKABLE void SelectToggleWithoutNotify(folivo::MUToggle* toggle)
    {
        SetToggleSelectionState(toggle, false, true);
    }
    Q_INVOKABLE void DeselectToggle(folivo::MUToggle* toggle) { SetToggleSelectionState(toggle, true, false); }
    Q_INVOKABLE void DeselectToggleWithoutNotify(folivo::MUToggle* toggle)
    {
        SetToggleSelectionState(toggle, false, false);
    }
    // The flags come in the same order as in SetToggleSelectionState: notify, then select.
    Q_INVOKABLE void SelectAll() { All(true, true); }
    Q_INVOKABLE void SelectAllWithoutNotify() { All(false, true); }
    Q_INVOKABLE void DeselectAll() { All(true, false); }
    Q_INVOKABLE void DeselectAllWithoutNotify() { All(false, false); }
    Q_INVOKABLE void SelectToggleByChildIndex(int childIndex, bool notifyListeners);
    Q_INVOKABLE void DeselectToggleByChildIndex(int childIndex, bool notifyListeners);
    // This is the live list, not a snapshot. A caller that changes the selection while walking it
    // must take a copy first.
    const QList<MUToggle*>& GetSelectedTogglesByClickedOrder() const { return _selectedToggles; }
    // Returned by value, so unlike the clicked order it does not follow later changes.
    QList<MUToggle*> GetSelectedTogglesByChildIndexOrder() const;

private:
    void All(bool notify, bool select);
    MUToggle* ByChildIndex(int childIndex) const;
    // A toggle destroyed while selected (its list was rebuilt) leaves the list, rather than stay in it dangling.
    void Forget(QObject* toggle);

    ToggleEvent _toggleSelected;
    ToggleEvent _toggleDeselected;
    // Plain pointers do not clear themselves, so a toggle has to be taken out when it dies. Forget
    // accepts a QObject*, the type that QObject::destroyed passes; by then the MUToggle part is
    // gone, and only the address may be compared.
    QList<MUToggle*> _selectedToggles;
    bool _canSelectMultiple = false;
    QPointer<QQuickItem> _togglesHolder;
};

// The switch and its thumb refer to each other, so one of them has to be declared before it is
// defined.
class ButtonSliderSwitchThumb;

// An on/off switch whose thumb slides between a left and a right end, by click or by drag.
class ButtonSliderSwitch : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ButtonSliderSwitchThumb* thumbBehaviour MEMBER thumbBehaviour)
    Q_PROPERTY(QQuickItem* thumbImage MEMBER thumbImage)
    Q_PROPERTY(QQuickItem* backgroundStateLeftImage MEMBER backgroundStateLeftImage)
    Q_PROPERTY(QQuickItem* backgroundStateRightImage MEMBER backgroundStateRightImage)
    Q_PROPERTY(folivo::SceneEvent* _switchToLeftEvent READ LeftForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _switchToRightEvent READ RightForScene CONSTANT)
public:
    using Component::Component;

    VoidEvent& SwitchToLeftEvent() { return _switchToLeftEvent; }
    VoidEvent& SwitchToRightEvent() { return _switchToRightEvent; }
    Q_INVOKABLE void OnClick();
    Q_INVOKABLE void SwitchState();
    Q_INVOKABLE void SwitchToLeft();
    Q_INVOKABLE void SwitchToRight();
    Q_INVOKABLE void SetGFXStateToLeft();
    Q_INVOKABLE void SetGFXStateToRight();
    // Hooks for a subclass; the base switch does nothing in them.
    virtual void PreviewSwitchToLeft() {}
    virtual void PreviewSwitchToRight() {}
    double ThumbX() const;

    QPointer<ButtonSliderSwitchThumb> thumbBehaviour;
    QPointer<QQuickItem> thumbImage;
    QPointer<QQuickItem> backgroundStateLeftImage;
    QPointer<QQuickItem> backgroundStateRightImage;

protected:
    // A new switch shows the left state. A subclass that overrides this has to call it to keep
    // that start.
    void OnCreate() override { SetGFXStateToLeft(); }

private:
    void MoveThumb(QVector3D to);
    SceneEvent* LeftForScene() { return &_switchToLeftEvent; }
    SceneEvent* RightForScene() { return &_switchToRightEvent; }

    VoidEvent _switchToLeftEvent;
    VoidEvent _switchToRightEvent;
    // Shared ownership: resetting this pointer frees the tween only if nothing else holds it.
    std::shared_ptr<Tween> _tween;
};

// The switch's thumb: a drag slides it between its ends; where the drag ends decides the side.
class ButtonSliderSwitchThumb : public folivo::PointerArea {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ButtonSliderSwitch* _buttonSliderSwitch MEMBER _buttonSliderSwitch)
    Q_PROPERTY(QVector3D _moveBorderLeft MEMBER _moveBorderLeft)
    Q_PROPERTY(QVector3D _moveBorderRight MEMBER _moveBorderRight)
public:
    explicit ButtonSliderSwitchThumb(QQuickItem* parent = nullptr) : PointerArea(parent) {}

    QVector3D MoveBorderLeft() const { return _moveBorderLeft; }
    QVector3D MoveBorderRight() const { return _moveBorderRight; }
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;
    void OnPointerUp(PointerData& data) override;

private:
    // Neither side owns the other. Whichever is destroyed first leaves a null pointer in the
    // survivor.
    QPointer<ButtonSliderSwitch> _buttonSliderSwitch;
    // Both ends start at (0, 0, 0), so there is no distance between them until the scene sets at
    // least one.
    QVector3D _moveBorderLeft;
    QVector3D _moveBorderRight;
    // Kept in the object because drag, end of drag and release arrive as separate calls.
    bool _dragged = false;
};

}  // namespace folivo
