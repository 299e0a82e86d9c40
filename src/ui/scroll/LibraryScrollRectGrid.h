#pragma once

#include "ui/scroll/LoopingGrid.h"

namespace folivo::libraryui {

// The general library's pager of equal pages, a sibling of the looping carousel: it takes the drags on itself,
// moves its content, always snaps to a page when a drag ends, and may loop. Pages are the content's children.
// It can rewind from the last page to the first, and tells when a drag went beyond the last page.
class ScrollRectGrid : public folivo::LoopingGrid {
    Q_OBJECT
    QML_NAMED_ELEMENT(LibraryScrollRectGrid)
    Q_PROPERTY(int _visiblePagesLeft MEMBER _visibleLeft)
    Q_PROPERTY(int _visiblePagesRight MEMBER _visibleRight)
    Q_PROPERTY(bool _autoRewind MEMBER _autoRewind)
    Q_PROPERTY(double _snapSpeed MEMBER _animTime)
    Q_PROPERTY(folivo::SceneEvent* _beginDrag READ BeginDragForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _switchToNextPage READ NextForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _switchToPreviousPage READ PreviousForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _snapped READ SnappedForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _pageBecameVisible READ VisibleForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _draggedFurtherLastPage READ FurtherForScene CONSTANT)
public:
    explicit ScrollRectGrid(QQuickItem* parent = nullptr);

    int CurrentPageIndex() const { return _currentIndex; }
    int PageCount() const { return CellCount(); }
    QSizeF PageSize() const { return _cellSize; }
    void SetPageSize(QSizeF size) { _cellSize = size; }
    void SetAutoRewind(bool on) { _autoRewind = on; }
    void SetVisiblePages(int left, int right)
    {
        _visibleLeft = left;
        _visibleRight = right;
    }

    Q_INVOKABLE void KillTweener() { KillTween(); }
    using LoopingGrid::MoveTo;
    using LoopingGrid::MoveToNext;
    using LoopingGrid::MoveToPrevious;
    Q_INVOKABLE void MoveTo(int index) { MoveTo(index, true); }
    Q_INVOKABLE void MoveToImmediately(int index) { MoveTo(index, false); }
    // Back to the first page without animation.
    Q_INVOKABLE void MoveTo() { MoveTo(0, false); }
    Q_INVOKABLE int MoveToNext() { return MoveToNext(true); }
    Q_INVOKABLE int MoveToPrevious() { return MoveToPrevious(true); }

    IntEvent& BeginDragEvent() { return _beginDrag; }
    IntEvent& SwitchToNextPageEvent() { return _switchToNext; }
    IntEvent& SwitchToPreviousPageEvent() { return _switchToPrevious; }
    IntEvent& SnappedEvent() { return _snapped; }
    IntEvent& PageBecameVisibleEvent() { return _cellScrollsIn; }
    VoidEvent& DraggedFurtherLastPageEvent() { return _draggedFurtherLastPage; }

protected:
    void OnStart() override;
    // The pages are the content's children, however wide the content is.
    int CellCount() const override { return static_cast<int>(Strip().Cells().size()); }
    double DragSumScale() const override { return 1; }
    double ContentScale() const override;
    void OnDraggedPastLast() override { _draggedFurtherLastPage.Raise(); }

private:
    SceneEvent* BeginDragForScene() { return &_beginDrag; }
    SceneEvent* NextForScene() { return &_switchToNext; }
    SceneEvent* PreviousForScene() { return &_switchToPrevious; }
    SceneEvent* SnappedForScene() { return &_snapped; }
    SceneEvent* VisibleForScene() { return &_cellScrollsIn; }
    SceneEvent* FurtherForScene() { return &_draggedFurtherLastPage; }

    VoidEvent _draggedFurtherLastPage;
};

}  // namespace folivo::libraryui
