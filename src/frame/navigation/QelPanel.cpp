/*
 * Shows and hides panels by playing tweens and running extensions around them. QelComponentCreator
 * turns scene records into tween and extension objects, QelTransition merges what the tweens
 * return into one sequence, and QelPanel decides whether a request runs and keeps the open state.
 * A show counts as open only when ShowCompleted comes back through the listener set in OnReady,
 * while a hide marks the panel closed before its sequence starts. QelTransitionSetter gives many
 * panels one shared transition, so the tweens keep no panel state and receive the panel with each
 * call.
 */
#include "frame/navigation/QelPanel.h"

#include "platform/device/Device.h"
#include "platform/scene/OpacityGroup.h"
#include "platform/scene/RectPlacement.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace folivo {

namespace {

// Filled by position in CreateTweeningObjects, so the order of these fields and of the values
// there must change together.
struct TweenSpec {
    TweenParameters::TweenType type;
    double speed;
    double delay;
    bool animateShow;
    bool animateHide;
    bool reverseDirection;
};

TweenPtr Alpha(QelPanel* panel, double to, double speed)
{
    return Tweens::Number(
        panel->AlphaTarget(), [panel] { return panel->Alpha(); }, [panel](double a) { panel->SetAlpha(a); }, to, speed);
}

TweenPtr ScaleOf(QQuickItem* item, double to, double speed)
{
    return Tweens::Scale(item, to, speed);
}

// Tween kinds hold a copy of their record; the record itself is never changed by playing.
class QelDefineTween : public IQelTransitionTween {
public:
    explicit QelDefineTween(const TweenSpec& parameters) : _parameters(parameters) {}

protected:
    // An unanimated call takes the same path with speed and delay 0, so it too ends through the
    // sequence's completion.
    double Speed(bool animate) const { return animate ? _parameters.speed : 0.0; }
    double Delay(bool animate) const { return animate ? _parameters.delay : 0.0; }
    TweenSpec _parameters;
};

// Fades alpha to 1 or 0. The tween itself ends on the wanted value, so nothing is left to restore
// and the callback is cleared. With animateShow or animateHide off, that side returns no tween and
// leaves alpha untouched.
class QelAlphaFadeTween : public QelDefineTween {
public:
    using QelDefineTween::QelDefineTween;
    TweenPtr Show(QelPanel* panel, bool animate, NavigationDirection, std::function<void()>& callback) override
    {
        callback = nullptr;
        if (!_parameters.animateShow) {
            return nullptr;
        }
        auto tween = Alpha(panel, 1, Speed(animate));
        tween->SetDelay(Delay(animate));
        return tween;
    }
    TweenPtr Hide(QelPanel* panel, bool animate, NavigationDirection, std::function<void()>& callback) override
    {
        callback = nullptr;
        if (!_parameters.animateHide) {
            return nullptr;
        }
        auto tween = Alpha(panel, 0, Speed(animate));
        tween->SetDelay(Delay(animate));
        return tween;
    }
};

// Grows the item from 0 to 1 while alpha goes to 1, and shrinks it while alpha goes to 0. It is
// alpha that keeps the panel unseen afterwards, since the callback of Hide puts the scale back to
// 1.
class QelScaleTween : public QelDefineTween {
public:
    using QelDefineTween::QelDefineTween;
    TweenPtr Show(QelPanel* panel, bool animate, NavigationDirection, std::function<void()>& callback) override
    {
        callback = nullptr;
        QQuickItem* item = panel->Object();
        if (item == nullptr) {
            return nullptr;
        }
        RectPlacement::SetAnchoredPosition(item, {0, 0});
        if (!_parameters.animateShow || !animate) {
            // Shown at once: fully there, whatever an earlier hide left behind.
            item->setScale(1);
            panel->SetAlpha(1);
            return nullptr;
        }
        // Set before the tween is built, because the record's delay would otherwise leave the item
        // at its old size until the growth starts.
        item->setScale(0);
        auto sequence = MakeSequence();
        sequence->Insert(0, Alpha(panel, 1, Speed(animate)));
        sequence->Insert(0, ScaleOf(item, 1, Speed(animate)));
        sequence->SetDelay(Delay(animate));
        return sequence;
    }
    TweenPtr Hide(QelPanel* panel, bool animate, NavigationDirection, std::function<void()>& callback) override
    {
        QPointer<QQuickItem> item = panel->Object();
        QPointer<QelPanel> guard = panel;
        // Set before the early return below, so a record with animateHide off still hides the
        // panel through its alpha. The pointers are watched because the panel or item may be gone
        // when the callback runs.
        callback = [guard, item] {
            if (guard) {
                guard->SetAlpha(0);
            }
            if (item) {
                item->setScale(1);
            }
        };
        if (!_parameters.animateHide || item == nullptr) {
            return nullptr;
        }
        item->setScale(1);
        auto sequence = MakeSequence();
        sequence->Insert(0, Alpha(panel, 0, Speed(animate)));
        sequence->Insert(0, ScaleOf(item, 0, Speed(animate)));
        sequence->SetDelay(Delay(animate));
        return sequence;
    }
};

// Slides the item between its resting place, the corner of the safe area, and a point one screen
// width aside. With the corner at x 20 and a width of 1000, a show runs from -980 to 20 and a hide
// from 20 to 1020: in from the left, out to the right. Reversed, the show starts at 1020 and the
// hide ends at -980.
class QelSlideToSideTween : public QelDefineTween {
public:
    using QelDefineTween::QelDefineTween;
    TweenPtr Show(QelPanel* panel, bool animate, NavigationDirection direction,
                  std::function<void()>& callback) override
    {
        callback = nullptr;
        // The slide moves only x, so alpha, which an earlier hide left at 0, has to be raised
        // here.
        panel->SetAlpha(1);
        QQuickItem* item = panel->Object();
        if (!_parameters.animateShow || item == nullptr) {
            return nullptr;
        }
        const QPointF origin = SafeOrigin();
        // Puts y in place as well, which the tween does not drive; From then supplies the starting
        // x.
        RectPlacement::SetAnchoredPosition(item, origin);
        const double w = ScreenWidth(item);
        const double x0 = origin.x();
        auto tween = X(item, x0, Speed(animate));
        tween->From(Reversed(direction) ? x0 + w : x0 - w);
        tween->SetDelay(Delay(animate));
        return tween;
    }
    TweenPtr Hide(QelPanel* panel, bool animate, NavigationDirection direction,
                  std::function<void()>& callback) override
    {
        QPointer<QQuickItem> item = panel->Object();
        QPointer<QelPanel> guard = panel;
        const QPointF origin = SafeOrigin();
        // Moves the item back only after alpha is 0, so the jump is not seen and a later show does
        // not find the item a screen width away.
        callback = [guard, item, origin] {
            if (guard) {
                guard->SetAlpha(0);
            }
            if (item) {
                RectPlacement::SetAnchoredPosition(item, origin);
            }
        };
        if (!_parameters.animateHide || item == nullptr) {
            return nullptr;
        }
        const double w = ScreenWidth(item);
        auto tween = X(item, Reversed(direction) ? origin.x() - w : origin.x() + w, Speed(animate));
        tween->SetDelay(Delay(animate));
        return tween;
    }

private:
    // Back and Detached keep the plain direction even with reverseDirection set, so forward and
    // back navigation then move opposite ways.
    bool Reversed(NavigationDirection direction) const
    {
        return _parameters.reverseDirection && direction == NavigationDirection::Forward;
    }
    static QPointF SafeOrigin()
    {
        const QRectF safe = Device::Current().SafeArea();
        return {safe.x(), safe.y()};
    }
    static double ScreenWidth(const QQuickItem* item)
    {
        // An item outside a window has no screen to measure, so its own width stands in.
        return item->window() != nullptr ? item->window()->width() : item->width();
    }
    static std::shared_ptr<ValueTween<double>> X(QQuickItem* item, double to, double speed)
    {
        return Tweens::Number(
            item, [item] { return RectPlacement::AnchoredPosition(item).x(); },
            [item](double x) {
                RectPlacement::SetAnchoredPosition(item, {x, RectPlacement::AnchoredPosition(item).y()});
            },
            to, speed);
    }
};

class QelDefineExtension : public IQelTransitionExtension {
public:
    explicit QelDefineExtension(int index) : _index(index) {}

protected:
    int _index;
};

// Takes the item out of view entirely; QelTransition::Show makes it visible again before it plays.
class QelSetInactiveExt : public QelDefineExtension {
public:
    using QelDefineExtension::QelDefineExtension;
    void Act(QelPanel* panel) override
    {
        if (QQuickItem* item = panel->Object()) {
            item->setVisible(false);
        }
    }
};

// Moves the item to place _index among its parent's children. With children A, B, C, moving A to 2
// gives B, C, A, and moving C to 0 gives C, A, B. An index outside the list is logged and changes
// nothing.
class QelSetSiblingIndexExt : public QelDefineExtension {
public:
    using QelDefineExtension::QelDefineExtension;
    void Act(QelPanel* panel) override
    {
        QQuickItem* item = panel->Object();
        QQuickItem* parent = item != nullptr ? item->parentItem() : nullptr;
        if (parent == nullptr) {
            return;
        }
        const auto siblings = parent->childItems();
        if (_index >= siblings.size() || _index < 0) {
            Log::Error(
                QStringLiteral("Error: Can not set sibling index to a value higher than the number of silblings"));
            return;
        }
        QQuickItem* at = siblings[_index];
        if (at == item) {
            return;
        }
        // Taking the item out shifts the later siblings down by one, so a move up goes behind the
        // target and a move down in front of it. One call for both cases would land a place off.
        if (siblings.indexOf(item) < _index) {
            item->stackAfter(at);
        } else {
            item->stackBefore(at);
        }
    }
};

}  // namespace

