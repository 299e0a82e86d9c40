/*
 * Runs delayed calls and per-frame hooks from a single-shot timer, against a scaled and an
 * unscaled clock. Adding work brings the clocks up to date, stores an entry and lets Schedule
 * choose the next wake-up. The timer leads to Tick, which moves the clocks, runs due calls, then
 * early hooks, then late ones, and schedules again. Removal only empties an entry's function, and
 * Tick erases the emptied entries. The awaiters at the end resume their coroutines through these
 * same calls and hooks.
 */
#include "platform/scene/FrameLoop.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace folivo {

namespace {
// A long stall (a debugger, a suspended laptop) must not make animations jump to their end.
constexpr double MostDelta = 1.0 / 3.0;
}  // namespace

FrameLoop& FrameLoop::Instance()
{
    static FrameLoop* loop = new FrameLoop();
    return *loop;
}

FrameLoop::FrameLoop()
{
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &FrameLoop::OnTimer);
    _real.start();
}

void FrameLoop::SetTimeScale(double scale)
{
    // A negative, infinite or NaN scale becomes 1, while 0 is kept and freezes scaled time.
    _timeScale = std::isfinite(scale) && scale >= 0 ? scale : 1.0;
    Schedule();
}

void FrameLoop::SetTargetFrameRate(int fps)
{
    _targetFrameRate = fps > 0 ? fps : 60;
}

// Moves both clocks on by the real time since _lastReal, so that due times computed next count
// from now: after 5 s asleep at scale 0.5, _unscaledTime gains 5 and _time 2.5. Skipped in manual
// mode, where Step moves time, during a tick, which has already moved the clocks, and in frame
// mode, where OnTimer adds the elapsed time.
void FrameLoop::CatchUp()
{
    // At rest no frame runs, so time stands still until something new is scheduled; it then starts from now.
    if (_manual || _ticking || _frameMode) {
        return;
    }
    const double now = static_cast<double>(_real.nsecsElapsed()) / 1e9;
    const double gap = std::max(0.0, now - _lastReal);
    _lastReal = now;
    _unscaledTime += gap;
    _time += gap * _timeScale;
}

int FrameLoop::AddFrameHook(const QObject* owner, FrameHook hook, bool late)
{
    CatchUp();
    const int id = _nextId++;
    // Whether there was an owner is stored apart, because a null QPointer alone cannot tell "no
    // owner" from "owner has died".
    _hooks.push_back(Hook{id, owner, owner != nullptr, std::move(hook), late});
    Schedule();
    return id;
}

void FrameLoop::RemoveFrameHook(int id)
{
    for (auto& hook : _hooks) {
        if (hook.id == id) {
            // Emptied, not erased, because Tick may be walking _hooks by index at this moment.
            hook.call = nullptr;
        }
    }
}

int FrameLoop::CallLater(const QObject* owner, double seconds, std::function<void()> call, TimeKind kind)
{
    CatchUp();
    const int id = _nextId++;
    const double now = kind == TimeKind::Scaled ? _time : _unscaledTime;
    // A negative, infinite or NaN wait counts as 0.
    const double wait = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    _calls.push_back(Call{id, owner, owner != nullptr, now + wait, kind, std::move(call)});
    Schedule();
    return id;
}

void FrameLoop::CancelCall(int id)
{
    for (auto& call : _calls) {
        if (call.id == id) {
            call.call = nullptr;
        }
    }
}

void FrameLoop::RequestFrames(int delta)
{
    CatchUp();
    // The count stops at 0, so a surplus release is not held against the next request: 1 held,
    // then -3, gives 0, and +1 starts frames again.
    _frameRequests = std::max(0, _frameRequests + delta);
    Schedule();
}

void FrameLoop::SetManual(bool manual)
{
    _manual = manual;
    _timer.stop();
    if (!manual) {
        // Real time spent in manual mode is left out of the clocks.
        _lastReal = static_cast<double>(_real.nsecsElapsed()) / 1e9;
        Schedule();
    }
}

void FrameLoop::Step(double seconds)
{
    Tick(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0);
}

void FrameLoop::Advance(double seconds, double frameSeconds)
{
    const double frame = frameSeconds > 0 ? frameSeconds : 1.0 / 60.0;
    // For example, 0.05 s in frames of 0.02 gives steps of 0.02, 0.02 and 0.01. The tolerance
    // keeps rounding in the sum from adding a last, near-empty frame.
    for (double done = 0; done < seconds - 1e-9; done += frame) {
        Step(std::min(frame, seconds - done));
    }
}

void FrameLoop::OnTimer()
{
    const double now = static_cast<double>(_real.nsecsElapsed()) / 1e9;
    // A stall while animating must not make animations jump; time asleep between delayed calls counts in full.
    const double delta = _frameMode ? std::min(now - _lastReal, MostDelta) : now - _lastReal;
    // The part cut off by the cap is lost, not carried over: a 2 s stall while animating moves the
    // clocks by a third of a second.
    _lastReal = now;
    Tick(delta);
}

