#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Tween.h"
#include "platform/widgets/PointerArea.h"
#include "ui/scroll/LoopStrip.h"

#include <QPointer>
#include <QSizeF>

#include <memory>

namespace folivo {

// The body of the looping grids: they take the drags on themselves, move a content whose children are equal
// cells, snap to a cell when a drag ends (a fast swipe or a slow drag past the threshold moves one cell, else
// the nearest wins), and may loop the strip so that it has no ends. The grids differ in how they count cells
// and scale pointer deltas; those are the hooks below.
class LoopingGrid : public folivo::PointerArea {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem* _content MEMBER _content)
    Q_PROPERTY(bool _loopable MEMBER _loopable)
    Q_PROPERTY(bool _interactable MEMBER _interactable)
public:
    // How a grid judges the strip's places and a cell that does not exist.
    struct Rules {
        double homeTolerance = 0;         // within it a child is at home and the content at 0; 0: exactly
        bool currentXPassesZero = false;  // the content's current x, not the proposed one, tells it passed 0
        bool missingCellIsStart = false;  // a move to a missing cell goes to the strip's start, else nowhere
    };

    LoopingGrid(QQuickItem* parent, Rules rules);

    QQuickItem* Content() const { return _content; }
    void SetLoopable(bool on) { _loopable = on; }
    void SetInteractable(bool on) { _interactable = on; }

    double GetCurrentScrollValue() const;
    QList<int> GetVisibleChildIndexes() const;
    void UpdateContentPosition(QPointF newContentLocalPosition);
    // Kills the running snap tween without completing it: no snap-finished event follows.
    void KillTween();
    Q_INVOKABLE void MoveTo(int index, bool animated);
    // One cell on or back, from the last to the first and back when the grid rewinds.
    Q_INVOKABLE int MoveToNext(bool animated);
    Q_INVOKABLE int MoveToPrevious(bool animated);

    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;

    // The sizes and thresholds, then following the content; runs once when the item is complete.
    void Start();

protected:
    void componentComplete() override;

    virtual void OnStart() = 0;
    virtual int CellCount() const = 0;
    // Pointer deltas (screen pixels) into the drag's sum, and into content units.
    virtual double DragSumScale() const = 0;
    virtual double ContentScale() const = 0;
    // A drag ended beyond the last cell, before the grid wraps or clamps it.
    virtual void OnDraggedPastLast() {}
    // After each look at which cells are in view.
    virtual void OnVisibilityChecked() {}

    LoopStrip Strip() const;

    QPointF _pageSwitchThreshold;
    QPointF _dragSpeedForPageSwitch{20, 20};
    double _maxTimeForFastSwipePageSwitch = 0.2;
    double _dragTimeDuration = 0;
    std::shared_ptr<Tween> _tweener;
    QPointF _deltaDrag;
    int _currentIndex = -1;
    QPointer<QQuickItem> _content;
    QSizeF _cellSize{0, 0};
    int _visibleLeft = 0;
    int _visibleRight = 0;
    bool _loopable = false;
    bool _autoRewind = true;
    bool _snapToGrid = true;
    double _animTime = 0.2;
    bool _interactable = true;
    IntEvent _beginDrag;
    IntEvent _switchToNext;
    IntEvent _switchToPrevious;
    IntEvent _snapped;
    IntEvent _cellScrollsIn;

private:
    void CheckVisibility();
    void EndOfSnap();
    // The cell a drag that just ended chose, before wrapping or clamping.
    int DragTarget() const;

    const Rules _rules;
    double _lastContentX = 0;
    QList<QPointer<QQuickItem>> _visibleChildren;
    bool _started = false;
    bool _updating = false;
};

}  // namespace folivo