// Keeps the order of the records and skips null and None ones: None, AlphaFade, Scale gives two
// tweens. The values are copied, so later edits of a record do not reach a tween already built.
std::vector<std::unique_ptr<IQelTransitionTween>> QelComponentCreator::CreateTweeningObjects(
    const QList<TweenParameters*>& parameters)
{
    std::vector<std::unique_ptr<IQelTransitionTween>> tweens;
    for (const TweenParameters* p : parameters) {
        if (p == nullptr) {
            continue;
        }
        const TweenSpec values{p->type, p->speed, p->delay, p->animateShow, p->animateHide, p->reverseDirection};
        switch (p->type) {
            case TweenParameters::AlphaFade:
                tweens.push_back(std::make_unique<QelAlphaFadeTween>(values));
                break;
            case TweenParameters::SlideToSide:
                tweens.push_back(std::make_unique<QelSlideToSideTween>(values));
                break;
            case TweenParameters::Scale:
                tweens.push_back(std::make_unique<QelScaleTween>(values));
                break;
            case TweenParameters::None:
                break;
        }
    }
    return tweens;
}

std::map<int, std::vector<std::unique_ptr<IQelTransitionExtension>>> QelComponentCreator::CreateExtensionObjects(
    const QList<ExtensionParameters*>& parameters)
{
    std::map<int, std::vector<std::unique_ptr<IQelTransitionExtension>>> extensions;
    for (const ExtensionParameters* p : parameters) {
        if (p == nullptr) {
            continue;
        }
        auto& list = extensions[p->trigger];
        if (p->type == ExtensionParameters::DisableAfterHide) {
            list.push_back(std::make_unique<QelSetInactiveExt>(p->index));
        } else if (p->type == ExtensionParameters::SetSiblingIndex) {
            list.push_back(std::make_unique<QelSetSiblingIndexExt>(p->index));
        }
    }
    return extensions;
}

