#pragma once
// Tweens: values driven over time by the world's TweenManager, advanced once per frame
// in the tween phase (after routines, before LateUpdate).
//
//   Tweens::Move(card.transform(), slot, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { Land(); });
//   TweenRef pulse = Tweens::Scale(button, 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
//   auto& s = Tweens::Sequence();
//   s.Append(Tweens::MoveY(t, 2.f, 0.2f)).Join(Tweens::Scale(t, 0.f, 0.2f)).AppendCallback(done);
//
// Rules the game can rely on:
// - Tweens are updated in creation order. A tween made before the tween phase runs that
//   same frame; one made by a tween callback runs from the next frame.
// - Start values are read when the tween first starts, after its delay (From() is the
//   exception: it jumps to the "from" value at once so nothing pops during the delay).
// - Default ease is OutQuad; sequences, punches, shakes, jumps and delayed calls are Linear.
// - A zero duration completes on the first update.
// - Callbacks per update: OnStart then OnPlay (first update only), OnUpdate, OnStepComplete
//   for each loop finished, OnComplete, then OnKill. OnKill comes last and only once,
//   whatever ends the tween (completion, Kill, its target being destroyed).
// - Goto, Rewind and Restart move a tween without firing callbacks, except that landing on
//   the end completes it (OnComplete, and kill unless SetAutoKill(false)).
// - A tween whose target is destroyed (or being destroyed) is killed without OnComplete.
// - A throwing callback is logged and the tween carries on; a throwing getter or setter is
//   logged and kills its tween. Callbacks may create and kill tweens, their own included.
// - Tweens inside a sequence belong to it: they follow its clock (their own delay becomes
//   their start offset, their time scale and update mode are ignored) and are controlled
//   through it. Configure a tween before adding it; a sequence is fixed once it starts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

class AnimationCurve;
class Sequence;
class TweenManager;
class TweenPool;

enum class LoopType {
    Restart,      // each loop plays start to end again
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last ended (sequences: as Restart)
};

enum class RotateMode {
    Fast,           // shortest way to the end rotation, never beyond 360
    FastBeyond360,  // through the full Euler difference: 720 on y spins twice
    WorldAxisAdd,   // adds the Euler amount about the tweened space's axes (world, or parent for local)
    LocalAxisAdd,   // adds the Euler amount about the object's own axes
};

using TweenCallback = std::function<void()>;

// Only the tween manager makes tweens.
class TweenKey {
    TweenKey() = default;
    friend class TweenManager;
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    explicit Tween(TweenKey, double duration);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Options
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.f);
    // The curve's key range is mapped onto the tween's duration.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops: -1 = endless, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value becomes an offset from the start value. Set before the tween starts.
    Tween& SetRelative(bool relative = true);
    // Plays from the given value back to the current one; the target jumps there now.
    Tween& From();
    // false keeps the tween (and its refs) alive after it completes, for Restart/Rewind.
    Tween& SetAutoKill(bool autoKill);
    // true runs on unscaled real time, unaffected by Time's timeScale.
    Tween& SetUpdate(bool realTime);
    Tween& SetTimeScale(float scale);
    Tween& SetTarget(Object* target);
    Tween& SetId(std::string id);
    Tween& SetId(int id);

    // Callbacks (one of each; setting again replaces)
    Tween& OnStart(TweenCallback f);
    Tween& OnPlay(TweenCallback f);
    Tween& OnUpdate(TweenCallback f);
    Tween& OnStepComplete(TweenCallback f);
    Tween& OnComplete(TweenCallback f);
    Tween& OnKill(TweenCallback f);

    // Control. All are no-ops on a killed tween.
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start, delay included, and play.
    void Restart();
    // Back to the start, delay included, paused.
    void Rewind();
    // Jumps to a time after the delay, loops included; pauses unless andPlay.
    void Goto(float time, bool andPlay = false);
    // complete: jump to the end first and fire OnComplete (not for endless loops).
    void Kill(bool complete = false);
    // Jumps to the end and fires OnComplete. Does nothing for endless loops.
    void Complete();

    // Queries
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    // Time played after the delay: over all loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity when endless). The delay is not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    float Delay() const { return static_cast<float>(delay_); }
    Object* target() const { return hasTarget_ ? target_.get() : nullptr; }
    const std::string& stringId() const;
    bool hasIntId() const { return hasIntId_; }
    int intId() const { return intId_; }
    bool isNested() const { return nested_; }
    bool isRealTime() const { return realTime_; }
    float timeScale() const { return timeScale_; }

protected:
    enum class Mode { Update, Goto, Silent };

    // Reads start values; called once, before the first render.
    virtual void Startup() {}
    // Writes the value for loop index incLoops (0 unless Incremental) at eased progress e.
    virtual void Apply(int /*incLoops*/, float /*e*/) {}
    // Brings the tween to its new state; prev* describe where it was.
    virtual void ApplyState(int prevLoops, double prevElapsed, bool wasComplete, Mode mode, uint32_t version);
    virtual bool SupportsFrom() const { return false; }
    virtual void OnDie() {}
    // A loop finished (in Update), or the tween was jumped to its end.
    virtual void LoopDone() {}

    float EaseAt(float u) const;
    double FullDuration() const;
    void Fire(const TweenCallback& f);
    bool Interrupted(uint32_t version) const { return killed_ || version_ != version; }
    TweenManager& manager() const { return *manager_; }

    double duration_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool isFrom_ = false;
    Ease ease_ = Ease::OutQuad;

