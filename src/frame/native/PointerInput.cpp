/*
 * Turns the mouse and touch events of the application's windows into one stream of Pressed, Moved
 * and Released, plus TouchesChanged for the number of touches. An event filter on the application
 * object sees each event first, updates the shared _down, _position and _touchIsPrimary, and only
 * then raises the matching event, so a handler that asks IsDown or Position gets the new state.
 * _down allows one press at a time, whether from mouse or touch.
 */
#include "frame/native/PointerInput.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWindow>

namespace folivo {

// Created on the first call and never deleted. The application object must exist by then, because
// the constructor installs the filter once and does not try again.
PointerInput& PointerInput::Instance()
{
    static PointerInput* input = new PointerInput();
    return *input;
}

PointerInput::PointerInput()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
    }
}

double PointerInput::DragThreshold()
{
    return QGuiApplication::styleHints()->startDragDistance();
}

bool PointerInput::eventFilter(QObject* watched, QEvent* event)
{
    // Only what reaches a window: the items get copies of the same events in their own coordinates.
    if (qobject_cast<QWindow*>(watched) == nullptr) {
        // False lets the event travel on; this filter only listens.
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->source() != Qt::MouseEventNotSynthesized || _touchIsPrimary) {
                break;  // a touch already told us
            }
            if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && !_down) {
                _down = true;
                _position = mouse->scenePosition();
                Pressed.Raise(_position);
            } else if (event->type() == QEvent::MouseMove && _down) {
                // Moves count only during a press, so hovering raises nothing.
                _position = mouse->scenePosition();
                Moved.Raise(_position);
            } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && _down) {
                _down = false;
                _position = mouse->scenePosition();
                Released.Raise(_position);
            }
            break;
        }
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            auto* touch = static_cast<QTouchEvent*>(event);
            const auto& points = touch->points();
            int down = 0;
            bool oneBegan = false;
            for (const QEventPoint& p : points) {
                if (p.state() != QEventPoint::Released) {
                    ++down;
                }
                oneBegan = oneBegan || p.state() == QEventPoint::Pressed;
            }
            // The end of a touch sequence means zero, whatever states its points carry. When one
            // of two fingers lifts in an update, the count is 1.
            _touchCount = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel ? 0 : down;
            // The flag needs a lone point that has just landed: a second finger gives (2, false),
            // and lifting it gives (1, false).
            TouchesChanged.Raise(_touchCount, _touchCount == 1 && oneBegan && points.size() == 1);
            if (points.isEmpty()) {
                break;
            }
            const QEventPoint& first = points.first();
            if (first.state() == QEventPoint::Pressed && !_down) {
                _touchIsPrimary = true;
                _down = true;
                _position = first.scenePosition();
                Pressed.Raise(_position);
            } else if (_down && _touchIsPrimary && first.state() == QEventPoint::Updated) {
                _position = first.scenePosition();
                Moved.Raise(_position);
            } else if (_down && _touchIsPrimary &&
                       (first.state() == QEventPoint::Released || event->type() == QEvent::TouchCancel)) {
                _down = false;
                _touchIsPrimary = false;
                _position = first.scenePosition();
                Released.Raise(_position);
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace folivo