QelTransition::QelTransition(const QList<TweenParameters*>& tweens, const QList<ExtensionParameters*>& extensions,
                             QObject* parent)
    : QObject(parent),
      _tweens(QelComponentCreator::CreateTweeningObjects(tweens)),
      _extensions(QelComponentCreator::CreateExtensionObjects(extensions))
{
}

QelTransition::~QelTransition() = default;

void QelTransition::Run(ExtensionParameters::ExtensionTrigger trigger, QelPanel* panel)
{
    const auto it = _extensions.find(trigger);
    if (it == _extensions.end()) {
        return;
    }
    for (const auto& extension : it->second) {
        extension->Act(panel);
    }
}

// Inserts the tweens at time 0 so that they run side by side, and appends their callbacks to the
// same sequence. A sequence is returned even when no tween takes part, so Show and Hide can always
// attach their completion to it.
SequencePtr QelTransition::Play(QelPanel* panel, bool show, bool animate, NavigationDirection direction)
{
    auto sequence = MakeSequence();
    sequence->SetTarget(panel);
    for (const auto& tween : _tweens) {
        std::function<void()> callback;
        TweenPtr part =
            show ? tween->Show(panel, animate, direction, callback) : tween->Hide(panel, animate, direction, callback);
        if (part) {
            sequence->Insert(0, part);
        }
        if (callback) {
            sequence->AppendCallback(callback);
        }
    }
    return sequence;
}

