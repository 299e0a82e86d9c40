/*
 * Advances tweens and sequences from a single frame hook that exists only while there is something
 * to step. Play hands a tween to the runner, whose Step adds the frame's time to the tween's
 * elapsed time and calls Goto, which turns it into eased progress, applies the value and finishes
 * at the end. A sequence overrides Goto to pass its own time on to its parts, so the runner drops
 * those parts from its list. Ending a tween only sets a flag; the runner erases it at the end of a
 * later step. The functions in Tweens build value tweens from a getter and a setter and start
 * them.
 */
#include "platform/scene/Tween.h"

#include "platform/core/Log.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace folivo {

// Steps every running tween once a frame, and keeps frames coming only while there is one.
class TweenRunner {
public:
    static TweenRunner& Instance()
    {
        static TweenRunner* runner = new TweenRunner();
        return *runner;
    }

    void Add(TweenPtr tween)
    {
        _tweens.push_back(std::move(tween));
        // A zero _hook means that no hook is installed. The frame request made here is paired with
        // the one Step withdraws when the list runs empty.
        if (_hook == 0) {
            _hook = FrameLoop::Instance().AddFrameHook(nullptr, [this] { Step(); });
            FrameLoop::Instance().RequestFrames(+1);
        }
    }

    int KillTweensOf(const QObject* target, bool complete)
    {
        int count = 0;
        // Works on a copy because completing a tween runs callbacks that may add tweens and so
        // reallocate the list.
        for (const TweenPtr& tween : std::vector<TweenPtr>(_tweens)) {
            if (tween->IsActive() && !tween->_nested && tween->_hasTarget && tween->_target == target) {
                tween->Kill(complete);
                ++count;
            }
        }
        return count;
    }

    int Count() const
    {
        // Ended and nested tweens stay in the list until the next Step, so the size alone would
        // count too many.
        return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                              [](const TweenPtr& t) { return t->IsActive() && !t->_nested; }));
    }

private:
    void Step()
    {
        FrameLoop& loop = FrameLoop::Instance();
        const long long frame = loop.FrameCount();
        // Tweens made during this step (or earlier in this frame) wait for the next one.
        for (const TweenPtr& tween : std::vector<TweenPtr>(_tweens)) {
            // A tween made in frame 10 is first stepped in frame 11, which leaves its maker the
            // rest of frame 10 to set it up.
            if (!tween->IsActive() || tween->_nested || tween->_createdFrame >= frame) {
                continue;
            }
            if (tween->TargetLost()) {
                tween->_killed = true;
                continue;
            }
            tween->_elapsed += tween->_unscaled ? loop.UnscaledDeltaTime() : loop.DeltaTime();
            try {
                tween->Goto(tween->_elapsed);
            } catch (const std::exception& e) {
                // Getters, setters and callbacks may throw. Killing the tween keeps it from
                // failing again every frame, and the other tweens still get their step.
                tween->_killed = true;
                Log::Error(QStringLiteral("A tween failed: %1").arg(QString::fromUtf8(e.what())));
            }
        }
        // Erasing waits until the loop is over. Nested tweens go too, as their sequence now holds
        // and drives them.
        std::erase_if(_tweens, [](const TweenPtr& t) { return !t->IsActive() || t->_nested; });
        if (_tweens.empty() && _hook != 0) {
            loop.RemoveFrameHook(_hook);
            _hook = 0;
            loop.RequestFrames(-1);
        }
    }

    std::vector<TweenPtr> _tweens;
    int _hook = 0;
};

Tween::Tween(double duration) : _duration(std::isfinite(duration) && duration > 0 ? duration : 0.0)
{
}

void Tween::Play()
{
    _createdFrame = FrameLoop::Instance().FrameCount();
    // shared_from_this needs a shared_ptr that already owns the tween, so Play cannot be called
    // from a constructor.
    TweenRunner::Instance().Add(shared_from_this());
}