void FrameLoop::Tick(double unscaledDelta)
{
    if (_ticking) {
        return;
    }
    _ticking = true;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frameCount;
    // Raised after the clocks move but before due calls are collected, so a zero-delay call made
    // by a directly connected handler still runs in this tick.
    emit frameStarted();

    // Calls that fall due; new calls made by them wait for a later frame.
    std::vector<Call> due;
    for (auto& call : _calls) {
        if (!call.call || (call.hasOwner && call.owner.isNull())) {
            call.call = nullptr;
            continue;
        }
        const double now = call.kind == TimeKind::Scaled ? _time : _unscaledTime;
        if (call.due <= now + 1e-9) {
            // The emptied entry is erased below.
            due.push_back(std::exchange(call, Call{}));
        }
    }
    std::erase_if(_calls, [](const Call& c) { return !c.call; });
    for (auto& call : due) {
        // Checked again because an earlier call of this batch may have deleted the owner.
        if (call.hasOwner && call.owner.isNull()) {
            continue;
        }
        try {
            call.call();
        } catch (const std::exception& e) {
            Log::Error(QStringLiteral("A delayed call failed: %1").arg(QString::fromUtf8(e.what())));
        } catch (const TaskStopped&) {
        } catch (const TaskAbandoned&) {
        }
    }

    for (bool late : {false, true}) {
        // The count is taken once per pass: an early hook added during the early pass waits for
        // the next frame, while a late one added there still runs in this frame.
        const size_t count = _hooks.size();
        for (size_t i = 0; i < count && i < _hooks.size(); ++i) {
            if (_hooks[i].late != late || !_hooks[i].call) {
                continue;
            }
            if (_hooks[i].hasOwner && _hooks[i].owner.isNull()) {
                _hooks[i].call = nullptr;
                continue;
            }
            auto call = _hooks[i].call;  // a hook may add hooks, which moves the vector
            try {
                call();
            } catch (const std::exception& e) {
                Log::Error(QStringLiteral("A frame step failed: %1").arg(QString::fromUtf8(e.what())));
            }
        }
    }
    // The flag must be cleared before Schedule, which does nothing during a tick.
    std::erase_if(_hooks, [](const Hook& h) { return !h.call; });
    _ticking = false;
    Schedule();
}

void FrameLoop::Schedule()
{
    if (_manual || _ticking) {
        return;
    }
    const double frame = 1.0 / _targetFrameRate;
    double wait = -1;
    const bool needsFrames =
        _frameRequests > 0 || std::any_of(_hooks.begin(), _hooks.end(), [](const Hook& h) { return bool(h.call); });
    if (needsFrames) {
        wait = frame;
    } else {
        for (const auto& call : _calls) {
            if (!call.call) {
                continue;
            }
            double left = 0;
            if (call.kind == TimeKind::Unscaled) {
                left = call.due - _unscaledTime;
            } else if (_timeScale > 0) {
                // Scaled time left is turned into real time: 2 s left at scale 0.5 takes 4 s.
                left = (call.due - _time) / _timeScale;
            } else {
                continue;  // scaled time stands still
            }
            left = std::max(left, frame);
            wait = wait < 0 ? left : std::min(wait, left);
        }
    }
    if (wait < 0) {
        // At rest: time catches up when something new is scheduled, so the next animation starts from now
        // instead of jumping by the longest frame.
        _frameMode = false;
        _timer.stop();
        return;
    }
    const int ms = std::max(1, static_cast<int>(std::lround(wait * 1000)));
    _frameMode = needsFrames;
    // A running timer is only brought forward. Waking too early does no harm, since Tick leaves
    // calls that are not due and schedules again.
    if (!_timer.isActive() || _timer.remainingTime() > ms) {
        _timer.start(ms);
    }
}

void NextFrame::Suspend()
{
    auto handle = _handle;
    // Unscaled, because Schedule sets no wake-up for scaled calls while the time scale is 0. The
    // handle is copied so that the lambda does not depend on the awaiter.
    FrameLoop::Instance().CallLater(nullptr, 0, [handle] { handle.resume(); }, TimeKind::Unscaled);
}

void Delay::Suspend()
{
    auto handle = _handle;
    FrameLoop::Instance().CallLater(nullptr, _seconds, [handle] { handle.resume(); }, _kind);
}

void WaitUntil::Suspend()
{
    auto handle = _handle;
    auto predicate = _predicate;
    auto* promise = _promise;
    // The hook needs its own id to remove itself, but the id is known only once AddFrameHook
    // returns, hence the shared integer.
    auto id = std::make_shared<int>(0);
    *id = FrameLoop::Instance().AddFrameHook(nullptr, [handle, predicate, promise, id] {
        // A stop request or a dead owner ends the wait without calling the predicate again.
        const bool end =
            promise != nullptr && ((promise->hasOwner && promise->owner.isNull()) || promise->state->StopRequested());
        if (end || predicate()) {
            // Removed before resuming, or a later frame could resume the coroutine again and read
            // a promise that is gone.
            FrameLoop::Instance().RemoveFrameHook(*id);
            handle.resume();
        }
    });
}

}  // namespace folivo