private:
    friend class TweenManager;
    friend class Sequence;

    // Moves to `to` (time after the delay over all loops) and fires what mode allows.
    // targetLive: the caller has just found the target there (the manager's update).
    void Render(double to, Mode mode, bool targetLive = false);
    // Render for outside callers: exceptions from getters/setters kill the tween.
    void Run(double to, Mode mode, bool targetLive = false);
    void Advance(double dt);
    void Die();
    bool TargetGone() const;
    bool Controllable(const char* what) const;

    // What few tweens set (a curve, a string id, the rarer callbacks): made on first use, so a
    // tween is small and cheap to make.
    struct Extras;
    Extras& extras();
    void FireExtra(TweenCallback Extras::*f);

    TweenManager* manager_ = nullptr;
    double delay_ = 0;
    double delayElapsed_ = 0;
    double elapsed_ = 0;
    int completedLoops_ = 0;
    uint32_t version_ = 0;
    float timeScale_ = 1.f;
    float easeParam_ = kBackOvershoot;
    float easePeriod_ = 0.f;
    int intId_ = 0;

    bool customEaseParams_ = false;
    bool started_ = false;     // start values read
    bool playedOnce_ = false;  // OnStart fired
    bool delayDone_ = true;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
    bool autoKill_ = true;
    bool realTime_ = false;
    bool nested_ = false;
    bool hasTarget_ = false;
    bool hasIntId_ = false;

    Ref<Object> target_;
    TweenCallback onUpdate_, onComplete_;
    std::unique_ptr<Extras> extras_;
};

// A timeline of tweens, intervals and callbacks, itself a tween. Children start values are
// read when the timeline first reaches them. Callbacks fire when playback crosses their time
// (also backwards in Yoyo loops); a restart loop rewinds the children silently.
class Sequence final : public Tween {
public:
    explicit Sequence(TweenKey k);
    ~Sequence() override;

    Sequence& Append(Tween& t);
    // Starts with the last thing added (Append, Join, Insert, Prepend, interval or callback).
    Sequence& Join(Tween& t);
    Sequence& Insert(float atTime, Tween& t);
    // Puts t first and shifts everything after it.
    Sequence& Prepend(Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback f);
    Sequence& InsertCallback(float atTime, TweenCallback f);

private:
    struct Item {
        double start;
        std::shared_ptr<Tween> tween;  // or a callback
        TweenCallback callback;
    };
    bool Open(const char* what) const;
    bool Add(Tween& t, double at);
    void InsertItem(Item item);
    void Shift(double by);
    double SeqPos(int loop, double pos) const;
    // Moves every child from the current timeline position to `to`.
    bool Pass(double to, Mode mode, uint32_t version);
    void RenderChild(Tween& c, double local, Mode mode);
    void ApplyState(int prevLoops, double prevElapsed, bool wasComplete, Mode mode, uint32_t version) override;
    void OnDie() override;

    std::vector<Item> items_;  // sorted by start, insertion order within a start
    double lastStart_ = 0;
    double seqPos_ = 0;   // timeline position the children reflect
    bool fresh_ = true;   // callbacks exactly at seqPos_ have not fired yet
};

// Weak handle to a tween: reads as null once it is killed or gone; calls on it are then no-ops.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(Tween& t) : w_(t.weak_from_this()) {}

    Tween* get() const {
        auto p = w_.lock();
        return p && p->IsActive() ? p.get() : nullptr;
    }
    Tween* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { w_.reset(); }

    bool IsActive() const { return get() != nullptr; }
    bool IsPlaying() const { auto* t = get(); return t && t->IsPlaying(); }
    bool IsComplete() const { auto* t = get(); return t && t->IsComplete(); }
    float Elapsed(bool includeLoops = true) const { auto* t = get(); return t ? t->Elapsed(includeLoops) : 0.f; }
    float Duration(bool includeLoops = true) const { auto* t = get(); return t ? t->Duration(includeLoops) : 0.f; }
    int CompletedLoops() const { auto* t = get(); return t ? t->CompletedLoops() : 0; }

    void Kill(bool complete = false) { if (auto* t = get()) t->Kill(complete); }
    void Complete() { if (auto* t = get()) t->Complete(); }
    void Pause() { if (auto* t = get()) t->Pause(); }
    void Play() { if (auto* t = get()) t->Play(); }
    void TogglePause() { if (auto* t = get()) t->TogglePause(); }
    void Restart() { if (auto* t = get()) t->Restart(); }
    void Rewind() { if (auto* t = get()) t->Rewind(); }
    void Goto(float time, bool andPlay = false) { if (auto* t = get()) t->Goto(time, andPlay); }

