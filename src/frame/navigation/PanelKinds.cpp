/*
 * Moves, fades or switches the object of each panel kind between open and closed, or leaves that
 * to an Animator. Panel calls KillTweens and then DoShow or DoHide with a duration in seconds. The
 * object is switched on before a show animates and, where the kind switches it off, only after the
 * hide has run, so it stays visible while it leaves. Tweened changes raise their completion event
 * from the end of a fade or slide. Delayed calls keep their id in a field, where 0 means that none
 * is waiting.
 */
#include "frame/navigation/PanelKinds.h"

#include "frame/navigation/Animator.h"
#include "platform/scene/RectPlacement.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cfloat>
#include <stdexcept>

namespace folivo {

namespace {
// Written as a negation so that NaN, for which the comparison is false, counts as unanimated along
// with 0 and negative values.
bool Unanimated(double speed)
{
    return !(speed > FLT_MIN);
}

double ScreenHeight(const QQuickItem* item)
{
    if (item != nullptr && item->window() != nullptr) {
        return item->window()->height();
    }
    return item != nullptr ? item->height() : 0.0;
}

// Moves the object's layout rectangle; the tween belongs to the panel, not to its opacity group.
TweenPtr Move(Panel* panel, QQuickItem* item, QPointF to, double speed)
{
    auto tween = Tweens::Point(
        panel, [item] { return RectPlacement::AnchoredPosition(item); },
        [item](QPointF p) { RectPlacement::SetAnchoredPosition(item, p); }, to, speed);
    tween->SetUnscaled();
    return tween;
}

[[noreturn]] void DetachedNotImplemented()
{
    throw std::logic_error("PanelSlideToSide cannot slide for a detached navigation.");
}
}  // namespace

// PanelAnimation

void PanelAnimation::OnCreate()
{
    Panel::OnCreate();
    _animator = GetComponent<Animator>();
}

void PanelAnimation::Drive(double speed, bool open)
{
    if (!_animator) {
        return;
    }
    // The Animator gets a rate, not a duration: 0.4 s becomes 2.5. A duration of 0 would divide by
    // zero, so the largest float is sent.
    _animator->SetFloat(QStringLiteral("AnimationTime"), speed == 0 ? static_cast<double>(FLT_MAX) : 1.0 / speed);
    _animator->SetBool(QStringLiteral("IsOpen"), open);
}

void PanelAnimation::DoShow(double speed, NavigationDirection)
{
    Drive(speed, true);
}

void PanelAnimation::DoHide(double speed, NavigationDirection)
{
    Drive(speed, false);
}

// PanelContainer

void PanelContainer::OnCreate()
{
    Panel::OnCreate();
    if (!_subPanels.isEmpty() || Object() == nullptr) {
        return;
    }
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        for (QObject* child : item->children()) {
            // Leaving itself out matters: as its own sub-panel the container would call its Show
            // from DoShow without end.
            if (auto* panel = qobject_cast<Panel*>(child); panel != nullptr && panel != this) {
                _subPanels << panel;
            }
        }
        for (QQuickItem* child : item->childItems()) {
            // Qt reports the effective visibility, so nothing below a hidden item is collected.
            // The walk does not stop at an item that has a panel, so panels nested deeper join the
            // same flat list.
            if (child->isVisible()) {
                collect(child);
            }
        }
    };
    collect(Object());
}

void PanelContainer::DoShow(double speed, NavigationDirection direction)
{
    Activate(true);
    for (Panel* panel : _subPanels) {
        if (panel == nullptr) {
            continue;
        }
        if (_synchronizeTweenTimes) {
            panel->SetOverrideTweenTime(true);
            // Passes the container's full duration even when speed is 0, because the Show below
            // then asks for an unanimated change anyway. The override stays set on the sub-panel
            // afterwards.
            panel->SetTweenTimeOverride(TweenTimeInUse());
        }
        panel->Show(speed > 0, direction);
    }
    // Only this fade decides when ShowCompleted comes; sub-panels left with their own tween times
    // may still be moving then.
    Fade(1, speed, [this] { ShowCompleted()->Raise(); });
}

