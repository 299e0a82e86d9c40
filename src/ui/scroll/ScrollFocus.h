#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Tween.h"
#include "platform/widgets/ScrollView.h"

#include <QPointer>
#include <QQmlListProperty>
#include <QRectF>

namespace folivo {

// Scrolls a vertical list so that an element is fully visible, and can keep an element where it was on
// screen while the layout around it changes (a chapter that unfolds its contents).
class ScrollRectFocusSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
    Q_PROPERTY(QQuickItem* _visibleArea MEMBER _visibleArea)
    Q_PROPERTY(bool _animated MEMBER _animated)
    Q_PROPERTY(double _bottomPadding MEMBER _bottomPadding)
public:
    using Component::Component;
    void Configure(ScrollView* view, QQuickItem* visibleArea, bool animated = false, double bottomPadding = 0)
    {
        _scrollRect = view;
        _visibleArea = visibleArea;
        _animated = animated;
        _bottomPadding = bottomPadding;
    }

    Q_INVOKABLE void SetFocusToElementVertically(QQuickItem* target, bool pinAtElementPosition);
    // The element's rectangle in the visible area (y down); empty when it cannot be mapped.
    std::optional<QRectF> RectIn(QQuickItem* target) const;

private:
    void Focus(QQuickItem* target);
    void BringToBorder(QQuickItem* target, bool toTop);
    void KillTween();

    QPointer<ScrollView> _scrollRect;
    QPointer<QQuickItem> _visibleArea;
    bool _animated = false;
    double _bottomPadding = 0;
    std::shared_ptr<Tween> _focusPositionTween;
    QRectF targetRectInViewport;
    int _pending = 0;
};

// Keeps a header above and a footer below the scrolled content: they move with it but stay at their start
// when the content is pulled past them.
class ScrollRectWithHeaderAndFooter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _verticalLayoutGroup MEMBER _verticalLayoutGroup)
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
    Q_PROPERTY(QQuickItem* _headerRT MEMBER _headerRT)
    Q_PROPERTY(bool _pinHeader MEMBER _pinHeader)
    Q_PROPERTY(QQuickItem* _footerRT MEMBER _footerRT)
    Q_PROPERTY(bool _pinFooter MEMBER _pinFooter)
public:
    using Component::Component;
    void Place();

protected:
    void OnReady() override;

private:
    QPointer<QQuickItem> _verticalLayoutGroup;
    QPointer<ScrollView> _scrollRect;
    QPointer<QQuickItem> _headerRT;
    bool _pinHeader = true;
    QPointer<QQuickItem> _footerRT;
    bool _pinFooter = true;
    bool _initialized = false;
    double _headerPosYStart = -1;
    double _footerPosYStart = -1;
    double _footerGap = 0;
};

// A list element that the active-state handler may switch off while it is outside the viewport.
class ScrollRectContentObject : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _isActiveScrollContent MEMBER _isActiveScrollContent)
    Q_PROPERTY(bool _calculateByBorders MEMBER _calculateByBorders)
public:
    using Component::Component;
    bool IsActiveScrollContent() const { return _isActiveScrollContent; }
    bool CalculateByBorders() const { return _calculateByBorders; }
    QQuickItem* RectTransform() const { return Object(); }
    bool IsInVisibleArea(QQuickItem* visibleArea) const;
    // Whether the handler has it switched on; an off element draws nothing and takes no input, but keeps its
    // place in the layout.
    bool IsShown() const;
    void SetShown(bool shown);

private:
    bool _isActiveScrollContent = true;
    bool _calculateByBorders = false;
    double _keptOpacity = 1;
    bool _hidden = false;
};

// Switches off the list elements outside the viewport and on again when they come back.
class ScrollRectContentActiveStateHandler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
public:
    using Component::Component;
    QList<ScrollRectContentObject*> TargetContents();
    void Check();

protected:
    void OnReady() override;

private:
    QPointer<ScrollView> _scrollRect;
    QList<QPointer<ScrollRectContentObject>> _targetContents;
};

// Scrolls a view back to its top-left corner.
class ScrollViewPositionResetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
public:
    using Component::Component;
    Q_INVOKABLE void ResetScrollRectPosition();
    bool IsTweening() const { return _tween && _tween->IsActive(); }

private:
    QPointer<ScrollView> _scrollRect;
    std::shared_ptr<Tween> _tween;
};

}  // namespace folivo
