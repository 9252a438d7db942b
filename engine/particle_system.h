#pragma once
// Particle effect state: play/stop/pause, a playback clock, emission by rate and bursts,
// and an estimate of the live particle count. The window draws from these numbers.
// With playOnAwake the system starts whenever its object becomes active; deactivating
// stops and clears it.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/time.h"

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine {

class ParticleSystem : public Component {
    // What every frame's Update reads of a system, stopped ones too (most are), sits first,
    // beside the component's flags, with the two settings it reads leading main.
    enum class State : uint8_t { Stopped, Playing, Paused };
    struct Batch {
        double born;  // on age_
        int count;
    };
    State state_ = State::Stopped;
    // Its world's clock: a component never changes object, nor an object world.
    const TimeState* clock_ = nullptr;
    double age_ = 0;  // never reset: particle ages are measured on it
    std::vector<Batch> batches_;

public:
    struct MainModule {
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false;
        bool loop = true;
        bool playOnAwake = true;
        float duration = 5.f;
        float startLifetime = 5.f;
        glm::vec4 startColor{1.f};
        float startSize = 1.f;
        float startSpeed = 5.f;
    };
    struct Burst {
        float time = 0.f;  // seconds into each cycle
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;  // particles per second
        std::vector<Burst> bursts;
    };

    MainModule main;
    EmissionModule emission;

    // "withChildren" also reaches the systems on every descendant object. Systems on
    // inactive objects ignore these calls.
    void Play(bool withChildren = true);
    // Stops emitting at once; left particles live out their lifetime unless cleared.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Position in the current cycle, 0..duration.
    float time() const { return cycleTime_; }
    int particleCount() const;
    // Every Play call that reached this system, including playOnAwake.
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void StopSelf(bool clear);
    void EmitCycleSpan(float from, float to, double cycleStartAge);
    void Emit(int count, double born);
    void DropDead();

    float cycleTime_ = 0.f;
    double playedFor_ = 0;   // since the last start, for the self-stop
    double rateCarry_ = 0;   // fractional particles owed by the rate
    int playCount_ = 0;
};

}  // namespace engine
