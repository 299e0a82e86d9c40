#pragma once

#include "platform/scene/Task.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <functional>
#include <vector>

namespace folivo {

enum class TimeKind { Scaled, Unscaled };

// The app's one frame clock and loop. It ticks at the target frame rate only while something needs frames
// (per-frame work, a routine, a tween); otherwise it sleeps until the next delayed call is due, so an app at
// rest costs nothing. Tests switch it to manual and step it by hand.
class FrameLoop : public QObject {
    Q_OBJECT
public:
    static FrameLoop& Instance();

    double Time()
    {
        CatchUp();
        return _time;
    }  // scaled seconds since start
    double UnscaledTime()
    {
        CatchUp();
        return _unscaledTime;
    }  // real seconds since start
    double DeltaTime() const { return _deltaTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale);
    long long FrameCount() const { return _frameCount; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps);

    // Per-frame work: called every frame while it is registered. Returns an id to remove it with.
    // The owner's death removes it too.
    using FrameHook = std::function<void()>;
    int AddFrameHook(const QObject* owner, FrameHook hook, bool late = false);
    void RemoveFrameHook(int id);

    // Calls `call` once after `seconds` of the given time; 0 means at the next frame. Returns an id to cancel it.
    int CallLater(const QObject* owner, double seconds, std::function<void()> call, TimeKind kind = TimeKind::Scaled);
    void CancelCall(int id);

    // Keeps frames coming while > 0 (tweens and animations ask for this).
    void RequestFrames(int delta);

    // Tests: time only moves in Step().
    void SetManual(bool manual);
    bool IsManual() const { return _manual; }
    void Step(double seconds);
    // Runs frames of `frameSeconds` until `seconds` have passed.
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0);

signals:
    void frameStarted();

private:
    FrameLoop();
    void Tick(double unscaledDelta);
    void Schedule();
    void CatchUp();
    void OnTimer();

    struct Hook {
        int id;
        QPointer<const QObject> owner;
        bool hasOwner;
        FrameHook call;
        bool late;
    };
    struct Call {
        int id;
        QPointer<const QObject> owner;
        bool hasOwner;
        double due;
        TimeKind kind;
        std::function<void()> call;
    };

    double _time = 0;
    double _unscaledTime = 0;
    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    double _timeScale = 1;
    long long _frameCount = 0;
    int _targetFrameRate = 60;
    int _nextId = 1;
    int _frameRequests = 0;
    bool _manual = false;
    bool _ticking = false;
    bool _frameMode = false;
    std::vector<Hook> _hooks;
    std::vector<Call> _calls;
    QTimer _timer;
    QElapsedTimer _real;
    double _lastReal = 0;
};

// co_await NextFrame(): resumes at the start of the next frame.
class NextFrame : public ResumableAwaiter<NextFrame> {
public:
    bool await_ready() const noexcept { return false; }
    void Suspend();
    void await_resume() const { CheckResume(); }
};

// co_await Delay(seconds[, kind]): resumes once that much time has passed.
class Delay : public ResumableAwaiter<Delay> {
public:
    explicit Delay(double seconds, TimeKind kind = TimeKind::Scaled) : _seconds(seconds), _kind(kind) {}
    bool await_ready() const noexcept { return false; }
    void Suspend();
    void await_resume() const { CheckResume(); }

private:
    double _seconds;
    TimeKind _kind;
};

// co_await WaitUntil(predicate): checks once a frame.
class WaitUntil : public ResumableAwaiter<WaitUntil> {
public:
    explicit WaitUntil(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool await_ready() const { return _predicate(); }
    void Suspend();
    void await_resume() const { CheckResume(); }

private:
    std::function<bool()> _predicate;
};

}  // namespace folivo
