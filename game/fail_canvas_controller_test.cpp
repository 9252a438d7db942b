/*
 * Opens the fail screen over a running game, taps its action button through the input path and
 * checks that the same level starts once more.
 */
#include "presentation/screens/fail_canvas_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input.h"
#include "game/flow_test_support.h"

namespace {

class FailScreenFlow : public flow_test::FlowTest {};

// Retrying from the fail screen plays the same level again, in place.
TEST_F(FailScreenFlow, RetryPlaysTheSameLevelAgain) {
    Build();
    auto* root = world->FindByName("Canvas");
    ASSERT_NE(root, nullptr);
    auto* fail = FailCanvasController::Create(*world, root->transform());
    world->Step(kFrame);
    const int level = gm->GetLevelIndex();
    // Drops the "init" of the first build, so the count below sees only the retry.
    trace.clear();

    fail->Show([this] { gm->RestartLevel(); });
    // Gives the screen time to come in before the tap.
    Wait(0.4f);
    engine::Input::TapAt(engine::Input::ScreenCenterOf(fail->actionButton()->gameObject()));
    Wait(0.5f);
    EXPECT_EQ(gm->GetLevelIndex(), level);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "init"), 1);
    EXPECT_FALSE(flow_test::Shown(fail));
}

}  // namespace