Tween& Tween::SetDelay(double seconds)
{
    _delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetEase(QEasingCurve::Type ease)
{
    _ease = QEasingCurve(ease);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const QObject* target)
{
    _target = target;
    // Tells a target that has died from one that was never set, since _target is null in both
    // cases.
    _hasTarget = target != nullptr;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (callback) {
        _onComplete.push_back(std::move(callback));
    }
    return *this;
}

double Tween::Eased(double progress) const
{
    return _ease.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

void Tween::Goto(double time)
{
    if (!IsActive() || time < _delay) {
        return;
    }
    if (!_started) {
        _started = true;
        Begin();
    }
    // With a delay of 1 and a duration of 2, time 2 gives progress 0.5, which the default ease
    // turns into 0.75. A duration of 0 counts as finished and avoids the division.
    const double progress = _duration > 0 ? (time - _delay) / _duration : 1.0;
    if (TargetLost()) {
        _killed = true;
        return;
    }
    // A late frame may overshoot, say to 1.3; the last step then applies exactly 1.0 without
    // consulting the curve.
    Apply(progress >= 1.0 ? 1.0 : Eased(progress));
    if (progress >= 1.0) {
        Finish();
    }
}

void Tween::Finish()
{
    if (!IsActive()) {
        return;
    }
    // Set before the callbacks run, so one that kills or completes this tween again returns at
    // once. The list is moved out first because a callback may call OnComplete while it is being
    // walked.
    _completed = true;
    const auto callbacks = std::move(_onComplete);
    _onComplete.clear();
    for (const auto& callback : callbacks) {
        callback();
    }
}

void Tween::Kill(bool complete)
{
    if (!IsActive()) {
        return;
    }
    if (!complete) {
        _killed = true;
        return;
    }
    // A sequence has no value of its own, its Apply being empty, so completing it means completing
    // its parts.
    if (auto* sequence = dynamic_cast<Sequence*>(this)) {
        sequence->CompleteParts();
        return;
    }
    if (!_started) {
        _started = true;
        Begin();
    }
    if (!TargetLost()) {
        Apply(1.0);
    }
    Finish();
}

int Tween::KillTweensOf(const QObject* target, bool complete)
{
    // A null target must not reach the runner: it would match tweens whose target has died,
    // because their pointer reads null as well.
    return target == nullptr ? 0 : TweenRunner::Instance().KillTweensOf(target, complete);
}

int Tween::RunningCount()
{
    return TweenRunner::Instance().Count();
}

Sequence& Sequence::Insert(double at, const TweenPtr& part)
{
    if (part && part.get() != this) {
        // Makers have already played the part, so this flag is what stops the runner from stepping
        // it beside the sequence. From here its time comes from the sequence alone.
        part->_nested = true;
        part->_elapsed = 0;
        _items.push_back(Item{std::max(0.0, at), part, nullptr});
    }
    return *this;
}

Sequence& Sequence::Append(const TweenPtr& part)
{
    return Insert(Duration(), part);
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback)
{
    if (callback) {
        _items.push_back(Item{std::max(0.0, at), nullptr, std::move(callback)});
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    return InsertCallback(Duration(), std::move(callback));
}

Sequence& Sequence::AppendInterval(double seconds)
{
    // Stores an end time, not a length: after 2 seconds of parts, an interval of 0.5 gives 2.5,
    // where the next appended part starts.
    _interval = Duration() + std::max(0.0, seconds);
    return *this;
}

double Sequence::Duration() const
{
    double end = _interval;
    for (const Item& item : _items) {
        // Callbacks take no time. The sequence's own delay is not included.
        const double length = item.part ? item.part->Delay() + item.part->Duration() : 0.0;
        end = std::max(end, item.at + length);
    }
    return end;
}

void Sequence::Goto(double time)
{
    if (!IsActive() || time < Delay()) {
        return;
    }
    const double local = time - Delay();
    // A part may add to the sequence from its callback: index, don't iterate.
    for (size_t i = 0; i < _items.size() && IsActive(); ++i) {
        // Items run in the order they were added, not by time, when one frame reaches several.
        // With local time 2, a part at 1.5 is sent to 0.5.
        if (local < _items[i].at) {
            continue;
        }
        if (_items[i].part) {
            // The copy keeps the part valid if its callbacks grow _items and move the elements.
            TweenPtr part = _items[i].part;
            if (part->IsActive()) {
                part->Goto(local - _items[i].at);
            }
        } else if (!_items[i].fired) {
            _items[i].fired = true;
            auto callback = _items[i].callback;
            callback();
        }
    }
    // Duration is read again here, so parts added during this pass prolong the sequence. The small
    // tolerance absorbs rounding in the summed times.
    if (IsActive() && local >= Duration() - 1e-9) {
        Finish();
    }
}

void Sequence::CompleteParts()
{
    // The sequence stays active until Finish, so without this guard a callback that completes it
    // would enter the loop again.
    if (_completing) {
        return;
    }
    _completing = true;
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].part) {
            TweenPtr part = _items[i].part;
            part->Kill(true);
        } else if (!_items[i].fired) {
            _items[i].fired = true;
            auto callback = _items[i].callback;
            callback();
        }
    }
    Finish();
}

