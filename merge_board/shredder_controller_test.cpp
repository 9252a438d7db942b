/*
 * Steps an engine world to check the blades' rotation and the canvas's reaction to press and
 * release events, first on a small hand-built shredder and then on the one CreateShredder returns.
 * Each test owns its world, but the last one sends its events through the shared channel.
 */
#include "merge_board/shredder_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/game_object.h"
#include "engine/world.h"
#include "merge_board/drag_object_event_so.h"
#include "merge_board/grid_templates.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The angle turned about z between two rotations, in degrees, signed (within a half turn).
float TurnedAboutZ(glm::quat from, glm::quat to) {
    // For a turn purely about z the half angle sits in z and w, so atan2 gives half the turn: 90
    // degrees has z = w = 0.707, which gives 45, doubled to 90.
    const glm::quat d = glm::inverse(from) * to;
    return glm::degrees(2.f * std::atan2(d.z, d.w));
}

struct Rig {
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    engine::GameObject* canvas = nullptr;
    ShredderController* shredder = nullptr;
};

Rig MakeShredder(engine::World& world, std::shared_ptr<DragObjectEventSo> channel, bool reverse) {
    Rig r;
    auto* go = world.CreateGameObject("Shredder");
    // Kept inactive during set-up so that Awake and OnEnable run at the SetActive(true) below,
    // once the channel, blades, speed and direction are in place.
    go->SetActive(false);
    r.left = world.CreateGameObject("Left", &go->transform());
    r.right = world.CreateGameObject("Right", &go->transform());
    r.canvas = world.CreateGameObject("TrashCanvas", &go->transform());
    r.canvas->SetActive(false);
    r.shredder = go->AddComponent<ShredderController>();
    r.shredder->SetEventChannel(std::move(channel));
    r.shredder->SetTrashCanvas(r.canvas);
    r.shredder->SetBlades({r.left}, {r.right});
    r.shredder->m_speed = 2.f;
    r.shredder->m_reverse = reverse;
    go->SetActive(true);
    return r;
}

TEST(ShredderControllerTest, TheBladesTurnAFullTurnPerSpeedEndlesslyAndReverseSwapsBothDirections) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        engine::World world;
        Rig r = MakeShredder(world, std::make_shared<DragObjectEventSo>(), reverse);
        const float sign = reverse ? 1.f : -1.f;
        // A quarter turn every half second, still going after several turns.
        for (int quarter = 1; quarter <= 10; ++quarter) {
            const glm::quat left = r.left->transform().rotation(), right = r.right->transform().rotation();
            // Thirty frames of 1/60 s are half a second, a quarter of the rig's two-second turn,
            // hence 90 degrees. Ten rounds make two and a half turns, so a tween that ended after
            // one turn would fail here.
            world.StepFrames(30, kFrame);
            EXPECT_NEAR(TurnedAboutZ(left, r.left->transform().rotation()), sign * 90.f, 1.f) << quarter;
            EXPECT_NEAR(TurnedAboutZ(right, r.right->transform().rotation()), -sign * 90.f, 1.f) << quarter;
        }
    }
}

TEST(ShredderControllerTest, TheTrashCanvasShowsWhileABoardObjectIsHeldAndNotOnceDisabled) {
    engine::World world;
    auto channel = std::make_shared<DragObjectEventSo>();
    Rig r = MakeShredder(world, channel, false);
    // The controller's listeners ignore the object they are given, so null is enough.
    channel->InvokeMouseDown(nullptr);
    EXPECT_TRUE(r.canvas->activeSelf());
    channel->InvokeMouseUp(nullptr);
    EXPECT_FALSE(r.canvas->activeSelf());

    r.shredder->SetEnabled(false);
    channel->InvokeMouseDown(nullptr);
    EXPECT_FALSE(r.canvas->activeSelf()) << "no longer listening";
}

TEST(ShredderControllerTest, TheGamesShredderHasItsBladesCanvasAndCameraAnchor) {
    engine::World world;
    ShredderController* shredder = CreateShredder(world, nullptr);
    ASSERT_NE(shredder, nullptr);
    EXPECT_NE(shredder->transform().Find("ShredderCameraTarget"), nullptr);
    ASSERT_NE(shredder->trashCanvas(), nullptr);
    EXPECT_FALSE(shredder->trashCanvas()->activeSelf());
    // Nothing here sets a channel, so the canvas reacts only if CreateShredder wired the shredder
    // to the shared one.
    DragObjectEventSo::Shared()->InvokeMouseDown(nullptr);
    EXPECT_TRUE(shredder->trashCanvas()->activeSelf());
    DragObjectEventSo::Shared()->InvokeMouseUp(nullptr);
    EXPECT_FALSE(shredder->trashCanvas()->activeSelf());
}

}  // namespace
