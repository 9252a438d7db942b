/*
 * Checks play state, clock and particle counts by stepping a real World and comparing with numbers
 * worked out by hand. The fixture's Make builds a system on an inactive object, applies the test's
 * settings and then activates it, so that waking sees the final settings. The last test does
 * without the fixture because it needs two worlds.
 */
#include "engine/particle_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/world.h"

namespace engine {
namespace {

// A power of two, so sums of frames are exact and checks that land right on a duration, burst or
// lifetime do not hang on rounding.
constexpr float kDt = 0.25f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Configured before the object wakes, as a template would be.
    ParticleSystem* Make(const std::string& name, std::function<void(ParticleSystem&)> setup = {},
                         Transform* parent = nullptr) {
        auto* go = w.CreateGameObject(name, parent);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Autoplay and the default rate go off before setup runs, so setup can still turn either
        // back on.
        ps->main.playOnAwake = false;
        ps->emission.rateOverTime = 0.f;
        if (setup) setup(*ps);
        go->SetActive(true);
        return ps;
    }
    World w;
};

TEST_F(ParticleSystemTest, PlayAndStopReachActiveChildrenOnly) {
    auto* root = Make("root");
    auto* child = Make("child", {}, &root->transform());
    auto* grandchild = Make("grandchild", {}, &child->transform());
    auto* hidden = Make("hidden", {}, &root->transform());
    hidden->gameObject().SetActive(false);

    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isStopped());

    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    EXPECT_TRUE(hidden->isStopped());
    // Root counts both calls, though the second found it already playing.
    EXPECT_EQ(root->playCount(), 2);
    EXPECT_EQ(grandchild->playCount(), 1);
    EXPECT_EQ(hidden->playCount(), 0);

    child->Stop();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isStopped());
    EXPECT_TRUE(grandchild->isStopped());
}

TEST_F(ParticleSystemTest, OneShotStopsItselfAfterDurationPlusLifetime) {
    auto* ps = Make("puff", [](ParticleSystem& p) {
        p.main.loop = false;
        p.main.duration = 1.f;
        p.main.startLifetime = 0.5f;
        p.emission.bursts = {{0.f, 5}};
    });
    ps->Play();
    w.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 5) << "a burst at 0 fires on the first frame";
    w.StepFrames(4, kDt);  // 1.25 s: emission over, the burst's particles are dead
    // The self-stop goes by time, not by particles left: 1.25 s played is still short of 1 + 0.5.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 1.f) << "the clock holds at the end of a one-shot";
    EXPECT_EQ(ps->particleCount(), 0);
    w.Step(kDt);  // 1.5 s = duration + startLifetime
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->playCount(), 1);
}

TEST_F(ParticleSystemTest, LoopKeepsPlayingAndRepeatsBurstsEachCycle) {
    auto* ps = Make("sparkle", [](ParticleSystem& p) {
        p.main.duration = 1.f;
        p.main.startLifetime = 100.f;
        // A burst at the duration itself still belongs to the ending cycle, as the wrap to 0 waits
        // for the next frame. The long lifetime keeps every burst in the final sum.
        p.emission.bursts = {{0.5f, 3}, {1.f, 1}};
    });
    ps->Play();
    w.StepFrames(10, kDt);  // 2.5 s: bursts at 0.5, 1.0, 1.5, 2.0, 2.5
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.5f);
    EXPECT_EQ(ps->particleCount(), 3 + 1 + 3 + 1 + 3);
}

TEST_F(ParticleSystemTest, RateEmitsAtSteadyStateOfRateTimesLifetime) {
    auto* ps = Make("smoke", [](ParticleSystem& p) {
        p.main.startLifetime = 1.f;
        p.emission.rateOverTime = 8.f;
    });
    ps->Play();
    w.StepFrames(20, kDt);
    // Each frame adds 8 x 0.25 = 2; batches aged 0, 0.25, 0.5 and 0.75 live and the one aged 1 is
    // gone, so 4 x 2 remain.
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieUnlessCleared) {
    // At the stop the batches of 2 are 0, 0.25, 0.5 and 0.75 s old; two frames later only the
    // younger two are under 1 s, which leaves 4.
    struct Case { bool clear; int rightAfter; int halfLifeLater; } cases[] = {{false, 8, 4}, {true, 0, 0}};
    for (auto& c : cases) {
        auto* ps = Make("smoke", [](ParticleSystem& p) {
            p.main.startLifetime = 1.f;
            p.emission.rateOverTime = 8.f;
        });
        ps->Play();
        w.StepFrames(8, kDt);
        ps->Stop(true, c.clear);
        EXPECT_TRUE(ps->isStopped());
        EXPECT_FLOAT_EQ(ps->time(), 0.f);
        EXPECT_EQ(ps->particleCount(), c.rightAfter) << "clear " << c.clear;
        w.StepFrames(2, kDt);
        EXPECT_EQ(ps->particleCount(), c.halfLifeLater) << "clear " << c.clear;
        w.StepFrames(2, kDt);
        EXPECT_EQ(ps->particleCount(), 0) << "clear " << c.clear;
    }
}

