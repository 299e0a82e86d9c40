#pragma once

#include "platform/widgets/PointerArea.h"

namespace folivo {

// A horizontal slider's behaviour: the value follows a sideways drag and jumps to a tap; a mostly vertical
// drag goes to the scroll view around it. Arrow keys step, Home and End go to the ends.
class SliderControl : public folivo::PointerArea {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ Value WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(double from READ From WRITE SetFrom NOTIFY rangeChanged)
    Q_PROPERTY(double to READ To WRITE SetTo NOTIFY rangeChanged)
    Q_PROPERTY(double stepSize MEMBER _stepSize NOTIFY rangeChanged)
    Q_PROPERTY(double position READ Position NOTIFY valueChanged)
    Q_PROPERTY(double inset MEMBER _inset NOTIFY rangeChanged)
    Q_PROPERTY(bool focusVisible READ IsFocusVisible NOTIFY focusVisibleChanged)
public:
    explicit SliderControl(QQuickItem* parent = nullptr);

    double Value() const { return _value; }
    void SetValue(double value);
    double From() const { return _from; }
    void SetFrom(double from);
    double To() const { return _to; }
    void SetTo(double to);
    // 0..1 along the track.
    double Position() const;
    bool IsFocusVisible() const { return _focusVisible; }

    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();

    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;
    void OnPointerUp(PointerData& data) override;

signals:
    void valueChanged();
    void rangeChanged();
    void focusVisibleChanged();
    // Only for changes by the user.
    void moved();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetFromScreen(QPointF screen);
    double Clamp(double value) const;

    double _value = 0;
    double _from = 0;
    double _to = 1;
    double _stepSize = 0;
    double _inset = 12;
    bool _focusVisible = false;
    bool _routed = false;
    bool _dragged = false;
    class ScrollView* _routedTo = nullptr;
};

}  // namespace folivo
