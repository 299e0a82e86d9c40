#pragma once

#include "platform/scene/Event.h"
#include "platform/widgets/ScrollView.h"

namespace folivo {

// A scroll view with a phone's feel for flicks: a short fast swipe adds speed, a touch on a moving list lets
// it run on unless the finger rests 0.034 s without dragging, and a flick too short to report a drag still
// throws the list.
class MUScrollRect : public folivo::ScrollView {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MUScrollRect(QQuickItem* parent = nullptr);
    ~MUScrollRect() override;

    void OnInitializePotentialDrag(PointerData& data) override;
    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;
    void OnPointerUp(PointerData& data) override;

    // Adds the boost of a swipe displaced by `input` (screen pixels) to the velocity; returns it.
    QPointF SetVelocityByFastSwipe(QPointF input);
    int DragEventFrames() const { return _dragEventFrames; }

protected:
    void LateStep() override;
    bool WantsFrames() const override { return !_velocityFrom0FramesFastSwipe.isNull(); }

private:
    void StopWait();

    int _tapAndHoldCall = 0;
    QPointF _pointerDownPos;
    int _dragEventFrames = 0;
    int _maxDragFrames = 5;
    int _maxDragFramesAccelarationSwipe = 10;
    bool _isAccellerationSwipe = false;
    bool _waitForStopScrolling = false;
    bool _dragBegan = false;
    bool _dragEnded = false;
    QPointF _velocityFrom0FramesFastSwipe;
};

// The scroll view of a list with a header and a footer: it reports its drags as events.
class ScrollRectHeaderAndFooter : public folivo::MUScrollRect {
    Q_OBJECT
    QML_ELEMENT
public:
    using MUScrollRect::MUScrollRect;

    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;

    Event<PointerData&> onDragStart;
    Event<PointerData&> onDragging;
    Event<PointerData&> onDragEnd;
};

}  // namespace folivo