TEST_F(ParticleSystemTest, ClockFollowsTimeScaleSimulationSpeedAndUnscaledOption) {
    // Two frames are 0.5 s unscaled or 0.25 s at time scale 0.5, and the speed multiplies either.
    struct Case { bool unscaled; float speed; float expected; } cases[] = {
        {false, 1.f, 0.25f}, {false, 2.f, 0.5f}, {true, 1.f, 0.5f}, {true, 0.5f, 0.25f}};
    w.time().timeScale = 0.5f;
    for (auto& c : cases) {
        auto* ps = Make("fx", [&](ParticleSystem& p) {
            p.main.useUnscaledTime = c.unscaled;
            p.main.simulationSpeed = c.speed;
        });
        ps->Play();
        w.StepFrames(2, kDt);
        EXPECT_FLOAT_EQ(ps->time(), c.expected) << "unscaled " << c.unscaled << " speed " << c.speed;
    }
}

TEST_F(ParticleSystemTest, PauseFreezesClockAndParticles) {
    auto* ps = Make("smoke", [](ParticleSystem& p) {
        p.main.startLifetime = 1.f;
        p.emission.rateOverTime = 8.f;
    });
    ps->Play();
    w.StepFrames(2, kDt);
    ps->Pause();
    // Eight frames are 2 s, twice the lifetime: the 4 particles would be gone if a paused system
    // still aged.
    w.StepFrames(8, kDt);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FLOAT_EQ(ps->time(), 0.5f);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Play();
    w.Step(kDt);
    EXPECT_FLOAT_EQ(ps->time(), 0.75f) << "Play resumes a paused system";
}

TEST_F(ParticleSystemTest, PlayOnAwakeReplaysOnEachActivation) {
    auto* ps = Make("aura", [](ParticleSystem& p) {
        p.main.playOnAwake = true;
        p.emission.rateOverTime = 8.f;
    });
    EXPECT_TRUE(ps->isPlaying());
    w.StepFrames(2, kDt);
    ps->gameObject().SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // Deactivation stopped the system rather than pausing it, so this start resets the clock.
    EXPECT_FLOAT_EQ(ps->time(), 0.f);
    EXPECT_EQ(ps->playCount(), 2);
}

TEST(ParticleSystemWorlds, EachSystemRunsOnItsOwnWorldsClockWhicheverWorldIsCurrent) {
    // Two worlds at different time scales; the newer one is current when the older steps.
    World older, newer;
    older.time().timeScale = 0.5f;
    newer.time().timeScale = 2.f;
    auto make = [](World& w) {
        // No Play call is needed: playOnAwake is on by default, so the system starts as it is
        // added to an active object.
        auto* ps = w.CreateGameObject("fx")->AddComponent<ParticleSystem>();
        ps->main.loop = true;
        ps->main.duration = 100.f;
        ps->emission.rateOverTime = 0.f;
        return ps;
    };
    ParticleSystem* inOlder = make(older);
    ParticleSystem* inNewer = make(newer);
    for (int frame = 1; frame <= 3; ++frame) {
        older.Step(kDt);
        newer.Step(kDt);
        // Called from outside any frame too: the object's world still sets the pace.
        inOlder->Update();
        // The older system is updated twice a round, by the step and by hand, for 0.125 s each:
        // 0.25 after the first round, 0.75 after the third. The newer gets one update of 0.5 s a
        // round.
        EXPECT_FLOAT_EQ(inOlder->time(), 2.f * frame * kDt * 0.5f) << "frame " << frame;
        EXPECT_FLOAT_EQ(inNewer->time(), frame * kDt * 2.f) << "frame " << frame;
    }
}

}  // namespace
}  // namespace engine
