#pragma once

#include "platform/scene/Event.h"

#include <QObject>
#include <QPointF>

namespace folivo {

// The primary pointer (the first touch, or the left mouse button) and the number of touches, as the app's
// windows see them, in window coordinates. Components hear presses, moves and releases as they happen rather
// than polling every frame, so that a still screen costs nothing.
class PointerInput : public QObject {
    Q_OBJECT
public:
    static PointerInput& Instance();

    bool IsDown() const { return _down; }
    QPointF Position() const { return _position; }
    int TouchCount() const { return _touchCount; }
    // The distance a press must move before it counts as a drag: the platform's.
    static double DragThreshold();

    Event<QPointF> Pressed;
    Event<QPointF> Moved;
    Event<QPointF> Released;
    // The touches on the screen changed: their number, and whether exactly one began just now.
    Event<int, bool> TouchesChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PointerInput();
    bool _down = false;
    QPointF _position;
    int _touchCount = 0;
    bool _touchIsPrimary = false;
};

}  // namespace folivo