void PanelContainer::DoHide(double speed, NavigationDirection direction)
{
    for (Panel* panel : _subPanels) {
        if (panel == nullptr) {
            continue;
        }
        if (_synchronizeTweenTimes) {
            panel->SetOverrideTweenTime(true);
            panel->SetTweenTimeOverride(TweenTimeInUse());
        }
        panel->Hide(speed > 0, direction);
    }
    Fade(_alphaWhenClosed, speed, [this] {
        if (!_keepObjectActiveAfterClose) {
            Activate(false);
        }
        HideCompleted()->Raise();
    });
}

// PanelFadeAlpha

void PanelFadeAlpha::DoShow(double speed, NavigationDirection)
{
    Activate(true);
    Fade(1, speed, [this] { ShowCompleted()->Raise(); });
}

void PanelFadeAlpha::DoHide(double speed, NavigationDirection)
{
    // The object goes off only at the end, as it must stay visible while it fades, and before the
    // event, so handlers of HideCompleted find it already off.
    Fade(0, speed, [this] {
        if (!_keepObjectActiveAfterClose) {
            Activate(false);
        }
        HideCompleted()->Raise();
    });
}

// PanelHardSwitch

void PanelHardSwitch::OnCreate()
{
    // Overwrites an earlier setting, so the first enable shows this panel unless a Show or Hide
    // came before.
    SetIsOpenOnStart(true);
    Panel::OnCreate();
}

void PanelHardSwitch::KillTweens()
{
    // The waiting switch-off plays the part of a tween: a Show within the delay must cancel it, or
    // the object would vanish after being shown.
    if (_pendingOff != 0) {
        CancelCall(_pendingOff);
        _pendingOff = 0;
    }
}

void PanelHardSwitch::DoShow(double, NavigationDirection)
{
    Activate(true);
}

void PanelHardSwitch::DoHide(double speed, NavigationDirection)
{
    auto off = [this] {
        _pendingOff = 0;
        Activate(false);
    };
    // Nothing fades here: a hide over 0.4 s leaves the object fully visible for that time and then
    // switches it off.
    _pendingOff = Unanimated(speed) ? CallLater(0, off) : CallLater(speed, off, TimeKind::Scaled);
}

// PanelMoveInOut

QPointF PanelMoveInOut::Target(bool open) const
{
    QQuickItem* item = Object();
    const QSizeF size = RectPlacement::Size(item);
    // Starts from the current position, so a border mode changes one axis and keeps the other.
    QPointF p = RectPlacement::AnchoredPosition(item);
    // Offsets from where the layout puts the panel: shown it sits at its border, hidden just beyond it.
    switch (_movementMode) {
        // y grows upwards here: a panel 200 high hides below the bottom border at -200 and above
        // the top border at +200.
        case BottomBorder:
            p.setY(open ? 0 : -size.height());
            break;
        case TopBorder:
            p.setY(open ? 0 : size.height());
            break;
        case MoveUp:
            // Measured on the window, not the panel: in a window 800 high the closed panel sits at
            // -200.
            p.setY(open ? 0 : -0.25 * ScreenHeight(item));
            break;
        case RightBorder:
            p.setX(open ? 0 : size.width());
            break;
        case LeftBorder:
            p.setX(open ? 0 : -size.width());
            break;
        case DefinedPositions:
            p = open ? _openPosition : _closePosition;
            break;
    }
    return p;
}

void PanelMoveInOut::DoShow(double speed, NavigationDirection)
{
    Activate(true);
    Move(this, Object(), Target(true), speed);
    Fade(1, speed, [this] { ShowCompleted()->Raise(); });
}

