/*
 * Exercises the button records, and the confetti screen beside them, in small worlds built by
 * hand. Where time matters the world is stepped in frames of 0.02 seconds and positions or burst
 * times are read in between. The haptic test also touches state shared beyond its world, the
 * manager's gate and the recording device, and resets or clears it.
 */
#include "presentation/button_view_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "presentation/confetti_ui_controller.h"
#include "presentation/haptic_manager.h"
#include "presentation/screen_parts.h"
#include "presentation/screen_points.h"

namespace {

// Exactly one look shows, in the order finished, passive, locked, active.
TEST(ButtonViewsTest, SetViewShowsOneLookByPriority) {
    engine::World world;
    ButtonViewsSerializable views;
    views.activeView = world.CreateGameObject("Active");
    views.lockedView = world.CreateGameObject("Locked");
    views.passiveView = world.CreateGameObject("Passive");
    views.finishedView = world.CreateGameObject("Finished");
    struct Case {
        bool active, locked, finished;
        const char* shown;
    };
    // Cases with several flags set prove the order: locked and finished together, while not
    // active, must show Finished, and locked while not active must show Passive.
    const Case cases[] = {
        {true, false, false, "Active"},  {true, true, false, "Locked"},   {false, true, false, "Passive"},
        {false, true, true, "Finished"}, {true, false, true, "Finished"}, {false, false, false, "Passive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        views.SetView(c.active, c.locked, c.finished);
        // Collecting the names of all visible looks catches a second one left on, which checking
        // the expected look alone would miss.
        std::vector<std::string> on;
        for (auto* v :
             {views.activeView.get(), views.lockedView.get(), views.passiveView.get(), views.finishedView.get()})
            if (v->activeSelf()) on.push_back(v->name());
        EXPECT_EQ(on, std::vector<std::string>{c.shown});
    }
}

// The one listener plays the light haptic first, then the action; earlier listeners go.
TEST(ButtonSerializableTest, TheListenerVibratesThenActs) {
    engine::World world;
    HapticManager::ResetGate();
    HapticManager::SetEnabled(true);
    world.CreateGameObject("HapticManager")->AddComponent<HapticManager>();
    world.Step(0.02f);
    // The default recording device is shared, so entries from earlier use are dropped before
    // counting.
    RecordingHapticDevice::Default().Clear();
    ButtonSerializable b;
    b.button = world.CreateGameObject("Button")->AddComponent<engine::Button>();
    int old = 0;
    // Starts at a value the count cannot plausibly reach, so an action that never ran fails the
    // check for 1.
    size_t hapticsBeforeAct = 99;
    b.button->onClick.AddListener([&] { ++old; });
    // Switched off beforehand, so the later check proves that adding the listener turns the button
    // on.
    b.button->SetInteractable(false);
    // Reads the device from inside the action: one entry at that moment means the haptic came
    // first.
    b.AddListenerAndActiveButton([&] { hapticsBeforeAct = RecordingHapticDevice::Default().entries().size(); });
    EXPECT_TRUE(b.button->interactable());
    b.button->onClick.Invoke();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(hapticsBeforeAct, 1u);
    HapticManager::ResetGate();
}

// Play restarts every burst from its start, also one that runs; Stop stops them.
TEST(ConfettiTest, PlayRestartsEveryBurst) {
    engine::World world;
    auto* screen = world.CreateGameObject("Confetti")->AddComponent<ConfettiUiController>();
    auto* burst = world.CreateGameObject("Burst", &screen->transform())->AddComponent<engine::ParticleSystem>();
    burst->main.duration = 2.f;
    screen->Confetti.emplace_back(burst);
    world.Step(0.02f);
    EXPECT_TRUE(burst->isStopped()) << "stopped on the first frame";
    screen->Play();
    // 25 frames make 0.5 seconds, well inside the 2 second burst, so the second Play meets one
    // that is still running.
    for (int i = 0; i < 25; ++i) world.Step(0.02f);
    ASSERT_GT(burst->time(), 0.4f);
    screen->Play();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_LT(burst->time(), 0.01f);
    screen->Stop();
    EXPECT_FALSE(burst->isPlaying());
}

// A UI shine slides on the screen, from where shineEffect stood the first time to where the
// target is, and is back at its start when the slide ends.
TEST(SlidingShineTest, AUiShineSlidesBetweenScreenPointsAndGoesBack) {
    engine::World world;
    auto* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::Image* image =
        ScreenParts::AddImage(world, canvas->transform(), "Shine", {-100.f, 0.f}, {20.f, 80.f}, {1.f, 1.f, 1.f, 1.f});
    auto* target = ScreenParts::AddRect(world, canvas->transform(), "Target", {100.f, 0.f}, {20.f, 80.f});
    world.Step(0.02f);
    SlidingShineSerializable shine;
    shine.shineImage = image;
    // The start marker is the moving image itself, so the remembered start is where the image
    // stood before its first slide.
    shine.shineEffect = &image->gameObject();
    shine.shineTarget = &target->gameObject();
    const glm::vec2 from = ScreenPoints::PivotOf(*image->rectTransform());
    const glm::vec2 to = ScreenPoints::PivotOf(*target);
    // Guards the checks below, whose tolerance scales with this distance and would mean little if
    // the points coincided.
    ASSERT_GT(to.x - from.x, 1.f);
    shine.PlayShineEffect(1, 1.f, 0.f, 0.f);
    // Half of the 1 second slide has passed, so the image should be near the midpoint, within 5
    // percent of the way.
    for (int i = 0; i < 25; ++i) world.Step(0.02f);
    EXPECT_NEAR(ScreenPoints::PivotOf(*image->rectTransform()).x, (from.x + to.x) / 2.f, (to.x - from.x) * 0.05f);
    // Another 0.6 seconds brings the total to 1.1, just past the end of the single loop.
    for (int i = 0; i < 30; ++i) world.Step(0.02f);
    EXPECT_NEAR(ScreenPoints::PivotOf(*image->rectTransform()).x, from.x, 1e-3f);
    // The record's handle reads as empty once the slide has finished.
    EXPECT_FALSE(shine._shineSeq);
}

}  // namespace
