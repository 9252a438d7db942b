/*
 * Defines the coroutine type, the waits it can co_await and the scheduler that resumes it. A
 * wait's await_suspend writes a condition into the awaiting routine's promise, where the scheduler
 * reads it in each phase. Awaiting another Routine links the two promises instead, so the
 * scheduler can reach the inner routine and its end can hand control back. A frame has one owner:
 * the Routine object, or, after release() in Start, the scheduler's entry.
 */
#pragma once
// Routines: C++20 coroutines hosted by a component and resumed by the frame loop.
//   Routine Blink() { while (true) { co_await WaitForSeconds{0.5f}; ... } }
//   StartRoutine(Blink());
// A routine runs synchronously up to its first wait. Disabling or destroying the
// host drops it without running what follows.
// g++ 12 destroys a capturing lambda twice when it is a temporary of a co_await inside a
// loop: write `WaitUntil wait{[p] { ... }}; co_await wait;` there, not `co_await WaitUntil{...}`.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

class Component;

// None means that no wait is recorded; WaitWhile shares Until with its predicate negated.
enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, FixedUpdate };

// Move-only owner of one coroutine frame. Destroying it destroys the frame and, with it, any child
// Routine held there as a local or temporary.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Suspending at the end keeps the frame alive, so done and error can still be read until the
    // owner destroys it.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto parent = h.promise().parent;
            // The parent goes on within the same resume call that finished the child, without
            // waiting for a frame.
            if (parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        // Deadline on the game clock or the realtime clock, depending on wait; other kinds do not
        // use it.
        double until = 0;
        int64_t startFrame = 0;
        bool startedInEndOfFrame = false;
        std::function<bool()> pred;
        Handle child;
        Handle parent;
        bool done = false;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Calling the coroutine runs none of its body; Start or a parent's co_await does. A
        // routine that is refused therefore has no effects.
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { done = true; return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); h_ = o.h_; o.h_ = nullptr; }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.promise().done; }
    Handle handle() const { return h_; }
    // Gives up ownership: the caller must destroy the returned frame.
    Handle release() { auto h = h_; h_ = nullptr; return h; }

    // co_await another routine: it starts now and the caller waits for its end.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.promise().done; }
        // Returning child starts it on the spot. The child link leads the scheduler down to it,
        // and the parent link tells FinalAwaiter whom to resume.
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            parent.promise().child = child;
            child.promise().parent = parent;
            return child;
        }
        void await_resume() {
            if (!child) return;
            auto err = child.promise().error;
            child.promise().parent = nullptr;
            // Thrown inside the parent, so a try block around its co_await can catch what the
            // child let escape.
            if (err) std::rethrow_exception(err);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{h_}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{h_}; }

private:
    void Destroy() { if (h_) { h_.destroy(); h_ = nullptr; } }
    Handle h_;
};

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind k, double until = 0);
}

struct WaitForSeconds {
    float seconds;
    // Suspends even for 0 seconds, so the wait takes at least until the next frame.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::FixedUpdate); }
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::Until);
        // Must follow BeginWait, which clears pred. An empty predicate never becomes ready.
        h.promise().pred = pred;
    }
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> pred;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::Until);
        // Copied so that the lambda does not depend on this object. If it is empty, the call
        // throws, and Step logs that and drops the routine.
        auto p = pred;
        h.promise().pred = [p] { return !p(); };
    }
    void await_resume() const noexcept {}
};

// Identifies one started routine; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Each kind of wait is resumed in just one of these phases.
enum class RoutinePhase { Update, EndOfFrame, FixedUpdate };

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine r);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    void Step(RoutinePhase phase);
    // Includes entries that are marked stopped but not yet swept.
    size_t count() const { return entries_.size(); }
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Routine::Handle top;
        // Only compared, by StopAll; Step goes through ownerRef, which can tell that the component
        // is gone.
        const Component* owner;
        Ref<Component> ownerRef;
        bool stopped = false;
    };
    // Resumes the innermost routine of e; false when e has finished.
    bool Advance(Entry& e);
    void Sweep();
    std::vector<Entry> entries_;
    // Starts at 1 because an id of 0 means no routine.
    uint64_t nextId_ = 1;
    // Number of resumes in progress, above 1 when a routine starts another; Sweep waits for 0.
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