void PanelMoveInOut::DoHide(double speed, NavigationDirection)
{
    Move(this, Object(), Target(false), speed);
    Fade(_closeAlpha, speed, [this] {
        if (!_keepObjectActiveAfterClose) {
            Activate(false);
        }
        HideCompleted()->Raise();
    });
}

// PanelMoveUp

void PanelMoveUp::KillTweens()
{
    // Two targets need two calls: the fade belongs to the opacity group or the object, the move to
    // the panel.
    StopGroupTweens();
    Tween::KillTweensOf(this);
}

void PanelMoveUp::DoShow(double speed, NavigationDirection direction)
{
    Activate(true);
    CancelCall(_pendingShow);
    _pendingShow = CallLater(
        0.2,
        [this, speed, direction] {
            _pendingShow = 0;
            PanelFadeAlpha::DoShow(speed, direction);
            QQuickItem* item = Object();
            const double h = RectPlacement::Size(item).height();
            // Placed at its start only after the delay, together with the fade: a panel 400 high
            // jumps to -100 and rises to 0. x is reset to 0 as well.
            RectPlacement::SetAnchoredPosition(item, {0, -0.25 * h});
            Move(this, item, {0, 0}, speed);
        },
        TimeKind::Scaled);
}

void PanelMoveUp::DoHide(double speed, NavigationDirection direction)
{
    // The latest request wins: a show still waiting for its delay must not bring the panel back.
    CancelCall(_pendingShow);
    _pendingShow = 0;
    PanelFadeAlpha::DoHide(speed, direction);
    QQuickItem* item = Object();
    const double h = RectPlacement::Size(item).height();
    const QPointF now = RectPlacement::AnchoredPosition(item);
    Move(this, item, {now.x(), -0.25 * h}, speed)->OnComplete([this] { Activate(false); });
}

// PanelScale

void PanelScale::DoShow(double speed, NavigationDirection)
{
    Activate(true);
    QQuickItem* item = Object();
    // Sets the end values directly, without tweens, and raises the completion event within this
    // call.
    if (Unanimated(speed)) {
        if (item != nullptr) {
            item->setScale(1);
        }
        SetAlpha(1);
        ShowCompleted()->Raise();
        return;
    }
    if (item != nullptr) {
        Tweens::Scale(item, 1, speed)->SetUnscaled().SetTarget(this);
    }
    Fade(1, speed, [this] { ShowCompleted()->Raise(); });
}

void PanelScale::DoHide(double speed, NavigationDirection)
{
    QQuickItem* item = Object();
    if (Unanimated(speed)) {
        if (item != nullptr) {
            item->setScale(_closeScale);
        }
        SetAlpha(_closeAlpha);
        Activate(false);
        HideCompleted()->Raise();
        return;
    }
    if (item != nullptr) {
        Tweens::Scale(item, _closeScale, speed)->SetUnscaled().SetTarget(this);
    }
    Fade(_closeAlpha, speed, [this] {
        Activate(false);
        HideCompleted()->Raise();
    });
}

// The completing kinds

void CompletingPanel::KillTweens()
{
    // Finishing a tween runs its completion handlers, which may ask for a new show or hide and so
    // add to _tweens; looping over a list moved out of the field keeps the iteration valid.
    const auto running = std::move(_tweens);
    _tweens.clear();
    for (const TweenPtr& tween : running) {
        if (tween->IsActive()) {
            tween->Kill(true);
        }
    }
}

void PanelSlideIn::DoShow(double speed, NavigationDirection)
{
    Activate(true);
    // Slides from the current position to a fixed one, so the direction plays no part.
    auto tween = Move(this, Object(), _showPosition, speed);
    tween->OnComplete([this] { ShowCompleted()->Raise(); });
    Keep(tween);
}

void PanelSlideIn::DoHide(double speed, NavigationDirection)
{
    auto tween = Move(this, Object(), _hidePosition, speed);
    tween->OnComplete([this] {
        if (_deactivateOnHideComplete) {
            Activate(false);
        }
        HideCompleted()->Raise();
    });
    Keep(tween);
}

