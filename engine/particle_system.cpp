/*
 * Models an effect as a clock plus batches of birth time and count, with no data per particle.
 * Play, Stop, Pause and Clear pick their systems through Targets and change each one; Update then
 * advances the age, walks the played time cycle by cycle through EmitCycleSpan and drops batches
 * past the lifetime. A stopped system still ages, so what it left behind dies out, while a paused
 * one returns before its age moves.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    std::vector<ParticleSystem*> all;
    if (withChildren) all = GetComponentsInChildren<ParticleSystem>();
    else all.push_back(this);
    // The caller itself can drop out here too, so Play on an inactive object does not even raise
    // playCount.
    std::erase_if(all, [](ParticleSystem* p) { return !p->isActiveAndEnabled(); });
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* p : Targets(withChildren)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (auto* p : Targets(withChildren)) p->StopSelf(clear);
}

void ParticleSystem::Pause(bool withChildren) {
    for (auto* p : Targets(withChildren))
        if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* p : Targets(withChildren)) p->batches_.clear();
}

int ParticleSystem::particleCount() const {
    int n = 0;
    for (const auto& b : batches_) n += b.count;
    return n;
}

void ParticleSystem::PlaySelf() {
    ++playCount_;
    if (state_ == State::Playing) return;
    if (state_ == State::Stopped) {
        cycleTime_ = 0.f;
        playedFor_ = 0;
        rateCarry_ = 0;
    }
    state_ = State::Playing;
}

void ParticleSystem::StopSelf(bool clear) {
    state_ = State::Stopped;
    cycleTime_ = 0.f;
    playedFor_ = 0;
    rateCarry_ = 0;
    if (clear) batches_.clear();
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

// Calls StopSelf directly because Stop goes through Targets, which skips a system that is not
// active and enabled.
void ParticleSystem::OnDisable() { StopSelf(true); }

void ParticleSystem::Update() {
    if (state_ == State::Paused) return;
    if (!clock_) clock_ = &gameObject().world().time();
    const TimeState& t = *clock_;
    double dt = double(main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * std::max(main.simulationSpeed, 0.f);
    if (dt <= 0) return;
    double spanStartAge = age_;
    age_ += dt;
    if (state_ == State::Playing) {
        double cycle = cycleTime_;
        double remaining = dt;
        while (remaining > 0) {
            if (cycle >= main.duration) {
                // A looping system without a duration must leave here: its steps would be 0 and
                // the loop would not end.
                if (!main.loop || main.duration <= 0.f) break;
                cycle = 0;
            }
            // Cut at the cycle's end: with duration 1, cycle 0.75 and dt 0.5, one frame emits for
            // 0.75 to 1, then for 0 to 0.25.
            double step = std::min(remaining, double(main.duration) - cycle);
            EmitCycleSpan(float(cycle), float(cycle + step), spanStartAge - cycle);
            cycle += step;
            remaining -= step;
            spanStartAge += step;
        }
        cycleTime_ = float(cycle);
        playedFor_ += dt;
        // The last particles of a one-shot effect die a lifetime after emission ends.
        if (!main.loop && playedFor_ >= double(main.duration) + main.startLifetime) {
            StopSelf(true);
            return;
        }
    }
    DropDead();
}

void ParticleSystem::EmitCycleSpan(float from, float to, double cycleStartAge) {
    if (!emission.enabled) return;
    // The fraction is carried over: 10 per second for 0.25 s owes 2.5, so 2 come out now and 3 on
    // the next such span.
    rateCarry_ += double(std::max(emission.rateOverTime, 0.f)) * (to - from);
    double whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    Emit(int(whole), cycleStartAge + to);
    // A burst fires on the frame the clock reaches its time; one at 0 as the cycle begins.
    for (const auto& b : emission.bursts)
        if ((b.time > from || (from == 0.f && b.time == 0.f)) && b.time <= to) Emit(b.count, cycleStartAge + b.time);
}

void ParticleSystem::Emit(int count, double born) {
    if (count <= 0) return;
    batches_.push_back({born, count});
}

void ParticleSystem::DropDead() {
    // Most systems stand stopped with none: the setting sits past what Update reads.
    if (batches_.empty()) return;
    double life = main.startLifetime;
    // A batch exactly one lifetime old is dropped, and a changed startLifetime applies to batches
    // already out.
    std::erase_if(batches_, [&](const Batch& b) { return age_ - b.born >= life; });
}

}  // namespace engine
