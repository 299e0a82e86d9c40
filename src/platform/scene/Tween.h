#pragma once

#include "platform/scene/FrameLoop.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVector3D>

#include <functional>
#include <memory>
#include <vector>

class QQuickItem;

namespace folivo {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

// A change of a value over time on the frame clock. A tween starts at the next step of the facility, never
// inside the call that made it, so callers can add completion callbacks first; one of duration 0 ends at that
// step. It runs on scaled time unless set to unscaled, eases out (quadratic) unless told otherwise, and dies
// quietly with its target.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(double seconds);
    Tween& SetEase(QEasingCurve::Type ease);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(const QObject* target);
    // Several callbacks may be added; they run in that order when the tween ends (or is killed completing).
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween. Completing jumps to the end value and runs the completion callbacks; otherwise the
    // value stays where it is and the callbacks never run.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const { return !_killed && !_completed; }
    bool IsCompleted() const { return _completed; }
    bool IsStarted() const { return _started; }
    double Delay() const { return _delay; }
    virtual double Duration() const { return _duration; }
    bool Unscaled() const { return _unscaled; }
    const QObject* Target() const { return _target; }

    // Kills every running tween (not part of a sequence) whose target is `target`; returns how many.
    static int KillTweensOf(const QObject* target, bool complete = false);
    static int RunningCount();

protected:
    explicit Tween(double duration);
    // Called once when the tween's own time begins (after its delay): value tweens read their start here.
    virtual void Begin() {}
    // Sets the value for an eased progress 0..1 of the tween's own duration.
    virtual void Apply(double eased) = 0;
    // Moves the tween to `time` seconds since it began waiting (delay included).
    virtual void Goto(double time);
    bool TargetLost() const { return _hasTarget && _target.isNull(); }
    void Finish();
    double Eased(double progress) const;

public:
    // Hands the tween to the facility; the makers below do it. A tween made by hand starts with it.
    void Play();

private:
    friend class Sequence;
    friend class TweenRunner;

    double _duration;
    double _delay = 0;
    double _elapsed = 0;
    bool _unscaled = false;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _nested = false;
    bool _hasTarget = false;
    long long _createdFrame = 0;
    QEasingCurve _ease{QEasingCurve::OutQuad};
    QPointer<const QObject> _target;
    std::vector<std::function<void()>> _onComplete;
};

// A tween of a number, a 2D point or a 3D vector, through a getter and a setter.
template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter get, Setter set, T end, double duration)
        : Tween(duration), _get(std::move(get)), _set(std::move(set)), _end(end)
    {
    }

    // Plays from `start` instead of the value it finds when it begins; the value jumps there at once.
    ValueTween& From(T start)
    {
        _start = start;
        _fixedStart = true;
        if (!TargetLost()) {
            _set(start);
        }
        return *this;
    }
    // Plays from the given end value back to the value the target has now.
    ValueTween& From()
    {
        const T now = _get();
        const T start = _end;
        _end = now;
        return From(start);
    }
    T End() const { return _end; }

protected:
    void Begin() override
    {
        if (!_fixedStart) {
            _start = _get();
        }
    }
    void Apply(double eased) override { _set(Lerp(_start, _end, eased)); }

private:
    static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
    static QPointF Lerp(QPointF a, QPointF b, double t) { return a + (b - a) * t; }
    static QVector3D Lerp(QVector3D a, QVector3D b, double t) { return a + (b - a) * static_cast<float>(t); }

    Getter _get;
    Setter _set;
    T _start{};
    T _end;
    bool _fixedStart = false;
};

// Parts that play on one time line. Inserted parts start at their insertion time (plus their own delay), so
// parts inserted at 0 play together; appended parts and callbacks start where the sequence ends at that moment.
class Sequence : public Tween {
public:
    Sequence& Insert(double at, const TweenPtr& part);
    Sequence& Append(const TweenPtr& part);
    Sequence& InsertCallback(double at, std::function<void()> callback);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(double seconds);
    double Duration() const override;

protected:
    Sequence() : Tween(0) {}
    void Apply(double) override {}
    void Goto(double time) override;

private:
    friend SequencePtr MakeSequence();
    friend class Tween;
    struct Item {
        double at;
        TweenPtr part;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> _items;
    double _interval = 0;
    bool _completing = false;
    void CompleteParts();
};

SequencePtr MakeSequence();

// Makers of the common tweens. Each returns a running tween with its target set.
namespace Tweens {
std::shared_ptr<ValueTween<double>> Number(const QObject* target, std::function<double()> get,
                                           std::function<void(double)> set, double end, double duration);
std::shared_ptr<ValueTween<QPointF>> Point(const QObject* target, std::function<QPointF()> get,
                                           std::function<void(QPointF)> set, QPointF end, double duration);
std::shared_ptr<ValueTween<QVector3D>> Vector(const QObject* target, std::function<QVector3D()> get,
                                              std::function<void(QVector3D)> set, QVector3D end, double duration);
// An item's opacity, uniform scale, rotation in degrees, and position in its parent.
std::shared_ptr<ValueTween<double>> Opacity(QQuickItem* item, double end, double duration);
std::shared_ptr<ValueTween<double>> Scale(QQuickItem* item, double end, double duration);
std::shared_ptr<ValueTween<double>> Rotation(QQuickItem* item, double degrees, double duration);
std::shared_ptr<ValueTween<QPointF>> Position(QQuickItem* item, QPointF end, double duration);
std::shared_ptr<ValueTween<double>> X(QQuickItem* item, double end, double duration);
std::shared_ptr<ValueTween<double>> Y(QQuickItem* item, double end, double duration);
}  // namespace Tweens

}  // namespace folivo
