#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/widgets/ScrollView.h"

#include <QPointer>

namespace folivo {

// Which edges of a target lie inside a frame.
struct InBoundsInfo {
    bool LeftIsInBounds = false;
    bool BottomIsInBounds = false;
    bool TopIsInBounds = false;
    bool RightIsInBounds = false;
    static InBoundsInfo GetInBoundsInfo(const QQuickItem* bounds, const QQuickItem* target);
};

// A scroll view whose content (a photo) zooms with two fingers, or Ctrl and the wheel, between a minimum
// and a maximum scale, about the point between the fingers, which stays under them. One finger pans; a drag
// that cannot pan the photo further in its direction goes to the scroll view around it (the next photo).
class PinchZoomObject : public folivo::ScrollView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PinchZoomMode _zoomMode MEMBER _zoomMode)
    Q_PROPERTY(bool _visualizeTouches READ VisualizeTouches WRITE SetVisualizeTouches)
    Q_PROPERTY(QQuickItem* _pinchZoomTarget READ PinchZoomTarget WRITE SetPinchZoomTarget)
    Q_PROPERTY(QQuickItem* _bordersRectTransform MEMBER _bordersRectTransform)
    Q_PROPERTY(double _scaleMax READ ScaleMax WRITE SetScaleMax)
    Q_PROPERTY(double _scaleMin READ ScaleMin WRITE SetScaleMin)
    Q_PROPERTY(double ScaleInit MEMBER _scaleInit)
    Q_PROPERTY(folivo::ScrollView* _parentScrollRect MEMBER _parentScrollRect)
    Q_PROPERTY(bool _resetPositionOnAwake MEMBER _resetPositionOnAwake)
    Q_PROPERTY(double _defaultMovePointToViewportCenterTime MEMBER _defaultGlideTime)
    Q_PROPERTY(double zoom READ Zoom NOTIFY zoomChanged)
    Q_PROPERTY(folivo::SceneEvent* _zoomed READ ZoomedForScene CONSTANT)
public:
    enum class PinchZoomMode { PinchCenter = 0, ScreenCenter = 1 };
    Q_ENUM(PinchZoomMode)

    explicit PinchZoomObject(QQuickItem* parent = nullptr);

    QQuickItem* PinchZoomTarget() const { return Content(); }
    void SetPinchZoomTarget(QQuickItem* target) { SetContent(target); }
    double ScaleMax() const { return _scaleMax; }
    void SetScaleMax(double v);
    double ScaleMin() const { return _scaleMin; }
    void SetScaleMin(double v);
    double Zoom() const { return Content() ? Content()->scale() : 1; }
    bool IsPinching() const { return _multiTouchDown; }
    bool VisualizeTouches() const { return _visualizeTouches; }
    void SetVisualizeTouches(bool on);
    // The debug markers (touch 1, touch 2, the pinch centre, the fixed centre), once made.
    QList<QQuickItem*> Markers() const;
    bool SendsEventsToParent() const { return _sendEventsToParent; }

    Q_INVOKABLE void ResetPosition();
    Q_INVOKABLE void ResetScale();
    // Zooms about a point of the view (its own coordinates), as a pinch about that point would.
    void ZoomAbout(QPointF viewPoint, double factor);
    // Glides so that a point of the content (its own, unscaled coordinates) comes to the view's centre.
    Q_INVOKABLE void MoveContentPointToViewportCenter(QPointF localPoint, double time = -1);

    void OnInitializePotentialDrag(PointerData& data) override;
    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;
    void OnScroll(PointerData& data) override;
    void StopMovement() override;

    VoidEvent& PointerDownEvent() { return _pointerDown; }
    VoidEvent& DragBegan() { return _dragBegan; }
    VoidEvent& Drag() { return _drag; }
    VoidEvent& DragEnded() { return _dragEnded; }
    VoidEvent& Zoomed() { return _zoomed; }

signals:
    void zoomChanged();

protected:
    void OnStart() override;
    void LateStep() override;
    bool WantsFrames() const override { return _gliding; }
    void touchEvent(QTouchEvent* event) override;
    void componentComplete() override;

private:
    void BeginPinch(QPointF a, QPointF b);
    void PinchStep(QPointF a, QPointF b);
    void ClampScale();
    void MakeMarkers();
    void PlaceMarkers(QPointF a, QPointF b, QPointF centre);
    bool DecideHandOff(const PointerData& data);
    SceneEvent* ZoomedForScene() { return &_zoomed; }

    PinchZoomMode _zoomMode = PinchZoomMode::PinchCenter;
    // Off unless a scene asks: the touch markers are a developer's aid and never show in the app.
    bool _visualizeTouches = false;
    QList<QPointer<QQuickItem>> _markers;
    QPointer<QQuickItem> _bordersRectTransform;
    QPointer<ScrollView> _parentScrollRect;
    double _scaleMax = 2;
    double _scaleMin = 1;
    double _scaleInit = 1;
    bool _resetPositionOnAwake = true;
    bool _multiTouchDown = false;
    bool _sendEventsToParent = false;
    double _lastDistance = 0;
    QPointF _lastCentre;
    int _primaryTouch = -1;
    double _defaultGlideTime = 0.2;
    bool _gliding = false;
    QPointF _glideFrom;
    QPointF _glideTo;
    double _glideTime = 0;
    double _glideLeft = 0;
    VoidEvent _pointerDown;
    VoidEvent _dragBegan;
    VoidEvent _drag;
    VoidEvent _dragEnded;
    VoidEvent _zoomed;
};

}  // namespace folivo