private:
    std::weak_ptr<Tween> w_;
};

// The world's tween system. Killed tweens are released at the end of the tween phase.
class TweenManager : public EngineSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    void OnTweens() override;

    // Defined in value_tween.h, for the files that define tween kinds: their makers are its
    // only callers.
    template <class T, class... A>
    T& Create(A&&... args);

    // Each returns how many tweens it killed or completed. Only free tweens (not the ones
    // inside sequences) are looked at.
    int Kill(const Object* target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const Object* target);
    // Any live tween on exactly this target, paused or kept after completion included.
    bool IsTweening(const Object* target) const;
    int activeCount() const;

    // Scales every tween, real-time ones included.
    void SetGlobalTimeScale(float scale) { globalScale_ = scale < 0.f ? 0.f : scale; }
    float globalTimeScale() const { return globalScale_; }
    World& world() const { return world_; }

private:
    friend class Sequence;
    // Hands a free tween over to a sequence.
    std::shared_ptr<Tween> Adopt(Tween& t);
    template <class Pred> int KillWhere(Pred pred, bool complete);
    void Sweep();

    World& world_;
    TweenPool* pool_;  // shared with the tweens' blocks, which may outlive the manager
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> graveyard_;
    float globalScale_ = 1.f;
    int updating_ = 0;
};

// Makes tweens on the current world's TweenManager.
struct Tweens {
    static TweenManager& Manager();

    // Generic values through a getter and a setter (set a target with SetTarget).
    static Tween& To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween& To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end, float duration);
    static Tween& To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end, float duration);
    static Tween& To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end, float duration);
    // Feeds onUpdate with values going from `from` to `to`.
    static Tween& Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    static Tween& Value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> onUpdate);
    static Tween& Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> onUpdate);
    static Tween& Value(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> onUpdate);

    // Transform tweens; their target is the transform's GameObject.
    static Tween& Move(Transform& t, const glm::vec3& end, float duration);
    static Tween& MoveX(Transform& t, float end, float duration);
    static Tween& MoveY(Transform& t, float end, float duration);
    static Tween& MoveZ(Transform& t, float end, float duration);
    static Tween& LocalMove(Transform& t, const glm::vec3& end, float duration);
    static Tween& LocalMoveX(Transform& t, float end, float duration);
    static Tween& LocalMoveY(Transform& t, float end, float duration);
    static Tween& LocalMoveZ(Transform& t, float end, float duration);
    // Euler degrees (for the Add modes: the amount to add).
    static Tween& Rotate(Transform& t, const glm::vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween& LocalRotate(Transform& t, const glm::vec3& endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static Tween& LocalRotateQuaternion(Transform& t, const glm::quat& end, float duration);
    // Turns the forward axis toward a world point (read when the tween starts).
    static Tween& LookAt(Transform& t, const glm::vec3& worldPoint, float duration,
                         const glm::vec3& up = glm::vec3(0, 1, 0));
    static Tween& Scale(Transform& t, const glm::vec3& end, float duration);
    static Tween& Scale(Transform& t, float end, float duration);
    static Tween& ScaleX(Transform& t, float end, float duration);
    static Tween& ScaleY(Transform& t, float end, float duration);
    static Tween& ScaleZ(Transform& t, float end, float duration);
    // Swings out toward `punch` (local space; degrees for rotation) and settles back.
    // vibrato: swings per second; elasticity 0..1: how far the back swings go.
    static Tween& PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                                float elasticity = 1.f);
    static Tween& PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                             float elasticity = 1.f);
    static Tween& PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                                float elasticity = 1.f);
    // Fading random jolts around the start (local space; degrees for rotation). strength per
    // axis (0 = still axis); vibrato: jolts per second; randomness 0..180: degrees of
    // deviation from the straight back-and-forth. Random numbers come from the world's generator.
    static Tween& ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                                float randomness = 90.f);
    static Tween& ShakePosition(Transform& t, float duration, float strength = 1.f, int vibrato = 10,
                                float randomness = 90.f);
    static Tween& ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                                float randomness = 90.f);
    static Tween& ShakeRotation(Transform& t, float duration, float strength = 90.f, int vibrato = 10,
                                float randomness = 90.f);
    static Tween& ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                             float randomness = 90.f);
    static Tween& ShakeScale(Transform& t, float duration, float strength = 1.f, int vibrato = 10,
                             float randomness = 90.f);
    // Hops to a world position in numJumps arcs of height jumpPower on y.
    static Tween& Jump(Transform& t, const glm::vec3& end, float jumpPower, int numJumps, float duration);

    // Calls f once `seconds` have passed (each loop, if looped); SetUpdate(true) for real time.
    static Tween& DelayedCall(float seconds, TweenCallback f);
    static engine::Sequence& Sequence();

    static int Kill(const Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static bool IsTweening(const Object* target);
    static void SetGlobalTimeScale(float scale);
    static float GlobalTimeScale();
};

}  // namespace engine
