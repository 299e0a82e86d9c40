#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Tween.h"
#include "platform/widgets/PointerArea.h"
#include "ui/scroll/LoopStrip.h"

#include <QPointer>
#include <QSizeF>

namespace folivo::libraryui {

// The general library's pager of equal pages, a sibling of the looping carousel: it takes the drags on itself,
// moves its content, always snaps to a page when a drag ends, and may loop. Pages are the content's children.
// It can rewind from the last page to the first, and tells when a drag went beyond the last page.
class ScrollRectGrid : public folivo::PointerArea {
    Q_OBJECT
    QML_NAMED_ELEMENT(LibraryScrollRectGrid)
    Q_PROPERTY(QQuickItem* _content MEMBER _content)
    Q_PROPERTY(int _visiblePagesLeft MEMBER _visiblePagesLeft)
    Q_PROPERTY(int _visiblePagesRight MEMBER _visiblePagesRight)
    Q_PROPERTY(bool _loopable MEMBER _loopable)
    Q_PROPERTY(bool _autoRewind MEMBER _autoRewind)
    Q_PROPERTY(double _snapSpeed MEMBER _snapSpeed)
    Q_PROPERTY(bool _interactable MEMBER _interactable)
    Q_PROPERTY(folivo::SceneEvent* _beginDrag READ BeginDragForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _switchToNextPage READ NextForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _switchToPreviousPage READ PreviousForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _snapped READ SnappedForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _pageBecameVisible READ VisibleForScene CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _draggedFurtherLastPage READ FurtherForScene CONSTANT)
public:
    explicit ScrollRectGrid(QQuickItem* parent = nullptr);

    int CurrentPageIndex() const { return _currentPageIndex; }
    int PageCount() const;
    QSizeF PageSize() const { return _pageSize; }
    void SetPageSize(QSizeF size) { _pageSize = size; }
    QQuickItem* Content() const { return _content; }
    void SetLoopable(bool on) { _loopable = on; }
    void SetAutoRewind(bool on) { _autoRewind = on; }
    void SetInteractable(bool on) { _interactable = on; }
    void SetVisiblePages(int left, int right)
    {
        _visiblePagesLeft = left;
        _visiblePagesRight = right;
    }

    double GetCurrentScrollValue() const;
    QList<int> GetVisibleChildIndexes() const;
    void UpdateContentPosition(QPointF newContentLocalPosition);
    Q_INVOKABLE void KillTweener();
    Q_INVOKABLE void MoveTo(int index) { MoveTo(index, true); }
    Q_INVOKABLE void MoveToImmediately(int index) { MoveTo(index, false); }
    void MoveTo(int index, bool animated);
    // Back to the first page without animation.
    Q_INVOKABLE void MoveTo() { MoveTo(0, false); }
    Q_INVOKABLE int MoveToNext() { return MoveToNext(true); }
    Q_INVOKABLE int MoveToPrevious() { return MoveToPrevious(true); }
    int MoveToNext(bool animated);
    int MoveToPrevious(bool animated);

    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;

    IntEvent& BeginDragEvent() { return _beginDrag; }
    IntEvent& SwitchToNextPageEvent() { return _switchToNextPage; }
    IntEvent& SwitchToPreviousPageEvent() { return _switchToPreviousPage; }
    IntEvent& SnappedEvent() { return _snapped; }
    IntEvent& PageBecameVisibleEvent() { return _pageBecameVisible; }
    VoidEvent& DraggedFurtherLastPageEvent() { return _draggedFurtherLastPage; }

    // The start step (page size, threshold, drag speed); runs once when the item is complete.
    void Start();

protected:
    void componentComplete() override;

private:
    LoopStrip Strip() const;
    void CheckVisibility();
    void EndOfSnap();

    SceneEvent* BeginDragForScene() { return &_beginDrag; }
    SceneEvent* NextForScene() { return &_switchToNextPage; }
    SceneEvent* PreviousForScene() { return &_switchToPreviousPage; }
    SceneEvent* SnappedForScene() { return &_snapped; }
    SceneEvent* VisibleForScene() { return &_pageBecameVisible; }
    SceneEvent* FurtherForScene() { return &_draggedFurtherLastPage; }

    QPointF _pageSwitchThreshold;
    QPointF _dragSpeedForPageSwitch{20, 20};
    double _maxTimeForFastSwipePageSwitch = 0.2;
    double _dragTimeDuration = 0;
    std::shared_ptr<Tween> _tweener;
    QPointF _deltaDrag;
    int _currentPageIndex = 0;
    QPointer<QQuickItem> _content;
    QSizeF _pageSize{0, 0};
    int _visiblePagesLeft = 0;
    int _visiblePagesRight = 0;
    bool _loopable = false;
    bool _autoRewind = true;
    double _snapSpeed = 0.2;
    bool _interactable = true;
    double _lastContentX = 0;
    QList<QPointer<QQuickItem>> _visibleChildren;
    bool _started = false;
    bool _updating = false;
    IntEvent _beginDrag;
    IntEvent _switchToNextPage;
    IntEvent _switchToPreviousPage;
    IntEvent _snapped;
    IntEvent _pageBecameVisible;
    VoidEvent _draggedFurtherLastPage;
};

}  // namespace folivo::libraryui
