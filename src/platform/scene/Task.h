#pragma once

#include "platform/core/Log.h"

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace folivo {

// Thrown at an await point of a task that was stopped, or whose owning object has died. They derive from no
// standard exception, so that `catch (const std::exception&)` in a task body never swallows them.
struct TaskStopped {};
struct TaskAbandoned {};

class Task_PromiseBase;

// Shared between a running coroutine and the Task handles that refer to it.
class TaskState {
public:
    bool done = false;
    bool awaited = false;
    bool detached = false;  // no handle is left that could await the result
    bool stopRequested = false;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    Task_PromiseBase* continuationPromise = nullptr;
    std::shared_ptr<TaskState> parent;  // the task that awaits this one: a stop there reaches here

    bool StopRequested() const
    {
        for (const TaskState* s = this; s != nullptr; s = s->parent.get()) {
            if (s->stopRequested) {
                return true;
            }
        }
        return false;
    }

    void ReportIfLost() const;
};

// What every Folivo coroutine's promise has: the owner check and the stop flag.
class Task_PromiseBase {
public:
    std::shared_ptr<TaskState> state = std::make_shared<TaskState>();
    QPointer<const QObject> owner;
    bool hasOwner = false;

    // A member coroutine of a QObject is owned by that object: once it dies the coroutine never runs on.
    template <typename Self, typename... Args>
    explicit Task_PromiseBase(Self& self, Args&... /*args*/)
    {
        if constexpr (std::is_base_of_v<QObject, std::remove_cvref_t<Self>>) {
            owner = &self;
            hasOwner = true;
        }
    }
    Task_PromiseBase() = default;

    // Called at every resumption: throws when the task must not go on.
    void CheckResume() const
    {
        if (hasOwner && owner.isNull()) {
            throw TaskAbandoned{};
        }
        if (state->StopRequested()) {
            throw TaskStopped{};
        }
    }

    void RecordError(std::exception_ptr error) { state->error = std::move(error); }
};

inline void TaskState::ReportIfLost() const
{
    if (!error || awaited) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const TaskStopped&) {
    } catch (const TaskAbandoned&) {
    } catch (const std::exception& e) {
        Log::Error(QStringLiteral("A task that nobody awaits failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        Log::Error(QStringLiteral("A task that nobody awaits failed with an unknown error."));
    }
}

// Any awaiter of ours that is awaited from a Folivo coroutine learns its promise, to check it at resumption.
template <typename Promise>
Task_PromiseBase* PromiseOf(std::coroutine_handle<Promise> handle)
{
    if constexpr (std::is_base_of_v<Task_PromiseBase, Promise>) {
        return &handle.promise();
    } else {
        return nullptr;
    }
}

template <typename T>
class Task;

namespace detail {

struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept
    {
        // Keep the state alive past the frame's destruction.
        std::shared_ptr<TaskState> state = handle.promise().state;
        state->done = true;
        std::coroutine_handle<> next = std::exchange(state->continuation, nullptr);
        handle.destroy();
        if (state->detached) {
            state->ReportIfLost();
        }
        return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <typename T>
struct ResultHolder {
    std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();
};
template <>
struct ResultHolder<void> {};

template <typename T>
class Promise : public Task_PromiseBase {
public:
    using Task_PromiseBase::Task_PromiseBase;
    ResultHolder<T> result;

    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { RecordError(std::current_exception()); }

    template <typename U>
    void return_value(U&& value)
    {
        result.value->emplace(std::forward<U>(value));
    }
};

template <>
class Promise<void> : public Task_PromiseBase {
public:
    using Task_PromiseBase::Task_PromiseBase;
    ResultHolder<void> result;

    Task<void> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { RecordError(std::current_exception()); }
    void return_void() {}
};

}  // namespace detail

// An awaitable coroutine that starts at once and runs on the main thread. Dropping the handle lets it run on;
// an error that then has nobody to receive it is logged. Stop() ends it at its next await point.
template <typename T = void>
class Task {
public:
    using promise_type = detail::Promise<T>;
    using Value = T;

    Task() = default;
    Task(std::shared_ptr<TaskState> state, detail::ResultHolder<T> result)
        : _state(std::move(state)), _result(std::move(result))
    {
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    Task(Task&& other) noexcept : _state(std::move(other._state)), _result(std::move(other._result)) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Release();
            _state = std::move(other._state);
            _result = std::move(other._result);
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsValid() const { return _state != nullptr; }
    bool IsDone() const { return _state && _state->done; }
    bool Failed() const { return _state && _state->done && _state->error; }
    void Stop()
    {
        if (_state) {
            _state->stopRequested = true;
        }
    }

    // The error of a finished task, to read without awaiting it.
    std::exception_ptr Error() const { return _state ? _state->error : nullptr; }

    bool await_ready() const noexcept { return _state == nullptr || _state->done; }

    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> awaiting)
    {
        _awaiting = PromiseOf(awaiting);
        _state->continuation = awaiting;
        _state->continuationPromise = _awaiting;
        if (_awaiting != nullptr) {
            _state->parent = _awaiting->state;
        }
    }

    T await_resume()
    {
        if (_state == nullptr) {
            throw std::logic_error("awaited an empty task");
        }
        _state->awaited = true;
        _state->parent.reset();
        if (_awaiting != nullptr) {
            _awaiting->CheckResume();
        }
        if (_state->error) {
            std::rethrow_exception(_state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(**_result.value);
        }
    }

private:
    void Release()
    {
        if (!_state) {
            return;
        }
        if (_state->done) {
            _state->ReportIfLost();
        } else {
            _state->detached = true;
        }
        _state.reset();
    }

    std::shared_ptr<TaskState> _state;
    detail::ResultHolder<T> _result;
    Task_PromiseBase* _awaiting = nullptr;
};

template <typename T>
Task<T> detail::Promise<T>::get_return_object()
{
    return Task<T>(state, result);
}

inline Task<void> detail::Promise<void>::get_return_object()
{
    return Task<void>(state, result);
}

// Resumes a suspended coroutine unless its state says it must end: then the resumption throws at the await point.
// Every awaiter of ours resumes through here, so all share one rule.
template <typename Derived>
class ResumableAwaiter {
public:
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle)
    {
        _promise = PromiseOf(handle);
        _handle = handle;
        static_cast<Derived*>(this)->Suspend();
    }

protected:
    void CheckResume() const
    {
        if (_promise != nullptr) {
            _promise->CheckResume();
        }
    }
    bool ShouldEnd() const
    {
        return _promise != nullptr &&
               ((_promise->hasOwner && _promise->owner.isNull()) || _promise->state->StopRequested());
    }

    std::coroutine_handle<> _handle;
    Task_PromiseBase* _promise = nullptr;

private:
    ResumableAwaiter() = default;
    friend Derived;
};

}  // namespace folivo