// ShowStarted goes out first, then the BeforeShow extensions run, and only then does the item
// become visible, so both can prepare an item that an earlier DisableAfterHide switched off.
void QelTransition::Show(QelPanel* panel, bool animate, NavigationDirection direction)
{
    panel->ShowStarted()->Raise();
    Run(ExtensionParameters::BeforeShow, panel);
    if (QQuickItem* item = panel->Object()) {
        item->setVisible(true);
    }
    _showSequence = Play(panel, true, animate, direction);
    // The panel or the transition may be destroyed before the sequence ends. Without the panel
    // nothing more happens; without the transition ShowCompleted is still raised but the AfterShow
    // extensions are skipped. The event comes first, so those extensions find the panel already
    // marked open.
    QPointer<QelPanel> guard = panel;
    QPointer<QelTransition> self = this;
    _showSequence->OnComplete([guard, self] {
        if (guard) {
            guard->ShowCompleted()->Raise();
            if (self) {
                self->Run(ExtensionParameters::AfterShow, guard);
            }
        }
    });
}

// Leaves the item's visible flag alone; only a DisableAfterHide extension clears it, at whichever
// trigger its record names.
void QelTransition::Hide(QelPanel* panel, bool animate, NavigationDirection direction)
{
    panel->HideStarted()->Raise();
    Run(ExtensionParameters::BeforeHide, panel);
    _hideSequence = Play(panel, false, animate, direction);
    QPointer<QelPanel> guard = panel;
    QPointer<QelTransition> self = this;
    _hideSequence->OnComplete([guard, self] {
        if (guard) {
            guard->HideCompleted()->Raise();
            if (self) {
                self->Run(ExtensionParameters::AfterHide, guard);
            }
        }
    });
}

void QelTransition::KillTweens()
{
    if (_showSequence) {
        _showSequence->Kill();
    }
    if (_hideSequence) {
        _hideSequence->Kill();
    }
}

QelPanel::QelPanel(QObject* parent)
    : Component(parent), _showStarted(this), _showCompleted(this), _hideStarted(this), _hideCompleted(this)
{
}

OpacityGroup* QelPanel::Group() const
{
    return GetComponent<OpacityGroup>();
}

// Makes the same choice as Alpha and SetAlpha, so the tween is bound to the object whose alpha it
// changes.
const QObject* QelPanel::AlphaTarget() const
{
    OpacityGroup* group = Group();
    return group != nullptr ? static_cast<const QObject*>(group) : Object();
}

double QelPanel::Alpha() const
{
    if (OpacityGroup* group = Group()) {
        return group->Alpha();
    }
    return Object() != nullptr ? Object()->opacity() : 1.0;
}

