#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Tween.h"
#include "platform/widgets/PointerArea.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>

namespace folivo {

class ScrollRectExtended;

// Turns a scroll view into a pager of equal cells: the content follows the finger, and when the drag ends the
// grid picks a cell (a fast swipe or a drag past the threshold moves one cell, else the nearest wins), glides
// there and announces it. Code can move it to a cell or one cell on, with or without animation.
class ScrollRectGrid : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScrollRectExtended* scrollRectExtended READ ScrollRect WRITE SetScrollRect)
    Q_PROPERTY(bool snapToGrid MEMBER snapToGrid)
    Q_PROPERTY(double animTime MEMBER animTime)
    Q_PROPERTY(bool interactable MEMBER interactable)
    Q_PROPERTY(bool _loopable READ Loopable WRITE SetLoopable)
    Q_PROPERTY(int currentIndex READ CurrentIndex NOTIFY snapFinished)
public:
    explicit ScrollRectGrid(QObject* parent = nullptr);

    ScrollRectExtended* ScrollRect() const { return _scrollRect; }
    void SetScrollRect(ScrollRectExtended* scrollRect) { _scrollRect = scrollRect; }
    int CurrentIndex() const { return currentIndex; }
    bool Loopable() const { return _loopable; }
    void SetLoopable(bool loopable);
    QSizeF CellSize() const { return cellSize; }
    QPointF PageSwitchThreshold() const { return pageSwitchThreshold; }
    QPointF DragSpeedForPageSwitch() const { return dragSpeedForPageSwitch; }

    Q_INVOKABLE void UpdateSizeToRectTransform();
    void SetCellSize(QSizeF size) { cellSize = size; }
    void SetPageSwitchThreshold(QPointF values);
    Q_INVOKABLE void MoveTo(int index, bool animated);
    Q_INVOKABLE int MoveToNext(bool animated);
    Q_INVOKABLE int MoveToPrevious(bool animated);
    Q_INVOKABLE void MoveToNextImmediately() { MoveToNext(false); }
    Q_INVOKABLE void MoveToPreviousImmediately() { MoveToPrevious(false); }
    Q_INVOKABLE void MoveToNextAnimated() { MoveToNext(true); }
    Q_INVOKABLE void MoveToPreviousAnimated() { MoveToPrevious(true); }

    void OnBeginDrag(PointerData& data);
    void OnDrag(PointerData& data);
    void OnEndDrag(PointerData& data);

    Event<int> onSwitchToNextElement;
    Event<int> onSwitchToPreviousElement;
    Event<int> onSnapFinished;

    bool snapToGrid = false;
    double animTime = 0.2;
    bool interactable = true;
    double maxTimeForFastSwipePageSwitch = 0.2;

signals:
    void switchedToNext(int index);
    void switchedToPrevious(int index);
    void snapFinished(int index);

protected:
    void OnReady() override;

private:
    void ThresholdRule();
    int HorizontalCellCount() const;
    void EndOfSnap();
    void KillTween();
    void RaiseNext(int index);
    void RaisePrevious(int index);

    QPointer<ScrollRectExtended> _scrollRect;
    QSizeF cellSize{0, 0};
    QPointF pageSwitchThreshold{0, 0};
    QPointF dragSpeedForPageSwitch{20, 20};
    double dragTimeDuration = 0;
    std::shared_ptr<Tween> tweener;
    int currentIndex = -1;
    QPointF deltaDrag;
    bool _loopable = false;
};

// Keeps its own item as wide as another one (a grid cell as wide as the pager).
class ScrollRectGridPageSizeSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* rtToGiveSize READ Source WRITE SetSource)
public:
    using Component::Component;
    QQuickItem* Source() const { return _source; }
    void SetSource(QQuickItem* source);

protected:
    void OnReady() override { Apply(); }

private:
    void Apply();
    QPointer<QQuickItem> _source;
};

}  // namespace folivo
