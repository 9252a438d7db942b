#pragma once
// Tasks: C++20 coroutines for work that waits on the network (the social and chat layers).
//   Task<int> Count() { auto list = co_await FetchList(); co_return int(list.size()); }
// A task starts at once and runs synchronously up to its first wait. Whatever waits on a
// task (a co_await, a Then callback) runs on the main thread from the frame loop, when the
// current world drains its main-thread queue, never inside the call that completed the task;
// awaiting a task that has already finished goes on at once.
//   TaskCompletionSource<T>  a task completed by hand (callback APIs become awaitable)
//   Delay(seconds, clock)    completes after game (scaled) or real seconds
//   CancellationTokenSource  Cancel, CancelAfter, linked sources; Delay honours a token
//   WithTimeout(task, s)     the task's outcome, or TaskTimeoutError after s seconds
// A failed task rethrows its exception where it is awaited. Tasks still waiting when their
// world goes are dropped unresumed (their frames are not freed): end them before that. A
// pending Delay or a Then callback holds no task alive by itself, so both go with their world.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("A task was canceled.") {}
};

class TaskTimeoutError : public std::runtime_error {
public:
    TaskTimeoutError() : std::runtime_error("The operation has timed out.") {}
};

namespace task_detail {

// Runs fn from the current world's main-thread queue (at once when there is no world).
void PostToFrameLoop(std::function<void()> fn);

struct StateBase : std::enable_shared_from_this<StateBase> {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

    void Finish() {
        done = true;
        auto run = std::move(continuations);
        continuations.clear();
        for (auto& c : run) Post(std::move(c));
    }
    void OnDone(std::function<void()> fn) {
        if (done) {
            Post(std::move(fn));
        } else {
            continuations.push_back(std::move(fn));
        }
    }

private:
    // A posted continuation keeps its ended state until it has run (Then holds it weakly).
    void Post(std::function<void()> fn) {
        PostToFrameLoop([keep = shared_from_this(), fn = std::move(fn)] { fn(); });
    }
};

template <class T>
struct State : StateBase {
    std::optional<T> value;
};
template <>
struct State<void> : StateBase {};

template <class T>
struct PromiseBase {
    std::shared_ptr<State<T>> state = std::make_shared<State<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        state->error = std::current_exception();
        state->Finish();
    }
};

// What Task<T> and Task<void> share.
template <class T, class Derived>
class TaskCommon {
public:
    TaskCommon() = default;
    explicit TaskCommon(std::shared_ptr<State<T>> state) : state_(std::move(state)) {}

    bool valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return IsCompleted() && state_->error; }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->error; }
    std::exception_ptr Exception() const { return state_ ? state_->error : nullptr; }
    // Runs fn(task) from the frame loop once the task has ended.
    // The callback holds its task weakly: a strong hold would be a cycle through the state's
    // own continuations, never freed while the task never ends.
    void Then(std::function<void(const Derived&)> fn) const {
        std::weak_ptr<State<T>> weak = state_;
        state_->OnDone([weak, fn = std::move(fn)] {
            if (auto state = weak.lock()) fn(Derived(std::move(state)));
        });
    }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) const {
        state_->OnDone([h] { h.resume(); });
    }

protected:
    // Rethrows a failure; throws logic_error before the end.
    void Check() const {
        if (!IsCompleted()) throw std::logic_error("task has not finished");
        if (state_->error) std::rethrow_exception(state_->error);
    }
    std::shared_ptr<State<T>> state_;
};

}  // namespace task_detail

template <class T = void>
class Task : public task_detail::TaskCommon<T, Task<T>> {
public:
    struct promise_type : task_detail::PromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
            this->state->Finish();
        }
    };

    using task_detail::TaskCommon<T, Task<T>>::TaskCommon;

    // The value of a task that succeeded; rethrows a failure; throws logic_error before the end.
    const T& Result() const {
        this->Check();
        return *this->state_->value;
    }
    T await_resume() const { return Result(); }
};

template <>
class Task<void> : public task_detail::TaskCommon<void, Task<void>> {
public:
    struct promise_type : task_detail::PromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->Finish(); }
    };

    using task_detail::TaskCommon<void, Task<void>>::TaskCommon;

    void Result() const { Check(); }
    void await_resume() const { Result(); }
};

// A task completed from outside. The first Set wins; the Try forms say whether they did.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<task_detail::State<T>>()) {}
    Task<T> task() const { return Task<T>(state_); }

    template <class U = T>
    bool TrySetResult(U&& v) requires(!std::is_void_v<T>) {
        if (state_->done) return false;
        state_->value.emplace(std::forward<U>(v));
        state_->Finish();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (state_->done) return false;
        state_->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->error = std::move(e);
        state_->Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(TaskCanceledError())); }

private:
    std::shared_ptr<task_detail::State<T>> state_;
};

class CancellationToken {
public:
    struct Shared {
        bool canceled = false;
        int nextId = 1;
        std::vector<std::pair<int, std::function<void()>>> callbacks;
    };

    // A token that is never canceled.
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Shared> s) : s_(std::move(s)) {}

    bool IsCancellationRequested() const { return s_ && s_->canceled; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw TaskCanceledError();
    }
    // fn runs once, when the token is canceled (at once if it already is). Returns an id for
    // Unregister; 0 when fn ran already or the token can never be canceled.
    int Register(std::function<void()> fn) const;
    void Unregister(int id) const;

private:
    std::shared_ptr<Shared> s_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : s_(std::make_shared<CancellationToken::Shared>()) {}
    // Canceled when any of these is (or already is), or by its own Cancel.
    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(s_); }
    bool IsCancellationRequested() const { return s_->canceled; }
    // Runs the registered callbacks in registration order; a second call does nothing.
    void Cancel() const;
    // Cancels after that many game (or real) seconds unless canceled before.
    void CancelAfter(double seconds, bool realtime = false) const;

private:
    explicit CancellationTokenSource(std::shared_ptr<CancellationToken::Shared> s) : s_(std::move(s)) {}
    std::shared_ptr<CancellationToken::Shared> s_;
};

// Completes after `seconds` of game time (scaled by the time scale), or of real time, counted
// from the frame that asked, checked at the end of each frame of the current world. Fails
// with TaskCanceledError when the token is canceled first.
Task<void> Delay(double seconds, bool realtime = false, CancellationToken token = {});
inline Task<void> DelayRealtime(double seconds, CancellationToken token = {}) {
    return Delay(seconds, true, std::move(token));
}

// The task's outcome if it ends within `seconds` (game or real), else TaskTimeoutError.
// The task itself goes on; only the wait ends.
template <class T>
Task<T> WithTimeout(Task<T> task, double seconds, bool realtime = false) {
    TaskCompletionSource<T> tcs;
    CancellationTokenSource timer;
    task.Then([tcs, timer](const Task<T>& t) mutable {
        timer.Cancel();
        if (t.IsFaulted()) {
            tcs.TrySetException(t.Exception());
        } else if constexpr (std::is_void_v<T>) {
            tcs.TrySetResult();
        } else {
            tcs.TrySetResult(t.Result());
        }
    });
    Delay(seconds, realtime, timer.Token()).Then([tcs](const Task<void>& d) mutable {
        if (d.IsCompletedSuccessfully()) tcs.TrySetException(std::make_exception_ptr(TaskTimeoutError()));
    });
    return tcs.task();
}

}  // namespace engine