SequencePtr MakeSequence()
{
    SequencePtr sequence(new Sequence());
    // Playing before any part is added works because the first step comes in a later frame; a
    // sequence still empty by then finishes at once.
    sequence->Play();
    return sequence;
}

namespace Tweens {

namespace {
template <typename T>
std::shared_ptr<ValueTween<T>> Make(const QObject* target, std::function<T()> get, std::function<void(T)> set, T end,
                                    double duration)
{
    auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    tween->SetTarget(target);
    tween->Play();
    return tween;
}
}  // namespace

// With a null target the tween has no lifetime check, and KillTweensOf cannot find it.
std::shared_ptr<ValueTween<double>> Number(const QObject* target, std::function<double()> get,
                                           std::function<void(double)> set, double end, double duration)
{
    return Make<double>(target, std::move(get), std::move(set), end, duration);
}

std::shared_ptr<ValueTween<QPointF>> Point(const QObject* target, std::function<QPointF()> get,
                                           std::function<void(QPointF)> set, QPointF end, double duration)
{
    return Make<QPointF>(target, std::move(get), std::move(set), end, duration);
}

std::shared_ptr<ValueTween<QVector3D>> Vector(const QObject* target, std::function<QVector3D()> get,
                                              std::function<void(QVector3D)> set, QVector3D end, double duration)
{
    return Make<QVector3D>(target, std::move(get), std::move(set), end, duration);
}

// The lambdas hold a bare pointer and rely on item also being the target, whose deletion the
// target checks notice. The item must not be null.
std::shared_ptr<ValueTween<double>> Opacity(QQuickItem* item, double end, double duration)
{
    return Number(item, [item] { return item->opacity(); }, [item](double v) { item->setOpacity(v); }, end, duration);
}

std::shared_ptr<ValueTween<double>> Scale(QQuickItem* item, double end, double duration)
{
    return Number(item, [item] { return item->scale(); }, [item](double v) { item->setScale(v); }, end, duration);
}

// Angles are interpolated as plain numbers, without taking the shorter way: from 350 to 10 the
// item turns back through 180.
std::shared_ptr<ValueTween<double>> Rotation(QQuickItem* item, double degrees, double duration)
{
    return Number(
        item, [item] { return item->rotation(); }, [item](double v) { item->setRotation(v); }, degrees, duration);
}

std::shared_ptr<ValueTween<QPointF>> Position(QQuickItem* item, QPointF end, double duration)
{
    return Point(item, [item] { return item->position(); }, [item](QPointF v) { item->setPosition(v); }, end, duration);
}

// Writes one coordinate only, so it can run beside Y with another duration or ease, whereas
// Position sets both.
std::shared_ptr<ValueTween<double>> X(QQuickItem* item, double end, double duration)
{
    return Number(item, [item] { return item->x(); }, [item](double v) { item->setX(v); }, end, duration);
}

std::shared_ptr<ValueTween<double>> Y(QQuickItem* item, double end, double duration)
{
    return Number(item, [item] { return item->y(); }, [item](double v) { item->setY(v); }, end, duration);
}

}  // namespace Tweens

}  // namespace folivo
