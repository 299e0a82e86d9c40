#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Tween.h"
#include "platform/widgets/PointerArea.h"
#include "ui/scroll/LoopStrip.h"

#include <QPointer>
#include <QSizeF>

namespace folivo {

// An endless horizontal carousel of equal cells: it takes the drags on itself, moves its content, snaps to a
// cell, and while looping moves cells from one end of the strip to the other so that the strip has no ends.
// It reports cells scrolling into view and the most visible cell.
class ScrollRectGridLoopable : public folivo::PointerArea {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _content MEMBER _content)
    Q_PROPERTY(bool _loopable MEMBER _loopable)
    Q_PROPERTY(int _visibleCellsLeft MEMBER _visibleCellsLeft)
    Q_PROPERTY(int _visibleCellsRight MEMBER _visibleCellsRight)
    Q_PROPERTY(double _animTime MEMBER _animTime)
    Q_PROPERTY(bool _snapToGrid MEMBER _snapToGrid)
    Q_PROPERTY(bool _interactable MEMBER _interactable)
    Q_PROPERTY(folivo::SceneEvent* _beginDrag READ BeginDragForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _switchToNextElement READ NextForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _switchToPreviousElement READ PreviousForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _currentElementChanged READ ChangedForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _snapToElementFinished READ SnappedForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _childScrollsIn READ ScrollsInForScene CONSTANT)
public:
    static constexpr double kFloatZeroCompareValue = 1e-4;

    explicit ScrollRectGridLoopable(QQuickItem* parent = nullptr);

    int CurrentIndex();
    int CurrentMoveIndex() const { return _currentIndex; }
    QQuickItem* Content() const { return _content; }
    QSizeF CellSize() const { return _cellSize; }
    void SetCellSize(QSizeF size) { _cellSize = size; }
    void SetPageSwitchThreshold(QPointF values);
    void SetLoopable(bool on) { _loopable = on; }
    void SetVisibleCells(int left, int right)
    {
        _visibleCellsLeft = left;
        _visibleCellsRight = right;
    }
    void SetSnapToGrid(bool on) { _snapToGrid = on; }
    void SetInteractable(bool on) { _interactable = on; }

    Q_INVOKABLE void UpdateSizeToRectTransform();
    int GetCellCount() const;
    double GetCurrentScrollValue() const;
    QList<int> GetVisibleChildIndexes() const;
    int GetCurrentMostVisibleElementIndex();
    void UpdateContentPosition(QPointF newContentLocalPosition);
    Q_INVOKABLE void KillTweenings();
    Q_INVOKABLE void MoveTo(int index, bool animated);
    Q_INVOKABLE int MoveToNext(bool animated);
    Q_INVOKABLE int MoveToPrevious(bool animated);
    Q_INVOKABLE void MoveToNextImmediately() { MoveToNext(false); }
    Q_INVOKABLE void MoveToNextAnimated() { MoveToNext(true); }
    Q_INVOKABLE void MoveToPreviousImmediately() { MoveToPrevious(false); }
    Q_INVOKABLE void MoveToPreviousAnimated() { MoveToPrevious(true); }

    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;

    IntEvent& BeginDrag() { return _beginDrag; }
    IntEvent& SwitchToNextElement() { return _switchToNextElement; }
    IntEvent& SwitchToPreviousElement() { return _switchToPreviousElement; }
    IntEvent& CurrentElementChanged() { return _currentElementChanged; }
    IntEvent& SnapToElementFinished() { return _snapToElementFinished; }
    IntEvent& ChildScrollsIn() { return _childScrollsIn; }

    // The start step (size, scale factor, drag speed); runs once when the item is complete.
    void Start();

protected:
    void componentComplete() override;

private:
    void ThresholdRule();
    LoopStrip Strip() const;
    void CheckVisibility();
    void EndOfSnap();
    QList<QQuickItem*> Cells() const;

    SceneEvent* BeginDragForScene() { return &_beginDrag; }
    SceneEvent* NextForScene() { return &_switchToNextElement; }
    SceneEvent* PreviousForScene() { return &_switchToPreviousElement; }
    SceneEvent* ChangedForScene() { return &_currentElementChanged; }
    SceneEvent* SnappedForScene() { return &_snapToElementFinished; }
    SceneEvent* ScrollsInForScene() { return &_childScrollsIn; }

    QPointF _pageSwitchThreshold;
    QPointF _dragSpeedForPageSwitch{20, 20};
    double _maxTimeForFastSwipePageSwitch = 0.2;
    double _dragTimeDuration = 0;
    double _scaleFactorScreenToReferenceScreen = 1;
    std::shared_ptr<Tween> _tweener;
    QPointF _deltaDrag;
    int _currentIndexByCenterCrossing = -1;
    int _currentIndex = -1;
    QPointer<QQuickItem> _content;
    QSizeF _cellSize{0, 0};
    bool _loopable = true;
    int _visibleCellsLeft = 0;
    int _visibleCellsRight = 0;
    double _animTime = 0.2;
    bool _snapToGrid = true;
    bool _interactable = true;
    double _lastContentX = 0;
    QList<QPointer<QQuickItem>> _visibleChildren;
    bool _started = false;
    bool _updating = false;
    IntEvent _beginDrag;
    IntEvent _switchToNextElement;
    IntEvent _switchToPreviousElement;
    IntEvent _currentElementChanged;
    IntEvent _snapToElementFinished;
    IntEvent _childScrollsIn;
};

}  // namespace folivo