void QelPanel::SetAlpha(double alpha)
{
    if (OpacityGroup* group = Group()) {
        group->SetAlpha(alpha);
    } else if (QQuickItem* item = Object()) {
        item->setOpacity(alpha);
    }
}

// The listener is added before the first Show or Hide so that no completion is missed. A
// transition already received from a setter is kept, unless _overrideTransition asks for one built
// from the panel's own records.
void QelPanel::OnReady()
{
    _showCompleted.AddListener(this, [this] { OnTransitionState(true); });
    if (!_ownTransition || _overrideTransition) {
        CreateTransition();
    }
    if (_isOpenOnStart) {
        Show(_ownTransition, false, NavigationDirection::Forward);
    } else {
        Hide(_ownTransition, false, NavigationDirection::Back);
    }
}

void QelPanel::CreateTransition()
{
    if (!_tweens.isEmpty() || !_extensions.isEmpty()) {
        _ownTransition = new QelTransition(_tweens, _extensions, this);
    }
}

void QelPanel::SetTransition(QelTransition* transition)
{
    if (!_overrideTransition) {
        _ownTransition = transition;
    }
}

namespace {
const QString NoTransition = QStringLiteral(
    "Panel has no transition object assigned to it. If your panel is supposed to receive its Transition from a "
    "TransitionSetter class, please check whether the \"Override Transition\" property of your panel is set to "
    "false. ");
}  // namespace

// Does nothing for an open panel except clear _isOpenOnStart. As _isOpen turns true only on
// completion, a second Show during a running one starts it over. Without a transition an error is
// logged and the open state stays as it was.
void QelPanel::Show(QelTransition* transition, bool animate, NavigationDirection direction)
{
    const bool wasOpen = _isOpen;
    _isOpenOnStart = false;
    if (wasOpen) {
        return;
    }
    if (transition == nullptr) {
        Log::Error(NoTransition);
        return;
    }
    _currentTransition = transition;
    // The latest request wins: a hide still running must not end this show by switching the panel off.
    if (_running) {
        _running->Kill();
    }
    transition->Show(this, animate, direction);
    // Taken at once, because a shared transition replaces its ShowSequence when the next panel is
    // shown.
    _running = transition->ShowSequence();
}

void QelPanel::Hide(QelTransition* transition, bool animate, NavigationDirection direction)
{
    const bool wasOpen = _isOpen;
    _isOpenOnStart = false;
    if (!wasOpen) {
        return;
    }
    if (transition == nullptr) {
        Log::Error(NoTransition);
        return;
    }
    // Marks the panel closed before playing, so IsOpen is false and the group stops being
    // interactable while the hide runs. It also clears _currentTransition, so the assignment has
    // to follow it.
    OnTransitionState(false);
    _currentTransition = transition;
    if (_running) {
        _running->Kill();
    }
    transition->Hide(this, animate, direction);
    _running = transition->HideSequence();
}

void QelPanel::OnTransitionState(bool open)
{
    if (_disableInteractiblesOnHide) {
        if (OpacityGroup* group = Group()) {
            group->SetInteractable(open);
        }
    }
    SetOpen(open);
    if (!open) {
        _currentTransition = nullptr;
    }
}

// The field is set before the signal, so handlers of isOpenChanged read the new value.
void QelPanel::SetOpen(bool open)
{
    if (_isOpen != open) {
        _isOpen = open;
        emit isOpenChanged();
    }
}

void QelTransitionSetter::OnCreate()
{
    CreateNew();
    BroadcastTransition();
}

void QelTransitionSetter::CreateNew()
{
    _transition = new QelTransition(_tweens, _extensions, this);
}

// Reaches only the components registered when it runs, which is once, from OnCreate, after the
// transition has been built. Panels that override are passed over.
void QelTransitionSetter::BroadcastTransition()
{
    for (const QPointer<Component>& component : SceneRuntime::Instance().Components()) {
        if (auto* panel = qobject_cast<QelPanel*>(component.data()); panel != nullptr && !panel->_overrideTransition) {
            panel->_ownTransition = _transition;
        }
    }
}

}  // namespace folivo
