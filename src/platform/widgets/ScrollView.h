#pragma once

#include "platform/scene/Event.h"
#include "platform/widgets/PointerArea.h"

#include <QPointer>
#include <QSizeF>

namespace folivo {

// The toolkit's scroll view: a viewport (this item, clipped) over one content item, moved by drag, wheel and
// keys, with inertia and elastic ends, stepping on the frame clock only while it moves. Positions are the
// content's anchored position: x is its offset from the left edge (0 or less), y how far it is scrolled down
// (0 or more), as a layout with y pointing up would say. Subclasses replace the press, drag, stop and late
// steps. A drag across the axes this view cannot scroll goes to the scroll view around it.
class ScrollView : public folivo::PointerArea {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* content READ Content WRITE SetContent NOTIFY contentChanged)
    Q_PROPERTY(bool horizontal READ Horizontal WRITE SetHorizontal NOTIFY axesChanged)
    Q_PROPERTY(bool vertical READ Vertical WRITE SetVertical NOTIFY axesChanged)
    Q_PROPERTY(MovementType movementType READ GetMovementType WRITE SetMovementType NOTIFY movementTypeChanged)
    Q_PROPERTY(double elasticity MEMBER _elasticity NOTIFY settingsChanged)
    Q_PROPERTY(bool inertia READ Inertia WRITE SetInertia NOTIFY settingsChanged)
    Q_PROPERTY(double decelerationRate MEMBER _decelerationRate NOTIFY settingsChanged)
    Q_PROPERTY(double scrollSensitivity MEMBER _scrollSensitivity NOTIFY settingsChanged)
    Q_PROPERTY(bool handOffToParent MEMBER _handOffToParent NOTIFY settingsChanged)
    Q_PROPERTY(bool keyboardScrolling MEMBER _keyboardScrolling NOTIFY settingsChanged)
    Q_PROPERTY(double contentX READ ContentX WRITE SetContentX NOTIFY positionChanged)
    Q_PROPERTY(double contentY READ ContentY WRITE SetContentY NOTIFY positionChanged)
    Q_PROPERTY(QPointF velocity READ Velocity NOTIFY velocityChanged)
    Q_PROPERTY(bool moving READ IsMoving NOTIFY movingChanged)
    Q_PROPERTY(bool atYBeginning READ AtYBeginning NOTIFY positionChanged)
    Q_PROPERTY(bool atYEnd READ AtYEnd NOTIFY positionChanged)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Q_ENUM(MovementType)

    explicit ScrollView(QQuickItem* parent = nullptr);
    ~ScrollView() override;

    QQuickItem* Content() const { return _content; }
    void SetContent(QQuickItem* content);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on);
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on);
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type);
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on);
    double Elasticity() const { return _elasticity; }
    void SetElasticity(double e) { _elasticity = e; }
    double DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(double r) { _decelerationRate = r; }

    // The content's anchored position (see above) and its velocity in the same space, units per second.
    QPointF ContentAnchoredPosition() const { return _position; }
    void SetContentAnchoredPosition(QPointF position);
    QPointF Velocity() const { return _velocity; }
    void SetVelocity(QPointF velocity);
    double ContentX() const { return -_position.x(); }
    void SetContentX(double x) { SetContentAnchoredPosition({-x, _position.y()}); }
    double ContentY() const { return _position.y(); }
    void SetContentY(double y) { SetContentAnchoredPosition({_position.x(), y}); }
    // 0..1 per axis: x 0 at the left end, y 1 at the top (as the layout's y points up).
    QPointF NormalizedPosition() const;
    void SetNormalizedPosition(QPointF normalized);
    QSizeF ViewportSize() const { return size(); }
    // The content's size as laid out, times its scale.
    QSizeF ContentSize() const;
    bool IsMoving() const { return _moving; }
    bool AtYBeginning() const { return _position.y() <= 0.5; }
    bool AtYEnd() const;
    // How far the content is outside its bounds, were it moved by `delta`.
    QPointF CalculateOffset(QPointF delta) const;

    Q_INVOKABLE virtual void StopMovement();
    // Scrolls the least distance that shows `item` (a descendant of the content) whole.
    Q_INVOKABLE void EnsureVisible(QQuickItem* item, double margin = 0);
    Q_INVOKABLE void ScrollToTop() { SetContentAnchoredPosition({_position.x(), 0}); }

    void OnInitializePotentialDrag(PointerData& data) override;
    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;
    void OnScroll(PointerData& data) override;

    // Raised whenever the position changes (drag, glide, wheel, code).
    Event<QPointF> ValueChanged;

signals:
    void contentChanged();
    void axesChanged();
    void movementTypeChanged();
    void settingsChanged();
    void positionChanged();
    void velocityChanged();
    void movingChanged();
    void dragStarted();
    void dragEnded();

protected:
    // Runs once, at the first frame the view is complete.
    virtual void OnStart() {}
    // A subclass that steps per frame on its own (a glide, a touch watch) answers true to keep frames coming.
    virtual bool WantsFrames() const { return false; }
    // The per-frame step after all updates: elastic return, inertia, velocity while dragging.
    virtual void LateStep();
    // Begins the view's own drag: the content follows the pointer from here on.
    void BeginOwnDrag(const PointerData& data);
    void DragOwn(const PointerData& data);
    void EndOwnDrag(const PointerData& data);
    // Keeps frames coming while the view moves, and stops them when it rests.
    void WakeUp();
    // The viewport-local point (y up) of a screen point.
    QPointF LocalPoint(QPointF screen) const;

    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void keyPressEvent(QKeyEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

    bool OwnDragging() const { return _ownDragging; }
    ScrollView* HandedOffTo() const { return _handedOffTo; }

private:
    void ApplyPosition();
    void Frame();
    void SetMoving(bool moving);
    void ContentResized();
    void FollowFocus();

    QPointer<QQuickItem> _content;
    bool _horizontal = false;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    double _elasticity = 0.1;
    bool _inertia = true;
    double _decelerationRate = 0.135;
    double _scrollSensitivity = 1;
    bool _handOffToParent = true;
    bool _keyboardScrolling = true;
    QPointF _position;
    QPointF _velocity;
    QPointF _prevPosition;
    QPointF _startCursor;
    QPointF _contentStart;
    bool _ownDragging = false;
    bool _moving = false;
    bool _started = false;
    int _hook = 0;
    QPointer<ScrollView> _handedOffTo;
    QMetaObject::Connection _focusConnection;
};

}  // namespace folivo
