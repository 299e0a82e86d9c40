/*
 * Lets a task wait for a function on the worker pool or for a Qt signal. In both awaiters Suspend
 * hands copies of the handle and of a shared state to the callbacks, which therefore never touch
 * the awaiter itself. The callback fills the state and resumes the task; await_resume then calls
 * CheckResume before it returns the value or throws.
 */
#pragma once

#include "platform/scene/Task.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace folivo {

// Thrown when a task awaits a signal of an object that is destroyed first.
class SenderDestroyed : public std::runtime_error {
public:
    SenderDestroyed() : std::runtime_error("the awaited object was destroyed") {}
};

// co_await OnWorker([]{ ... }): runs the function on the worker pool and resumes on the main thread with its
// result or its exception, as it was thrown.
template <typename F>
class OnWorker : public ResumableAwaiter<OnWorker<F>> {
public:
    using Result = std::invoke_result_t<F>;

    explicit OnWorker(F f) : _f(std::move(f)) {}
    bool await_ready() const noexcept { return false; }

    void Suspend()
    {
        auto handle = this->_handle;
        auto outcome = _outcome;
        auto f = std::move(_f);
        // The function is moved into the job, so one OnWorker can be awaited only once. Nothing
        // here cancels it after the start: what it captures must stay valid until it has run.
        QThreadPool::globalInstance()->start([handle, outcome, f = std::move(f)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>) {
                    f();
                    outcome->value.emplace(true);
                } else {
                    outcome->value.emplace(f());
                }
            } catch (...) {
                // An exception must not leave the pool's thread, so it is carried over and thrown
                // again in await_resume.
                outcome->error = std::current_exception();
            }
            // Posted only after the outcome is written, so the main thread reads it without a
            // lock.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        });
    }

    Result await_resume()
    {
        this->CheckResume();
        if (_outcome->error) {
            std::rethrow_exception(_outcome->error);
        }
        if constexpr (!std::is_void_v<Result>) {
            return std::move(*_outcome->value);
        }
    }

private:
    struct Outcome {
        // A function returning void stores a bool, as an optional cannot hold void.
        std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> value;
        std::exception_ptr error;
    };
    F _f;
    std::shared_ptr<Outcome> _outcome = std::make_shared<Outcome>();
};

// co_await SignalOf(object, &Type::signal): resumes with the signal's first argument (or nothing), or throws
// SenderDestroyed when the object dies first, so that a task never waits on a dead sender.
template <typename Sender, typename... Args>
class SignalOf : public ResumableAwaiter<SignalOf<Sender, Args...>> {
public:
    using Value = std::conditional_t<sizeof...(Args) == 0, bool, std::tuple<std::decay_t<Args>...>>;

    SignalOf(Sender* sender, void (Sender::*signal)(Args...)) : _sender(sender), _signal(signal) {}
    // A sender that is already gone skips the suspension; the value is then empty and await_resume
    // throws.
    bool await_ready() const noexcept { return _sender.isNull(); }

    void Suspend()
    {
        auto state = _state;
        auto handle = this->_handle;
        // The signal and the destruction both lead here, and only the first resumes the task.
        auto resumeOnce = [state, handle] {
            if (state->resumed) {
                return;
            }
            state->resumed = true;
            QObject::disconnect(state->fired);
            QObject::disconnect(state->died);
            handle.resume();
        };
        state->fired =
            QObject::connect(_sender.data(), _signal, QCoreApplication::instance(), [state, resumeOnce](Args... args) {
                if constexpr (sizeof...(Args) == 0) {
                    state->value.emplace(true);
                } else {
                    // Stored as decayed copies, since reference arguments may not outlive the
                    // emission.
                    state->value.emplace(std::decay_t<Args>(args)...);
                }
                resumeOnce();
            });
        // Leaves the value empty, which await_resume reads as the sender's death.
        state->died = QObject::connect(_sender.data(), &QObject::destroyed, QCoreApplication::instance(),
                                       [resumeOnce] { resumeOnce(); });
    }

    // Signals with arguments give a tuple of them all, even for a single one: a signal(int) sent
    // with 7 gives std::tuple<int>{7}. A signal without arguments gives true.
    Value await_resume()
    {
        this->CheckResume();
        if (!_state->value) {
            throw SenderDestroyed();
        }
        return std::move(*_state->value);
    }

private:
    struct State {
        bool resumed = false;
        std::optional<Value> value;
        QMetaObject::Connection fired;
        QMetaObject::Connection died;
    };
    QPointer<Sender> _sender;
    void (Sender::*_signal)(Args...);
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace folivo
