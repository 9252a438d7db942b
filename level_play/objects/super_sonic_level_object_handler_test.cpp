/*
 * Plays a supersonic button in a test lane and moves time on by hand. One test follows a press
 * through the full slide and its throws, the other retries in the middle of the slide. Objects are
 * fetched with At by their place in the list that LayRampLane lays, so changing that order changes
 * what the checks look at.
 */
#include "level_play/objects/super_sonic_level_object_handler.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "level_play/objects/booster_lane_test_support.h"
#include "level_play/objects/booster_templates.h"
#include "level_play/objects/shock_ramp_controller.h"

namespace {

using booster_test::BoosterLaneTest;
using T = ObjectType;

class SuperSonicTest : public BoosterLaneTest {
protected:
    // The button at 12 in column 2; its ramps cover columns 1 to 3.
    void LayRampLane() {
        // Entries 1 to 3 lie in the ramps' way. Entry 4, at 31, is beyond their reach and entry 5
        // is in column 0, which no ramp covers; these two must survive.
        Lay({{T::SuperSonic, 2, 12.f},
             {T::Compact_2x1, 2, 18.f, 50.f, 5},
             {T::PuzzleWall, 1, 20.f},
             {T::tip_upgrader, 3, 16.f},
             {T::Compact_2x1, 2, 31.f},
             {T::Compact_2x1, 0, 18.f},
             {T::LevelEnd, 2, 45.f}});
        sonic = At(0);
        handler = dynamic_cast<SuperSonicLevelObjectHandler*>(sonic->GetUtility());
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_NE(handler, nullptr);
        ASSERT_EQ(handler->shockRamps().size(), 3u);
    }
    LevelObject* sonic = nullptr;
    SuperSonicLevelObjectHandler* handler = nullptr;
};

TEST_F(SuperSonicTest, AHitPressesItAndItsRampsEmptyWhatTheyTouchThrowingPullablesAndWallsAhead) {
    LayRampLane();
    EXPECT_TRUE(sonic->HasShield()) << "a tip never breaks it outright";
    const float wallZ = At(2)->transform().position().z;
    sonic->DecreasePower(1, LevelObject::AnimationType::Punch);
    EXPECT_TRUE(sonic->IsDestroyed());
    EXPECT_EQ(sonic->GetObjectPower(), 0.f);
    // Read before any time has passed, so it is still the ramp's place at rest.
    const glm::vec3 rampStart = handler->shockRamps()[1]->transform().position();
    // Half of the one-second linear slide, so the ramps have moved 7.5 units.
    Step(0.5f);
    EXPECT_TRUE(At(1)->IsDestroyed() && At(3)->IsDestroyed());
    // Brings the total to 2.1 seconds: one for the slide and one more for a throw begun at its
    // very end.
    Step(1.6f);
    EXPECT_NEAR(handler->shockRamps()[1]->transform().position().z - rampStart.z, ShockRampController::Distance, 1e-3f);
    for (size_t i : {1u, 2u, 3u}) {
        EXPECT_TRUE(At(i)->IsDestroyed()) << i;
        EXPECT_EQ(At(i)->GetObjectPower(), 0.f) << i;
    }
    EXPECT_EQ(money(), 5) << "the car blew up with its payout";
    // The throw is measured from the ramp, which is still behind the object when they touch, so
    // the landing point falls short of 18 + 15; the bound of 12 leaves room for that gap.
    EXPECT_GT(At(1)->transform().position().z, 18.f + 12.f) << "a pullable is thrown 15 ahead of the ramp";
    EXPECT_GT(At(2)->transform().position().z, wallZ + 12.f) << "so is a puzzle wall";
    EXPECT_NEAR(At(3)->transform().position().z, 16.f, 1e-3f) << "anything else stays";
    EXPECT_FALSE(At(4)->IsDestroyed()) << "past the ramps' reach";
    EXPECT_FALSE(At(5)->IsDestroyed()) << "no ramp in that column";
    auto* button = booster_test::FindPart(sonic->transform(), booster_parts::SonicButton);
    EXPECT_NEAR(button->localPosition().y, -2.f, 1e-3f);

    // Later hits change nothing.
    sonic->DecreasePower(1, LevelObject::AnimationType::Punch);
    EXPECT_NEAR(handler->shockRamps()[1]->transform().position().z - rampStart.z, ShockRampController::Distance, 1e-3f);
}

TEST_F(SuperSonicTest, ARetryStopsTheRampsAndPutsThemAndTheButtonBack) {
    LayRampLane();
    // Local, because that is the space in which ResetObject restores the ramp.
    const glm::vec3 rampStart = handler->shockRamps()[1]->transform().localPosition();
    sonic->DecreasePower(1, LevelObject::AnimationType::Punch);
    // The slide is only 2.25 units along here, so the retry interrupts it.
    Step(0.15f);
    Retry();
    // Longer than a whole slide or throw, so a tween that outlived the retry would have shown
    // itself by now.
    Step(1.5f);
    for (const auto& ramp : handler->shockRamps()) EXPECT_FALSE(ramp->isFiring());
    EXPECT_EQ(handler->shockRamps()[1]->transform().localPosition(), rampStart) << "a stopped slide stays home";
    auto* button = booster_test::FindPart(sonic->transform(), booster_parts::SonicButton);
    EXPECT_EQ(button->localPosition(), SuperSonicLevelObjectHandler::ButtonRest);
    EXPECT_FALSE(At(2)->IsDestroyed()) << "nothing of the new attempt is touched";
    EXPECT_FALSE(At(4)->IsDestroyed());
    // An object laid at 18 has local z -18, so this is the car's starting place.
    EXPECT_NEAR(At(1)->transform().localPosition().z, -18.f, 1e-3f) << "a throw under way stopped too";
}

}  // namespace
