/*
 * Drives values over time. Each frame the manager scales the frame delta for every tween that is
 * due, Advance uses up any delay, and Run renders the new time. Render alone changes elapsed time,
 * loop count and completion; ApplyState then turns these into an eased value or, in a sequence,
 * into renders of the children. Callbacks may move or kill the tween that fired them, so Render
 * and Die bump version_ and an outer Render that sees a newer number stops. A tween is owned by
 * the manager's list until a sequence adopts it, and killed ones stay listed until Sweep.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/animation_curve.h"
#include "engine/log.h"
#include "engine/tween_pool.h"

namespace engine {

namespace {
// Float frame deltas summed in double land a hair off exact loop ends; snap within this.
constexpr double kEps = 1e-6;

// Logs whatever f throws and returns normally. Without this a throwing callback would unwind into
// Run, which kills the tween.
template <class F>
void Guard(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error(std::string("unknown exception in tween ") + what);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Tween

struct Tween::Extras {
    // While set, this wins over ease_ in EaseAt; the SetEase overloads that take an Ease drop it
    // again.
    std::unique_ptr<AnimationCurve> curve;
    std::string stringId;
    TweenCallback onStart, onPlay, onStepComplete, onKill;
};

// The comparison also turns a negative or NaN duration into 0, which Render treats as complete at
// once.
Tween::Tween(TweenKey, double duration) : duration_(duration > 0 ? duration : 0) {}

Tween::~Tween() {
    // Captured state is released in the callbacks' old order: kill, complete, step, update, play, start.
    if (extras_) extras_->onKill = nullptr;
    onComplete_ = nullptr;
    if (extras_) extras_->onStepComplete = nullptr;
    onUpdate_ = nullptr;
    // Play and start are the callbacks left here, and they go in that order because members are
    // destroyed in reverse of their declaration.
    extras_.reset();
}

Tween::Extras& Tween::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

// Falls back to a shared empty string, so asking for the id never allocates Extras.
const std::string& Tween::stringId() const {
    static const std::string none;
    return extras_ ? extras_->stringId : none;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    customEaseParams_ = false;
    if (extras_) extras_->curve.reset();
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    // Has to come first: it clears customEaseParams_ as well as any curve.
    SetEase(ease);
    customEaseParams_ = true;
    easeParam_ = overshootOrAmplitude;
    easePeriod_ = period;
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    extras().curve = std::make_unique<AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Tests playedOnce_ rather than started_, so a delay can still be set after From(), which
    // starts the tween without playing it.
    if (nested_ || playedOnce_) {
        Log::Warning("tween: SetDelay ignored, the tween has started or sits in a sequence");
        return *this;
    }
    delay_ = seconds > 0 ? seconds : 0;
    delayElapsed_ = 0;
    delayDone_ = delay_ <= 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (nested_) {
        Log::Warning("tween: SetLoops ignored, the tween sits in a sequence");
        return *this;
    }
    // Any negative count is stored as -1, so the rest of the code can test loops_ < 0 for endless.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (started_) {
        Log::Warning("tween: SetRelative ignored, the start values are already read");
        return *this;
    }
    relative_ = relative;
    return *this;
}

// Does early what the first Render would do: reads the start values and writes the value at
// progress 0. Since started_ is then set, Render won't call Startup again, while playedOnce_ stays
// false so OnStart still waits for the first update.
Tween& Tween::From() {
    if (started_ || nested_ || killed_ || !SupportsFrom()) {
        Log::Warning("tween: From ignored (already started, in a sequence, or not a value tween)");
        return *this;
    }
    isFrom_ = true;
    try {
        started_ = true;
        Startup();
        Apply(0, EaseAt(0.f));
    } catch (const std::exception& e) {
        Log::Exception(e);
        Die();
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    realTime_ = realTime;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    timeScale_ = scale < 0.f ? 0.f : scale;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    target_ = Ref<Object>(target);
    // Kept apart from target_, which reads null both when no target was set and when the target
    // has gone; TargetGone must tell the two apart.
    hasTarget_ = target != nullptr;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    // An empty id doesn't create Extras, but it does clear an id set earlier.
    if (extras_ || !id.empty()) extras().stringId = std::move(id);
    return *this;
}

Tween& Tween::SetId(int id) {
    intId_ = id;
    hasIntId_ = true;
    return *this;
}

Tween& Tween::OnStart(TweenCallback f) { extras().onStart = std::move(f); return *this; }
Tween& Tween::OnPlay(TweenCallback f) { extras().onPlay = std::move(f); return *this; }
Tween& Tween::OnUpdate(TweenCallback f) { onUpdate_ = std::move(f); return *this; }
Tween& Tween::OnStepComplete(TweenCallback f) { extras().onStepComplete = std::move(f); return *this; }
Tween& Tween::OnComplete(TweenCallback f) { onComplete_ = std::move(f); return *this; }
Tween& Tween::OnKill(TweenCallback f) { extras().onKill = std::move(f); return *this; }

bool Tween::Controllable(const char* what) const {
    if (killed_) return false;
    if (nested_) {
        Log::Warning(std::string("tween: ") + what + " ignored, control the sequence instead");
        return false;
    }
    return true;
}

void Tween::Pause() {
    if (Controllable("Pause")) playing_ = false;
}

void Tween::Play() {
    if (!Controllable("Play") || playing_) return;
    playing_ = true;
    // Fires only on a resume. Before the first update, or during the delay, Render fires OnPlay
    // itself right after OnStart.
    if (playedOnce_ && delayDone_ && !complete_) FireExtra(&Extras::onPlay);
}

void Tween::TogglePause() {
    if (playing_) Pause();
    else Play();
}

void Tween::Rewind() {
    if (!Controllable("Rewind")) return;
    playing_ = false;
    delayElapsed_ = 0;
    delayDone_ = delay_ <= 0;
    // A tween that never started has nothing to undo, and rendering it here would read its start
    // values too early.
    if (started_) Run(0, Mode::Silent);
}

void Tween::Restart() {
    if (!Controllable("Restart")) return;
    Rewind();
    // The rewind can kill the tween, for instance when its target is gone, and a dead one must not
    // be marked as playing.
    if (!killed_) playing_ = true;
}

void Tween::Goto(float time, bool andPlay) {
    if (!Controllable("Goto")) return;
    delayElapsed_ = delay_;
    delayDone_ = true;
    // Set before Run, so a Pause or Play made by OnComplete has the last word.
    playing_ = andPlay;
    Run(time, Mode::Goto);
}

void Tween::Kill(bool complete) {
    if (!Controllable("Kill")) return;
    if (complete && !complete_ && loops_ >= 0) {
        delayElapsed_ = delay_;
        delayDone_ = true;
        Run(FullDuration(), Mode::Goto);
        // With auto-kill on, reaching the end has already killed the tween; otherwise Die below
        // finishes the job.
        if (killed_) return;
    }
    Die();
}

void Tween::Complete() {
    if (!Controllable("Complete") || complete_ || loops_ < 0) return;
    delayElapsed_ = delay_;
    delayDone_ = true;
    Run(FullDuration(), Mode::Goto);
}

float Tween::Elapsed(bool includeLoops) const {
    if (complete_) return static_cast<float>(includeLoops ? FullDuration() : duration_);
    // The loop count is rounded with kEps, so the difference can fall just below zero. With a
    // duration of 0.5 and 0.9999995 elapsed, two loops are counted and the result would be
    // -0.0000005.
    double inLoop = std::max(0.0, elapsed_ - completedLoops_ * duration_);
    return static_cast<float>(includeLoops ? elapsed_ : inLoop);
}

float Tween::Duration(bool includeLoops) const { return static_cast<float>(includeLoops ? FullDuration() : duration_); }

double Tween::FullDuration() const {
    // Tested before the endless case, so an endless tween of zero duration has length 0 and
    // completes instead of never ending.
    if (duration_ <= 0) return 0;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

float Tween::EaseAt(float u) const {
    if (extras_ && extras_->curve) {
        const AnimationCurve& c = *extras_->curve;
        const auto& k = c.keys();
        if (k.empty()) return u;
        // Maps progress onto the curve's own key range: with keys from 2 to 6, u = 0.25 samples
        // the curve at 3.
        return c.Evaluate(k.front().time + (k.back().time - k.front().time) * u);
    }
    return customEaseParams_ ? EvaluateEase(ease_, u, easeParam_, easePeriod_) : EvaluateEase(ease_, u);
}

void Tween::Fire(const TweenCallback& f) {
    if (f) Guard("callback", f);
}

void Tween::FireExtra(TweenCallback Extras::*f) {
    // A copy of the pointer only: the callback may replace itself, as a member one may.
    if (extras_) Fire((*extras_).*f);
}

bool Tween::TargetGone() const {
    if (!hasTarget_) return false;
    Object* o = target_.get();
    return !o || o->IsDestroying();
}

// Ends the tween but leaves it in the manager's list. killed_ is set before anything is called, so
// a Kill from OnDie or from the callback returns early and OnKill fires once. OnDie runs first, so
// a sequence's children fire their OnKill before the sequence does.
void Tween::Die() {
    if (killed_) return;
    killed_ = true;
    playing_ = false;
    ++version_;
    OnDie();
    FireExtra(&Extras::onKill);
}

// Sequences render their children through Render directly, so an exception from a child's getter
// or setter arrives here for the outermost sequence and kills it with all its children.
void Tween::Run(double to, Mode mode, bool targetLive) {
    try {
        Render(to, mode, targetLive);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Die();
    } catch (...) {
        Log::Error("unknown exception in tween getter or setter");
        Die();
    }
}

void Tween::Advance(double dt) {
    if (!delayDone_) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kEps < delay_) return;
        // Time left over after the delay goes to the tween itself. With a delay of 0.5, 0.48
        // already waited and a step of 0.05, the tween runs for 0.03.
        dt = std::max(0.0, delayElapsed_ - delay_);
        delayElapsed_ = delay_;
        delayDone_ = true;
    }
    Run(elapsed_ + dt, Mode::Update, true);
}

void Tween::Render(double to, Mode mode, bool targetLive) {
    if (!targetLive && TargetGone()) {
        if (!nested_) Die();  // a sequence just skips a child whose target is gone
        return;
    }
    // A nested Render or Die raises version_ past v, and Interrupted(v) then tells this call that
    // its state is stale. It must be checked after anything that can run user code.
    const uint32_t v = ++version_;
    if (!started_) {
        started_ = true;
        Startup();
    }
    // Jumps and silent renders leave playedOnce_ alone, so OnStart still fires on the first real
    // update after them.
    if (mode == Mode::Update && !playedOnce_) {
        playedOnce_ = true;
        FireExtra(&Extras::onStart);
        if (Interrupted(v)) return;
        FireExtra(&Extras::onPlay);
        if (Interrupted(v)) return;
    }
    // Read after OnStart and OnPlay, because either may have called SetLoops.
    const double full = FullDuration();
    const int prevLoops = completedLoops_;
    const double prevElapsed = elapsed_;
    const bool wasComplete = complete_;
    if (to < 0) to = 0;
    // Two loops of 0.5 make full 1.0, so a summed time of 0.9999995 already completes and elapsed_
    // is set to exactly 1.0.
    if (duration_ <= 0 || to >= full - kEps) {
        complete_ = true;
        elapsed_ = full;
        completedLoops_ = loops_ < 0 ? 1 : loops_;
    } else {
        complete_ = false;
        elapsed_ = to;
        completedLoops_ = static_cast<int>(std::floor((to + kEps) / duration_));
    }
    ApplyState(prevLoops, prevElapsed, wasComplete, mode, v);
    if (Interrupted(v)) return;

    const bool justCompleted = complete_ && !wasComplete;
    if (mode == Mode::Update) {
        Fire(onUpdate_);
        if (Interrupted(v)) return;
        // A long frame can finish several loops: with a duration of 0.1, a first step of 0.35
        // fires OnStepComplete three times after one OnUpdate.
        for (int i = prevLoops; i < completedLoops_; ++i) {
            LoopDone();
            if (Interrupted(v)) return;
            FireExtra(&Extras::onStepComplete);
            if (Interrupted(v)) return;
        }
    } else if (mode == Mode::Goto && justCompleted) {
        // A jump to the end counts as one finished loop however many it skipped, and fires neither
        // OnUpdate nor OnStepComplete.
        LoopDone();
        if (Interrupted(v)) return;
    }
    if (justCompleted && mode != Mode::Silent) {
        Fire(onComplete_);
        if (Interrupted(v)) return;
        // A nested tween stays alive after completing, since its sequence may rewind it for
        // another loop.
        if (autoKill_ && !nested_) Die();
    }
}

void Tween::ApplyState(int, double, bool, Mode, uint32_t) {
    int loop;
    double local;
    if (complete_) {
        // At completion completedLoops_ is one past the last loop index, so the last loop is taken
        // at its end. Two Yoyo loops give loop 1, which is mirrored below and finishes on the
        // start value.
        loop = std::max(1, loops_) - 1;
        local = duration_;
    } else {
        loop = completedLoops_;
        local = std::clamp(elapsed_ - loop * duration_, 0.0, duration_);
    }
    if (loopType_ == LoopType::Yoyo && (loop & 1)) local = duration_ - local;
    // A zero duration has no progress to divide, so it goes straight to the end value.
    const float u = duration_ > 0 ? static_cast<float>(local / duration_) : 1.f;
    Apply(loopType_ == LoopType::Incremental ? loop : 0, EaseAt(u));
}

// ---------------------------------------------------------------------------------------
// Sequence

Sequence::Sequence(TweenKey k) : Tween(k, 0) { ease_ = Ease::Linear; }

Sequence::~Sequence() = default;

bool Sequence::Open(const char* what) const {
    if (!started_ && !nested_ && !killed_) return true;
    Log::Warning(std::string("sequence: ") + what + " ignored, the sequence has started or is nested");
    return false;
}

bool Sequence::Add(Tween& t, double at) {
    if (!Open("adding a tween")) return false;
    if (&t == this || t.killed_ || t.nested_ || t.playedOnce_ || t.manager_ != manager_) {
        Log::Warning("sequence: cannot add a tween that is this sequence, dead, nested, started or from another world");
        return false;
    }
    // Takes the manager's owning pointer. Nothing has been changed up to here, so a null result
    // can simply return.
    std::shared_ptr<Tween> p = manager().Adopt(t);
    if (!p) return false;
    t.nested_ = true;
    if (t.loops_ < 0) {
        Log::Warning("sequence: endless loops inside a sequence play once");
        // An endless child would make duration_ infinite.
        t.loops_ = 1;
    }
    // The child's delay becomes part of its start and is then cleared so it isn't waited for
    // twice. Added at 1 with a delay of 0.5 it starts at 1.5, while lastStart_ stays 1, so a
    // following Join is placed from 1.
    const double start = std::max(0.0, at) + t.delay_;
    t.delay_ = 0;
    t.delayElapsed_ = 0;
    t.delayDone_ = true;
    t.playing_ = true;
    duration_ = std::max(duration_, start + t.FullDuration());
    lastStart_ = std::max(0.0, at);
    InsertItem({start, std::move(p), {}});
    return true;
}

void Sequence::InsertItem(Item item) {
    // upper_bound lands after items with an equal start, which keeps insertion order among them.
    // Pass depends on the list being sorted.
    auto it = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    items_.insert(it, std::move(item));
}

void Sequence::Shift(double by) {
    for (auto& i : items_) i.start += by;
    duration_ += by;
}

Sequence& Sequence::Append(Tween& t) {
    Add(t, duration_);
    return *this;
}

Sequence& Sequence::Join(Tween& t) {
    Add(t, lastStart_);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& t) {
    Add(t, atTime);
    return *this;
}

Sequence& Sequence::Prepend(Tween& t) {
    if (!Open("Prepend")) return *this;
    // Must match the room Add will give the tween, where an endless one plays once. A 0.5 second
    // tween with a delay of 0.25 shifts the others by 0.75 and itself starts at 0.25.
    const double d = t.delay_ + (t.loops_ < 0 ? t.duration_ : t.FullDuration());
    // Add can still refuse the tween after the shift, so the old layout is kept to restore.
    std::vector<Item> saved = items_;
    const double savedDuration = duration_, savedLast = lastStart_;
    Shift(d);
    if (!Add(t, 0)) {
        items_ = std::move(saved);
        duration_ = savedDuration;
        lastStart_ = savedLast;
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!Open("AppendInterval")) return *this;
    // A following Join starts together with the interval, not after it.
    lastStart_ = duration_;
    duration_ += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!Open("PrependInterval")) return *this;
    const double d = std::max(0.f, seconds);
    Shift(d);
    lastStart_ += d;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback f) {
    return InsertCallback(static_cast<float>(duration_), std::move(f));
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback f) {
    if (!Open("InsertCallback")) return *this;
    const double at = std::max(0.f, atTime);
    // A callback placed past the end lengthens the timeline so that playback can reach it.
    duration_ = std::max(duration_, at);
    lastStart_ = at;
    InsertItem({at, nullptr, std::move(f)});
    return *this;
}

double Sequence::SeqPos(int loop, double pos) const {
    if (duration_ <= 0) return 0;
    const double q = (loopType_ == LoopType::Yoyo && (loop & 1)) ? duration_ - pos : pos;
    if (ease_ == Ease::Linear && !(extras_ && extras_->curve)) return q;  // exact times for callbacks
    // Eases that overshoot would leave the timeline: an eased 1.1 on a 2 second sequence gives
    // 2.2, which is held at 2.
    return std::clamp(duration_ * EaseAt(static_cast<float>(q / duration_)), 0.0, duration_);
}

void Sequence::RenderChild(Tween& c, double local, Mode mode) {
    const double full = c.FullDuration();
    local = std::clamp(local, 0.0, full);
    // A child already at this time is left alone, so a finished one doesn't fire OnUpdate every
    // frame or overwrite a value that a later child now drives. An unstarted child goes through
    // even at 0, to read its start values.
    if (c.started_ && (c.complete_ ? local >= full : c.elapsed_ == local)) return;
    // A jump of the sequence reaches its children as Silent, so their OnComplete doesn't fire.
    c.Render(local, mode == Mode::Update ? Mode::Update : Mode::Silent);
}

// Moves the children from seqPos_ to the new position and, in an update, fires the callbacks
// crossed on the way. Returns false once something has killed or moved the sequence, and the
// caller must then stop.
bool Sequence::Pass(double to, Mode mode, uint32_t v) {
    const double from = seqPos_;
    const bool fresh = fresh_;
    const bool fire = mode == Mode::Update;
    seqPos_ = to;
    // Arriving at 0 silently leaves callbacks placed at 0 still to fire; the next forward update
    // sees this flag and includes them.
    fresh_ = !fire && to <= 0;
    if (to >= from) {
        // A callback fires when its start lies after from and up to to. One at 1.0 fires on the
        // way from 0.9 to 1.0 and not again from 1.0 to 1.1.
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (it.start > to + kEps) break;
            if (it.tween) {
                RenderChild(*it.tween, to - it.start, mode);
            } else if (fire && (it.start > from + kEps || (fresh && it.start >= from - kEps))) {
                seqPos_ = it.start;  // a callback that jumps the sequence starts from here
                Fire(it.callback);
                if (Interrupted(v)) return false;
                // Restored only after the check above, since a callback that jumped the sequence
                // has already set a newer seqPos_.
                seqPos_ = to;
            }
            if (Interrupted(v)) return false;
        }
    } else {
        // Later children first, so the earliest one writes last when several share a value.
        for (size_t i = items_.size(); i-- > 0;) {
            Item& it = items_[i];
            // Playback never reached these children, so there is nothing to take back.
            if (!it.tween || it.start > from + kEps || !it.tween->started_) continue;
            RenderChild(*it.tween, to - it.start, mode);
            if (Interrupted(v)) return false;
        }
        // Callbacks after the children, so like forward ones they see the frame's state.
        for (size_t i = items_.size(); fire && i-- > 0;) {
            Item& it = items_[i];
            // Going back, the start must lie before from and no earlier than to. A Yoyo callback
            // at the very end thus fires once on arrival and not again as playback turns round.
            if (it.tween || it.start < to - kEps || it.start >= from - kEps) continue;
            seqPos_ = it.start;
            Fire(it.callback);
            if (Interrupted(v)) return false;
            seqPos_ = to;
        }
    }
    return true;
}

void Sequence::ApplyState(int prevLoops, double prevElapsed, bool wasComplete, Mode mode, uint32_t v) {
    const double d = duration_;
    const int lastLoop = std::max(1, loops_) - 1;
    // Turns a stored state into a loop index and a position within that loop; a complete one is
    // the end of the last loop, not the start of the one after.
    auto where = [&](int loops, double elapsed, bool complete) -> std::pair<int, double> {
        if (complete) return {lastLoop, d};
        return {loops, std::clamp(elapsed - loops * d, 0.0, d)};
    };
    auto [la, pa] = where(prevLoops, prevElapsed, wasComplete);
    auto [lb, pb] = where(completedLoops_, elapsed_, complete_);
    if (d <= 0) lb = la = 0;
    // Jumps go straight to the new position in one pass, without playing the loops in between.
    if (mode != Mode::Update) {
        Pass(SeqPos(lb, pb), mode, v);
        return;
    }
    const bool restartLike = loopType_ != LoopType::Yoyo;
    // Plays every loop boundary crossed, so no callback is skipped in a long frame. With
    // one-second Restart loops, going from 0.8 to 2.3 passes to 1, silently to 0, to 1, silently
    // to 0, then to 0.3.
    if (lb > la || (lb == la && pb >= pa)) {
        for (; la < lb; ++la) {
            if (!Pass(SeqPos(la, d), Mode::Update, v)) return;
            // Yoyo needs no rewind, as its next loop begins where this one ended.
            if (restartLike && !Pass(SeqPos(la + 1, 0), Mode::Silent, v)) return;
        }
    } else {
        // The same walk in reverse, reached by a nested sequence whose parent is moving backwards.
        // Restart-like loops are first put silently at their end so they can play back from there.
        for (; la > lb; --la) {
            if (!Pass(SeqPos(la, 0), Mode::Update, v)) return;
            if (restartLike && !Pass(SeqPos(la - 1, d), Mode::Silent, v)) return;
        }
    }
    Pass(SeqPos(lb, pb), Mode::Update, v);
}

void Sequence::OnDie() {
    // Calls Die directly because Kill refuses nested tweens.
    for (auto& i : items_)
        if (i.tween) i.tween->Die();
}

// ---------------------------------------------------------------------------------------
// TweenManager

TweenManager::TweenManager(World& world) : world_(world), pool_(TweenPool::Make()) {}

TweenManager::~TweenManager() {
    // The tweens still listed give their blocks back after this, as members go.
    pool_->Release();
}

void TweenManager::OnTweens() {
    const TimeState& ts = world_.time();
    const double scaled = static_cast<double>(ts.deltaTime) * globalScale_;
    const double unscaled = static_cast<double>(ts.unscaledDeltaTime) * globalScale_;
    // Holds Sweep back while a loop is running, as compacting the list would shift the indices it
    // uses.
    ++updating_;
    // Tweens made by callbacks during this loop wait for the next frame.
    const size_t n = tweens_.size();
    // Goes by index because callbacks may add tweens and make the vector reallocate. Slots can
    // also be null, where a sequence has adopted the tween.
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (!t || t->killed_) continue;
        // Comes before the playing check, so paused and completed tweens die with their target
        // too.
        if (t->TargetGone()) {
            t->Die();
            continue;
        }
        if (!t->playing_ || t->complete_) continue;
        const double dt = (t->realTime_ ? unscaled : scaled) * t->timeScale_;
        // The first update goes through even with a zero step, so OnStart fires while time is
        // frozen.
        if (dt <= 0 && t->playedOnce_) continue;
        t->Advance(dt);
    }
    --updating_;
    if (updating_ == 0) Sweep();
}

// Closes the gaps in place and keeps creation order: live A, an empty slot, killed B and live C
// become A, C, with B moved to the graveyard.
void TweenManager::Sweep() {
    size_t w = 0;
    for (size_t r = 0; r < tweens_.size(); ++r) {
        auto& p = tweens_[r];
        if (p && !p->killed_) {
            if (w != r) tweens_[w] = std::move(p);
            ++w;
        } else if (p) {
            graveyard_.push_back(std::move(p));
        }
    }
    tweens_.resize(w);
    // Released after the list is whole again: captured state may make or kill tweens as it goes.
    graveyard_.clear();
}

std::shared_ptr<Tween> TweenManager::Adopt(Tween& t) {
    for (size_t i = tweens_.size(); i-- > 0;)
        if (tweens_[i].get() == &t) return std::move(tweens_[i]);
    return nullptr;
}

// The count is fixed up front, so tweens made by the callbacks of those being killed are spared.
// Kill only marks them, which keeps the slots valid during the walk.
template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (!t || t->killed_ || !pred(*t)) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // A null target would otherwise match every tween that has no target.
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.target() == target; }, complete);
}

int TweenManager::KillById(const std::string& id, bool complete) {
    return KillWhere([&id](const Tween& t) { return !t.stringId().empty() && t.stringId() == id; }, complete);
}

int TweenManager::KillById(int id, bool complete) {
    // An unset id reads as 0, so without the flag KillById(0) would hit tweens that were never
    // given one.
    return KillWhere([id](const Tween& t) { return t.hasIntId() && t.intId() == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

int TweenManager::Complete(const Object* target) {
    if (!target) return 0;
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        // Skips what Complete would ignore, so the count covers only tweens that were really
        // jumped to their end.
        if (!t || t->killed_ || t->complete_ || t->loops_ < 0 || t->target() != target) continue;
        t->Complete();
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto& p : tweens_)
        if (p && !p->killed_ && p->target() == target) return true;
    return false;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (auto& p : tweens_)
        if (p && !p->killed_) ++n;
    return n;
}

}  // namespace engine
