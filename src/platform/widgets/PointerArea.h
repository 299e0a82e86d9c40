#pragma once

#include "platform/scene/Event.h"

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QQuickItem>

#include <vector>

namespace folivo {

// One pointer's event as gesture code computes with it: screen pixels with the origin at the lower left and
// y pointing up, as a phone reports touches. A handler may overwrite position and delta for the handlers it
// calls next (a zoom gives its scroll view a synthetic position).
struct PointerData {
    QPointF position;
    QPointF delta;
    QPointF pressPosition;
    QPointF scrollDelta;  // wheel: points to scroll, y up
    int pointerId = -1;   // -1 the mouse, else the touch id
    int touchCount = 1;
    Qt::KeyboardModifiers modifiers;
    bool dragging = false;
};

// The receiver of press, drag and wheel for the item and every child: a press on a button inside it still
// lets the button press, but once the pointer moved past the drag threshold this area takes the pointer
// over (the button sees its press cancelled, so it never clicks) and gets begin-drag, drag and end-drag.
// Nested areas: the innermost one under the press receives the events; it may hand them on.
class PointerArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double dragThreshold READ DragThreshold WRITE SetDragThreshold NOTIFY dragThresholdChanged)
    Q_PROPERTY(bool dragging READ IsDragging NOTIFY draggingChanged)
    Q_PROPERTY(bool interactive READ IsInteractive WRITE SetInteractive NOTIFY interactiveChanged)
public:
    explicit PointerArea(QQuickItem* parent = nullptr);

    // In layout points; unset (negative), the event system's pixel threshold applies.
    double DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(double points);
    bool IsDragging() const { return _dragging; }
    bool IsInteractive() const { return _interactive; }
    void SetInteractive(bool interactive);
    bool IsPointerDown() const { return _pressed; }

    // The handlers, in the order the event system calls them. Public so that one area can hand its events to
    // another (a nested view to its parent).
    virtual void OnInitializePotentialDrag(PointerData& data);
    virtual void OnBeginDrag(PointerData& data);
    virtual void OnDrag(PointerData& data);
    virtual void OnEndDrag(PointerData& data);
    virtual void OnPointerUp(PointerData& data);
    virtual void OnScroll(PointerData& data);

    // The areas around this one, nearest first.
    std::vector<PointerArea*> AncestorAreas() const;
    template <typename T>
    T* NearestAncestor() const
    {
        for (QQuickItem* p = parentItem(); p != nullptr; p = p->parentItem()) {
            if (auto* a = qobject_cast<T*>(p)) {
                return a;
            }
        }
        return nullptr;
    }

    // Screen pixels (origin lower left) from a scene point and back, through the one place that flips y.
    QPointF ScreenFromScene(QPointF scene) const;
    QPointF SceneFromScreen(QPointF screen) const;
    double PixelRatio() const;

signals:
    void dragThresholdChanged();
    void draggingChanged();
    void interactiveChanged();
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;

    // The pointer as the last event left it (for steps that run per frame).
    const PointerData& CurrentPointer() const { return _data; }

    // The pipeline, for areas that take touches themselves (scene positions).
    void Press(QPointF scene, Qt::KeyboardModifiers modifiers);
    // Returns true when the pointer has just been taken over from a child.
    bool Move(QPointF scene);
    void Release(QPointF scene);
    void Cancel();

private:
    bool OwnsEventsOf(QQuickItem* target) const;
    void SetDragging(bool dragging);

    double _dragThreshold = -1;
    bool _interactive = true;
    bool _pressed = false;
    bool _dragging = false;
    PointerData _data;
};

}  // namespace folivo
