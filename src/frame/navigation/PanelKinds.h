/*
 * Declares the concrete panels, which differ in how they carry out a show or hide and in what they
 * do with an animation still running. Panel drives them: KillTweens first, then DoShow or DoHide
 * with the duration. The kinds built on CompletingPanel keep their tweens in a list and finish
 * them on a new request, while the fading kinds stop their fade through StopGroupTweens. QML
 * configures them through the MEMBER properties, which are read while a request is carried out.
 */
#pragma once

#include "frame/navigation/Panel.h"
#include "platform/scene/Tween.h"

#include <QPointF>
#include <QQmlListProperty>

#include <vector>

namespace folivo {

class Animator;

// Hands show and hide to the object's Animator ("IsOpen", "AnimationTime"); raises no completion events.
class PanelAnimation : public folivo::Panel {
    Q_OBJECT
    QML_ELEMENT
public:
    using Panel::Panel;

protected:
    void OnCreate() override;
    // There are no tweens to stop: the next DoShow or DoHide gives the Animator a new "IsOpen"
    // value.
    void KillTweens() override {}
    void DoShow(double speed, NavigationDirection direction) override;
    void DoHide(double speed, NavigationDirection direction) override;

private:
    void Drive(double speed, bool open);
    QPointer<Animator> _animator;
};

// Shows and hides its sub-panels together with its own fade.
class PanelContainer : public folivo::Panel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _keepObjectActiveAfterClose MEMBER _keepObjectActiveAfterClose)
    Q_PROPERTY(double _alphaWhenClosed MEMBER _alphaWhenClosed)
    Q_PROPERTY(bool _synchronizeTweenTimes MEMBER _synchronizeTweenTimes)
    Q_PROPERTY(QQmlListProperty<folivo::Panel> _subPanels READ SubPanelsList)
public:
    using Panel::Panel;
    // Works on _subPanels itself, so panels listed in QML make OnCreate skip its search.
    QQmlListProperty<Panel> SubPanelsList() { return {this, &_subPanels}; }
    const QList<Panel*>& SubPanels() const { return _subPanels; }

protected:
    void OnCreate() override;
    // Stops the container's own fade; the sub-panels stop theirs in their own Show and Hide.
    void KillTweens() override { StopGroupTweens(); }
    void DoShow(double speed, NavigationDirection direction) override;
    void DoHide(double speed, NavigationDirection direction) override;

private:
    bool _keepObjectActiveAfterClose = false;
    // 1 leaves the container itself opaque when closed; the sub-panels do the visible hiding.
    double _alphaWhenClosed = 1;
    // Gives the sub-panels the container's tween time before a show or hide, in place of their own
    // setting.
    bool _synchronizeTweenTimes = true;
    // Not owned by this list; null entries are skipped.
    QList<Panel*> _subPanels;
};

// Fades to 1 on show and to 0 on hide. The object is switched on before the fade in and, unless it
// is to be kept active, off after the fade out.
class PanelFadeAlpha : public folivo::Panel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _keepObjectActiveAfterClose MEMBER _keepObjectActiveAfterClose)
public:
    using Panel::Panel;

protected:
    void KillTweens() override { StopGroupTweens(); }
    void DoShow(double speed, NavigationDirection direction) override;
    void DoHide(double speed, NavigationDirection direction) override;
    bool _keepObjectActiveAfterClose = false;
};

// Switches its object on and off; raises no completion events.
class PanelHardSwitch : public folivo::Panel {
    Q_OBJECT
    QML_ELEMENT
public:
    using Panel::Panel;

protected:
    void OnCreate() override;
    void KillTweens() override;
    void DoShow(double speed, NavigationDirection direction) override;
    void DoHide(double speed, NavigationDirection direction) override;

private:
    // Id of the delayed switch-off, 0 when none is waiting.
    int _pendingOff = 0;
};

// Moves in from or out to a border (or between two positions) while it fades.
class PanelMoveInOut : public folivo::Panel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MovementMode _movementMode MEMBER _movementMode)
    Q_PROPERTY(QPointF _openPosition MEMBER _openPosition)
    Q_PROPERTY(QPointF _closePosition MEMBER _closePosition)
    Q_PROPERTY(double _closeAlpha MEMBER _closeAlpha)
    Q_PROPERTY(bool _keepObjectActiveAfterClose MEMBER _keepObjectActiveAfterClose)
