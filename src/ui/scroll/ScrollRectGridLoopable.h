/*
 * Declares the scene-facing side of the carousel on top of LoopingGrid, which holds the index, the
 * drag and snap settings and the moves used here. Scene properties and C++ accessors hand out the
 * same event objects, so both kinds of listener hear the same raise. The overrides give the base
 * its cell count and scale factors, and the visibility hook refreshes the most visible cell.
 */
#pragma once

#include "ui/scroll/LoopingGrid.h"

namespace folivo {

// An endless horizontal carousel of equal cells: it takes the drags on itself, moves its content, snaps to a
// cell, and while looping moves cells from one end of the strip to the other so that the strip has no ends.
// It reports cells scrolling into view and the most visible cell.
class ScrollRectGridLoopable : public folivo::LoopingGrid {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _visibleCellsLeft MEMBER _visibleLeft)
    Q_PROPERTY(int _visibleCellsRight MEMBER _visibleRight)
    Q_PROPERTY(double _animTime MEMBER _animTime)
    Q_PROPERTY(bool _snapToGrid MEMBER _snapToGrid)
    Q_PROPERTY(folivo::SceneEvent* _beginDrag READ BeginDragForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _switchToNextElement READ NextForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _switchToPreviousElement READ PreviousForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _currentElementChanged READ ChangedForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _snapToElementFinished READ SnappedForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _childScrollsIn READ ScrollsInForScene CONSTANT)
public:
    static constexpr double kFloatZeroCompareValue = 1e-4;

    explicit ScrollRectGridLoopable(QQuickItem* parent = nullptr);

    // Measured from the content's position, so the answer can change during a drag, and the call
    // itself may raise the changed event.
    int CurrentIndex();
    // The stored index, returned without measuring; it can differ from CurrentIndex while the
    // content is between cells.
    int CurrentMoveIndex() const { return _currentIndex; }
    QSizeF CellSize() const { return _cellSize; }
    // Holds until UpdateSizeToRectTransform runs, which OnStart also calls; that puts the item's
    // own size in its place.
    void SetCellSize(QSizeF size) { _cellSize = size; }
    void SetPageSwitchThreshold(QPointF values);
    void SetVisibleCells(int left, int right)
    {
        _visibleLeft = left;
        _visibleRight = right;
    }
    void SetSnapToGrid(bool on) { _snapToGrid = on; }

    Q_INVOKABLE void UpdateSizeToRectTransform();
    int GetCellCount() const { return CellCount(); }
    int GetCurrentMostVisibleElementIndex();
    Q_INVOKABLE void KillTweenings() { KillTween(); }
    Q_INVOKABLE void MoveToNextImmediately() { MoveToNext(false); }
    Q_INVOKABLE void MoveToNextAnimated() { MoveToNext(true); }
    Q_INVOKABLE void MoveToPreviousImmediately() { MoveToPrevious(false); }
    Q_INVOKABLE void MoveToPreviousAnimated() { MoveToPrevious(true); }

    IntEvent& BeginDrag() { return _beginDrag; }
    IntEvent& SwitchToNextElement() { return _switchToNext; }
    IntEvent& SwitchToPreviousElement() { return _switchToPrevious; }
    IntEvent& CurrentElementChanged() { return _currentElementChanged; }
    IntEvent& SnapToElementFinished() { return _snapped; }
    IntEvent& ChildScrollsIn() { return _cellScrollsIn; }

protected:
    void componentComplete() override;
    void OnStart() override;
    int CellCount() const override;
    // Drag sums and content share one factor, which is 1 until OnStart has read the screen values.
    double DragSumScale() const override { return _scaleFactorScreenToReferenceScreen; }
    double ContentScale() const override { return _scaleFactorScreenToReferenceScreen; }
    void OnVisibilityChecked() override { GetCurrentMostVisibleElementIndex(); }

private:
    void ThresholdRule();

    SceneEvent* BeginDragForScene() { return &_beginDrag; }
    SceneEvent* NextForScene() { return &_switchToNext; }
    SceneEvent* PreviousForScene() { return &_switchToPrevious; }
    SceneEvent* ChangedForScene() { return &_currentElementChanged; }
    SceneEvent* SnappedForScene() { return &_snapped; }
    SceneEvent* ScrollsInForScene() { return &_cellScrollsIn; }

    double _scaleFactorScreenToReferenceScreen = 1;
    // The last most visible cell that was reported, kept so that an unchanged result raises
    // nothing; -1 means none has been reported yet.
    int _currentIndexByCenterCrossing = -1;
    IntEvent _currentElementChanged;
};

}  // namespace folivo
