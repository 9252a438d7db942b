/*
 * Runs Animator inside a real World to check how triggers are taken and how they expire, that
 * parameters of different types stay apart, and what the call log holds. Expiry is tested with two
 * helper components, one that sets a trigger in a chosen frame and one that notes what each Update
 * sees. The expected values rest on the frame counter, so adding or moving a Step changes them.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60.f;

TEST(AnimatorTest, ConsumeTriggerTakesItOnce) {
    World w;
    auto* a = w.CreateGameObject("hook")->AddComponent<Animator>();
    EXPECT_FALSE(a->ConsumeTrigger("Throw"));
    a->SetTrigger("Throw");
    EXPECT_TRUE(a->IsTriggerSet("Throw"));
    EXPECT_TRUE(a->ConsumeTrigger("Throw"));
    EXPECT_FALSE(a->IsTriggerSet("Throw"));
    EXPECT_FALSE(a->ConsumeTrigger("Throw"));

    a->SetTrigger("Merge");
    a->ResetTrigger("Merge");
    EXPECT_FALSE(a->IsTriggerSet("Merge"));
}

// Sets a trigger in one frame's Update; a later component looks at it in every Update.
struct Setter : Component {
    Animator* target = nullptr;
    int64_t onFrame = 0;
    void Update() override {
        if (World::Current().time().frameCount == onFrame) target->SetTrigger("Throw");
    }
};
struct Watcher : Component {
    Animator* target = nullptr;
    std::vector<bool> seen;
    void Update() override { seen.push_back(target->IsTriggerSet("Throw")); }
};

TEST(AnimatorTest, UnconsumedTriggerLivesUntilTheEndOfTheNextFrame) {
    World w;
    auto* go = w.CreateGameObject("hook");
    auto* a = go->AddComponent<Animator>();
    // Added before the Watcher so that its Update comes first; the other way round, frame 2 would
    // be seen as false.
    auto* setter = go->AddComponent<Setter>();
    setter->target = a;
    setter->onFrame = 2;
    auto* watcher = go->AddComponent<Watcher>();
    watcher->target = a;

    w.StepFrames(2, kDt);
    EXPECT_TRUE(a->IsTriggerSet("Throw")) << "still set after the frame it was set in";
    w.Step(kDt);
    EXPECT_FALSE(a->IsTriggerSet("Throw"));
    w.Step(kDt);
    // One entry per frame: 1 is before the set, 2 is the set itself, 3 is the extra frame, and 4
    // comes after the expiry.
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true, true, false}));

    a->SetTrigger("Throw");  // between frames: counts as the frame just ended
    // Frame 4 has just ended, so the trigger counts as set in 4, is seen in 5 and is gone once 5
    // is over.
    w.Step(kDt);
    EXPECT_EQ(watcher->seen.back(), true);
    EXPECT_FALSE(a->IsTriggerSet("Throw"));
}

TEST(AnimatorTest, ParametersDefaultToZeroAndKeepTheirTypesApart) {
    World w;
    auto* a = w.CreateGameObject("hook")->AddComponent<Animator>();
    EXPECT_FALSE(a->GetBool("Held"));
    EXPECT_EQ(a->GetInteger("Level"), 0);
    a->SetBool("Held", true);
    // Reuses the bool's name on purpose: each type has its own map, so neither write replaces the
    // other.
    a->SetFloat("Held", 0.5f);
    a->SetInteger("Level", 7);
    EXPECT_TRUE(a->GetBool("Held"));
    EXPECT_FLOAT_EQ(a->GetFloat("Held"), 0.5f);
    EXPECT_EQ(a->GetInteger("Level"), 7);
    EXPECT_FALSE(a->IsTriggerSet("Held"));
}

TEST(AnimatorTest, CallLogRecordsEachCallWithItsFrame) {
    World w;
    auto* a = w.CreateGameObject("hook")->AddComponent<Animator>();
    a->Play("Idle");
    w.Step(kDt);
    a->SetBool("Held", true);
    a->SetInteger("Level", 3);
    a->SetTrigger("Throw");
    w.Step(kDt);
    a->SetFloat("Blend", 0.25f);
    a->ResetTrigger("Throw");
    a->Play("Fly");

    // Frame 0 is before the first Step; a call made after a Step carries the number of the frame
    // that just ended.
    struct Want { const char* method; const char* name; double value; int64_t frame; } want[] = {
        {"Play", "Idle", 0, 0},       {"SetBool", "Held", 1, 1},        {"SetInteger", "Level", 3, 1},
        {"SetTrigger", "Throw", 0, 1}, {"SetFloat", "Blend", 0.25, 2}, {"ResetTrigger", "Throw", 0, 2},
        {"Play", "Fly", 0, 2},
    };
    // ASSERT, not EXPECT: with fewer entries than expected the loop below would index past the end
    // of calls().
    ASSERT_EQ(a->calls().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(a->calls()[i].method, want[i].method) << i;
        EXPECT_EQ(a->calls()[i].name, want[i].name) << i;
        EXPECT_DOUBLE_EQ(a->calls()[i].value, want[i].value) << i;
        EXPECT_EQ(a->calls()[i].frame, want[i].frame) << i;
    }
    EXPECT_EQ(a->currentState(), "Fly");
}

}  // namespace
}  // namespace engine
