#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace folivo {

// The pressing behaviour beneath every button: mouse, touch (as the scene delivers it), keyboard (Space, Enter)
// and a screen reader's press. A press that moves off the control, or whose grab a scroll view takes over, does
// not click. Subclasses replace the state-transition step to draw their states their own way.
class Pressable : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pressed READ IsPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool hovered READ IsHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool focusVisible READ IsFocusVisible NOTIFY focusVisibleChanged)
    Q_PROPERTY(VisualState visualState READ CurrentVisualState NOTIFY visualStateChanged)
    Q_PROPERTY(bool interactable READ IsInteractable WRITE SetInteractable NOTIFY interactableChanged)
public:
    enum class VisualState { Normal, Highlighted, Pressed, Selected, Disabled };
    Q_ENUM(VisualState)

    explicit Pressable(QQuickItem* parent = nullptr);

    bool IsPressed() const { return _pressed; }
    bool IsHovered() const { return _hovered; }
    bool IsFocusVisible() const { return _focusVisible; }
    VisualState CurrentVisualState() const { return _visualState; }
    // Like `enabled`, but keeps the control in the focus chain and in the accessibility tree.
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);

    // Clicks as a tap would, if the control is enabled and interactable.
    Q_INVOKABLE void click();

signals:
    void clicked();
    void pressedChanged();
    void hoveredChanged();
    void focusVisibleChanged();
    void visualStateChanged();
    void interactableChanged();

protected:
    // Called on every change of state; `instant` when no animation should run (the first state, a disable).
    virtual void OnStateTransition(VisualState state, bool instant);
    virtual void OnClick();
    void RefreshState(bool instant = false);
    // The state drawn when nothing presses or hovers; a toggle answers Selected while on.
    virtual VisualState RestingState() const { return VisualState::Normal; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;

private:
    void SetPressed(bool pressed);
    void SetHovered(bool hovered);

    bool _pressed = false;
    bool _hovered = false;
    bool _focusVisible = false;
    bool _keyDown = false;
    bool _interactable = true;
    VisualState _visualState = VisualState::Normal;
};

}  // namespace folivo