void PanelSlideToSide::DoShow(double speed, NavigationDirection direction)
{
    // An unanimated hide may have left a deactivation waiting; uncancelled, it would switch off
    // the panel just shown.
    if (_pendingOff != 0) {
        CancelCall(_pendingOff);
        _pendingOff = 0;
    }
    Activate(true);
    QQuickItem* item = Object();
    const double w = RectPlacement::Size(item).width();
    const double y = RectPlacement::AnchoredPosition(item).y();
    if (direction == NavigationDirection::Detached) {
        DetachedNotImplemented();
    }
    // With a width of 400 a forward show starts at x = 400 and slides left to 0; a backward one
    // starts at -400. y is kept.
    RectPlacement::SetAnchoredPosition(item, {direction == NavigationDirection::Forward ? w : -w, y});
    auto tween = Move(this, item, {0, y}, speed);
    tween->OnComplete([this] { ShowCompleted()->Raise(); });
    Keep(tween);
}

void PanelSlideToSide::DoHide(double speed, NavigationDirection direction)
{
    if (Unanimated(speed)) {
        // Out of reach at once: until the deactivation, a tap must not land on a screen that is gone (at the
        // start every screen stands in the window for that frame).
        if (QQuickItem* item = Object()) {
            RectPlacement::SetAnchoredPosition(
                item, {RectPlacement::Size(item).width(), RectPlacement::AnchoredPosition(item).y()});
        }
        _pendingOff = CallLater(0, [this] {
            _pendingOff = 0;
            Activate(false);
        });
        return;
    }
    if (direction == NavigationDirection::Detached) {
        DetachedNotImplemented();
    }
    QQuickItem* item = Object();
    const double w = RectPlacement::Size(item).width();
    const double y = RectPlacement::AnchoredPosition(item).y();
    RectPlacement::SetAnchoredPosition(item, {0, y});
    // Forward moves only half the width away, -200 for a width of 400, while a panel shown forward
    // travels its full width; otherwise this one leaves completely, to 400.
    auto tween = Move(this, item, {direction == NavigationDirection::Forward ? -0.5 * w : w, y}, speed);
    tween->OnComplete([this] {
        if (_deactivateOnHideComplete) {
            Activate(false);
        }
        HideCompleted()->Raise();
    });
    Keep(tween);
    CreateFader(speed);
}

// Dims the panel while it slides out: a black rectangle over it goes from transparent to
// _faderFinalAlpha in the same time and is then deleted. Without an item or an engine the slide
// simply runs undimmed.
void PanelSlideToSide::CreateFader(double speed)
{
    QQuickItem* item = Object();
    QQmlEngine* engine = qmlEngine(this);
    if (item == nullptr || engine == nullptr) {
        return;
    }
    QQmlComponent component(engine);
    component.setData("import QtQuick\nRectangle { color: \"black\"; opacity: 0 }", QUrl());
    auto* fader = qobject_cast<QQuickItem*>(component.create());
    if (fader == nullptr) {
        return;
    }
    fader->setObjectName(QStringLiteral("fader"));
    // Two parents for two jobs: the QObject parent deletes the fader with the item, the visual
    // parent draws it over the item and moves it along.
    fader->setParent(item);
    fader->setParentItem(item);
    fader->setSize(item->size());
    // The item may be destroyed, and the fader with it, before the tween ends; the guard is null
    // then, and deleting null does nothing.
    QPointer<QQuickItem> guard(fader);
    auto tween = Tweens::Opacity(fader, _faderFinalAlpha, speed);
    tween->SetUnscaled().OnComplete([guard] { delete guard.data(); });
    // Kept so that KillTweens finishes the fader too; otherwise an interrupted hide could leave it
    // dimming the panel shown next.
    Keep(tween);
}

}  // namespace folivo