public:
    // QML can set the mode by number, so a reordering must keep the explicit values; LeftBorder is
    // 5, apart from the other borders.
    enum MovementMode {
        BottomBorder = 0,
        TopBorder = 1,
        MoveUp = 2,
        RightBorder = 3,
        DefinedPositions = 4,
        LeftBorder = 5
    };
    Q_ENUM(MovementMode)
    using Panel::Panel;

    QPointF OpenPosition() const { return _openPosition; }
    void SetOpenPosition(QPointF p) { _openPosition = p; }
    QPointF ClosePosition() const { return _closePosition; }
    void SetClosePosition(QPointF p) { _closePosition = p; }
    double CloseAlpha() const { return _closeAlpha; }
    void SetCloseAlpha(double a) { _closeAlpha = a; }
    void SetMovementMode(MovementMode mode) { _movementMode = mode; }

protected:
    void KillTweens() override { StopGroupTweens(); }
    void DoShow(double speed, NavigationDirection direction) override;
    void DoHide(double speed, NavigationDirection direction) override;

private:
    QPointF Target(bool open) const;
    MovementMode _movementMode = BottomBorder;
    // Both positions are read only in DefinedPositions; the other modes compute their target from
    // the size of the panel or the window.
    QPointF _openPosition;
    QPointF _closePosition;
    double _closeAlpha = 0;
    bool _keepObjectActiveAfterClose = false;
};

// Fades in while it rises a quarter of its height, 0.2 s after it was asked to show.
class PanelMoveUp : public folivo::PanelFadeAlpha {
    Q_OBJECT
    QML_ELEMENT
public:
    using PanelFadeAlpha::PanelFadeAlpha;

protected:
    void KillTweens() override;
    void DoShow(double speed, NavigationDirection direction) override;
    void DoHide(double speed, NavigationDirection direction) override;

private:
    // Id of a show still waiting for its delay, 0 once it has begun or a hide has cancelled it.
    int _pendingShow = 0;
};

// Scales and fades together, to 1 on show and to the two closed values on hide. The object is
// switched off after a hide, with no option to keep it active.
class PanelScale : public folivo::Panel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double _closeAlpha MEMBER _closeAlpha)
    Q_PROPERTY(double _closeScale MEMBER _closeScale)
public:
    using Panel::Panel;

protected:
    void KillTweens() override { StopGroupTweens(); }
    void DoShow(double speed, NavigationDirection direction) override;
    void DoHide(double speed, NavigationDirection direction) override;

private:
    double _closeAlpha = 0;
    double _closeScale = 0;
};

// The kinds that finish an interrupted move at once instead of dropping it.
class CompletingPanel : public folivo::Panel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using Panel::Panel;

protected:
    void KillTweens() override;
    // Registers a tween for KillTweens, which finishes only what is listed here. Tweens that have
    // ended stay in the list until then and are skipped as inactive.
    void Keep(const TweenPtr& tween) { _tweens.push_back(tween); }
    std::vector<TweenPtr> _tweens;
};

// Slides between two fixed positions without a fade, whatever the direction; the completion events
// come from the end of the slide.
class PanelSlideIn : public folivo::CompletingPanel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPointF _showPosition MEMBER _showPosition)
    Q_PROPERTY(QPointF _hidePosition MEMBER _hidePosition)
    Q_PROPERTY(bool _deactivateOnHideComplete MEMBER _deactivateOnHideComplete)
public:
    using CompletingPanel::CompletingPanel;

protected:
    void DoShow(double speed, NavigationDirection direction) override;
    void DoHide(double speed, NavigationDirection direction) override;

private:
    QPointF _showPosition;
    QPointF _hidePosition;
    // Read when the slide ends, so a change made during the hide still counts.
    bool _deactivateOnHideComplete = true;
};

// Screens: slides in from the side of the direction, and dims what it leaves behind.
class PanelSlideToSide : public folivo::CompletingPanel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double _faderFinalAlpha MEMBER _faderFinalAlpha)
    Q_PROPERTY(bool _deactivateOnHideComplete MEMBER _deactivateOnHideComplete)
public:
    using CompletingPanel::CompletingPanel;

protected:
    void DoShow(double speed, NavigationDirection direction) override;
    void DoHide(double speed, NavigationDirection direction) override;

private:
    void CreateFader(double speed);
    // Opacity that the black cover reaches at the end of an animated hide; at 0.4, 60 % of the
    // panel's brightness remains.
    double _faderFinalAlpha = 0.4;
    bool _deactivateOnHideComplete = true;
    // Id of the deactivation that follows an unanimated hide, 0 when none is waiting. It is no
    // tween, so KillTweens does not reach it; DoShow cancels it.
    int _pendingOff = 0;
};

}  // namespace folivo
