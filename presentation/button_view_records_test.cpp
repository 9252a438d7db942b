#include "presentation/button_view_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "presentation/confetti_ui_controller.h"
#include "presentation/haptic_manager.h"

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
    const Case cases[] = {
        {true, false, false, "Active"},   {true, true, false, "Locked"},  {false, true, false, "Passive"},
        {false, true, true, "Finished"},  {true, false, true, "Finished"}, {false, false, false, "Passive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        views.SetView(c.active, c.locked, c.finished);
        std::vector<std::string> on;
        for (auto* v : {views.activeView.get(), views.lockedView.get(), views.passiveView.get(), views.finishedView.get()})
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
    RecordingHapticDevice::Default().Clear();
    ButtonSerializable b;
    b.button = world.CreateGameObject("Button")->AddComponent<engine::Button>();
    int old = 0;
    size_t hapticsBeforeAct = 99;
    b.button->onClick.AddListener([&] { ++old; });
    b.button->SetInteractable(false);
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
    for (int i = 0; i < 25; ++i) world.Step(0.02f);
    ASSERT_GT(burst->time(), 0.4f);
    screen->Play();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_LT(burst->time(), 0.01f);
    screen->Stop();
    EXPECT_FALSE(burst->isPlaying());
}

}  // namespace
