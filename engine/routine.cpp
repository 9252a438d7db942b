/*
 * Runs hosted routines: Start gives a coroutine an entry and resumes it to its first wait, and
 * from then on Step resumes those whose wait is over in the given phase. A wait records its kind,
 * start frame and deadline in the promise of the awaiting routine, and Ready tests that record
 * against the world's clocks. Stop and StopAll only mark entries; Sweep removes the marked ones
 * and destroys their frames once no routine is being resumed.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind k, double until) {
    World& w = World::Current();
    p.wait = k;
    p.until = until;
    // Lets Ready keep timed, next-frame and predicate waits from ending in the frame where they
    // began.
    p.startFrame = w.time().frameCount;
    p.startedInEndOfFrame = w.inEndOfFrame();
    // Drops the predicate of an earlier wait, so a predicate wait must set its own after this
    // call.
    p.pred = nullptr;
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) {
    detail::BeginWait(h.promise(), WaitKind::GameSeconds, World::Current().time().time + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    detail::BeginWait(h.promise(), WaitKind::RealSeconds,
                      World::Current().time().realtimeSinceStartup + seconds);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e.top) e.top.destroy();
    entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
    if (!r.valid()) return {};
    if (owner) owner->hadRoutine_ = true;
    // release() passes the frame from the Routine to the entry; from here Sweep or Clear destroys
    // it.
    Entry e{nextId_++, r.release(), owner, Ref<Component>(owner)};
    uint64_t id = e.id;
    entries_.push_back(e);
    // Run synchronously up to the first wait.
    bool alive = Advance(entries_.back());
    if (!alive) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
        if (it != entries_.end()) it->stopped = true;
        dirty_ = true;
        // Inside another routine's resume this does nothing yet, and the marked entry stays for a
        // later sweep.
        Sweep();
        return {};
    }
    return RoutineHandle{id};
}

// Reads e only before the resume: the routine may start others and reallocate entries_, which
// would leave e dangling.
bool RoutineScheduler::Advance(Entry& e) {
    Routine::Handle leaf = e.top;
    while (leaf.promise().child && !leaf.promise().child.promise().done) leaf = leaf.promise().child;
    // If the routine then suspends without recording a wait, None makes it ready in the next
    // Update phase.
    leaf.promise().wait = WaitKind::None;
    uint64_t id = e.id;
    Routine::Handle top = e.top;
    ++depth_;
    leaf.resume();
    --depth_;
    // entries_ may have grown while the routine ran; find ours again.
    (void)id;
    if (top.promise().done) {
        // No parent is left to catch this error, so it is logged and ends this routine alone.
        if (top.promise().error) {
            try {
                std::rethrow_exception(top.promise().error);
            } catch (const std::exception& ex) {
                Log::Exception(ex);
            } catch (...) {
                Log::Error("unknown exception in routine");
            }
        }
        return false;
    }
    return true;
}

static bool Ready(const Routine::promise_type& p, RoutinePhase phase, const World& w) {
    const auto& t = w.time();
    switch (p.wait) {
        case WaitKind::None: return phase == RoutinePhase::Update;
        case WaitKind::NextFrame: return phase == RoutinePhase::Update && t.frameCount > p.startFrame;
        case WaitKind::GameSeconds:
            // A wait of 0 seconds meets its deadline at once but still needs a later frame.
            return phase == RoutinePhase::Update && t.frameCount > p.startFrame && t.time >= p.until;
        case WaitKind::RealSeconds:
            return phase == RoutinePhase::Update && t.frameCount > p.startFrame &&
                   t.realtimeSinceStartup >= p.until;
        case WaitKind::Until:
            return phase == RoutinePhase::Update && t.frameCount > p.startFrame && p.pred && p.pred();
        case WaitKind::EndOfFrame:
            // A wait begun earlier in the frame ends in this one; a wait begun in this phase needs
            // the next frame.
            return phase == RoutinePhase::EndOfFrame && (t.frameCount > p.startFrame || !p.startedInEndOfFrame);
        // No frame test, so a loop on this wait can resume several times in one frame, once per
        // fixed step.
        case WaitKind::FixedUpdate: return phase == RoutinePhase::FixedUpdate;
    }
    return false;
}

void RoutineScheduler::Step(RoutinePhase phase) {
    World& w = World::Current();
    // Routines started during this pass land past n and are first checked by a later Step.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        if (entries_[i].stopped) continue;
        Component* owner = entries_[i].ownerRef.get();
        if (!owner || owner->IsDestroying() || owner->gameObject().IsDestroying()) {
            entries_[i].stopped = true;
            dirty_ = true;
            continue;
        }
        Routine::Handle leaf = entries_[i].top;
        while (leaf.promise().child && !leaf.promise().child.promise().done) leaf = leaf.promise().child;
        bool ready = false;
        try {
            ready = Ready(leaf.promise(), phase, w);
        } catch (const std::exception& ex) {
            Log::Exception(ex);
            entries_[i].stopped = true;
            dirty_ = true;
            continue;
        }
        if (!ready) continue;
        // A copy, because starting another routine can reallocate entries_; the entry is found
        // again by id.
        Entry copy = entries_[i];
        if (!Advance(copy)) {
            for (auto& e : entries_)
                if (e.id == copy.id) e.stopped = true;
            dirty_ = true;
        }
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Destroying a suspended frame is allowed, a running one is not, so marks wait until depth_ is
    // 0.
    if (depth_ > 0 || !dirty_) return;
    // Reset first, so that a destructor that stops another routine can mark and sweep again.
    dirty_ = false;
    std::vector<Routine::Handle> dead;
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.stopped) { dead.push_back(e.top); return true; }
        return false;
    });
    for (auto h : dead) h.destroy();  // may run destructors of locals; entries_ is consistent
}

void RoutineScheduler::Stop(RoutineHandle h) {
    for (auto& e : entries_)
        if (e.id == h.id) { e.stopped = true; dirty_ = true; }
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) { e.stopped = true; dirty_ = true; }
    Sweep();
}

// A stopped entry that still waits for Sweep already counts as not running.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    for (auto& e : entries_)
        if (e.id == h.id) return !e.stopped;
    return false;
}

}  // namespace engine
