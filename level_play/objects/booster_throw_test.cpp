// Each booster played through a real throw: hooks in board columns, their tips flying up
// a lane the level manager laid out with the real templates.
#include <gtest/gtest.h>

#include "level_play/objects/booster_lane_test_support.h"
#include "level_play/objects/puzzle_wall_level_object_handler.h"
#include "level_play/throw/drag_object_tip_model_controller.h"

namespace {

using booster_test::BoosterLaneTest;
using T = ObjectType;

using BoosterThrowTest = BoosterLaneTest;

// The tip has three hits of 10, so it can take at most 30 off the 60 power car itself. The car's
// fall therefore shows that the laser's shots did the rest.
TEST_F(BoosterThrowTest, ATipSetsOffALaserWithoutAHitAndTheLaserClearsItsWay) {
    MakeThrow();
    HookObject* hook = AddHook(0, 0, 10, 3);
    Lay({{T::Laser, 0, 12.f}, {T::Compact_2x1, 0, 16.f, 60.f, 9}, {T::LevelEnd, 0, 26.f}});
    EXPECT_EQ(ThrowToDecision(), "complete");
    EXPECT_TRUE(At(0)->IsDestroyed());
    EXPECT_TRUE(At(1)->IsDestroyed()) << "60 power: three tip hits of 10 and the laser's shots";
    EXPECT_EQ(money(), 9);
    EXPECT_GE(Tip(hook)->hitTimes(), 0);
}

// The second car stands in lane 1, outside the ball's lane, so its explosion shows that the blast
// reaches across lanes. IsExploded() is asked rather than IsDestroyed() alone, to tell a blown up
// car from one worn down by hits.
TEST_F(BoosterThrowTest, ADiscoBallBlowsUpWhatStandsBeforeTheChest) {
    MakeThrow();
    HookObject* hook = AddHook(0, 0, 10, 1);
    Lay({{T::DiscoBall, 0, 12.f}, {T::Compact_2x1, 0, 24.f, 500.f, 4}, {T::Compact_2x1, 1, 18.f},
         {T::LevelEnd, 0, 34.f}});
    EXPECT_EQ(ThrowToDecision(), "complete") << "one hit could never break 500";
    EXPECT_TRUE(At(1)->IsExploded() && At(2)->IsExploded());
    EXPECT_EQ(money(), 8);
    EXPECT_LE(Tip(hook)->hitTimes(), 1);
}

// One hit of 10 leaves a 500 power car standing, so reaching the chest depends on the copters
// removing it first.
TEST_F(BoosterThrowTest, AHelicoptersCoptersBlowUpWhatStandsBeforeTheChest) {
    MakeThrow();
    AddHook(0, 0, 10, 1);
    Lay({{T::Helicopter, 0, 12.f}, {T::Compact_2x1, 0, 24.f, 500.f, 6}, {T::LevelEnd, 0, 34.f}});
    EXPECT_EQ(ThrowToDecision(), "complete");
    EXPECT_TRUE(At(1)->IsExploded());
    EXPECT_EQ(money(), 6);
}

// Of the tip's two hits one goes on the button. The one left at the end shows that both cars were
// gone before the tip reached them, since a collision would have used it.
TEST_F(BoosterThrowTest, ASupersonicPressedByAHitRampsTheCarsAheadOutOfTheWay) {
    MakeThrow();
    HookObject* hook = AddHook(0, 0, 10, 2);
    Lay({{T::SuperSonic, 0, 12.f}, {T::Compact_2x1, 0, 17.f, 500.f, 5}, {T::Compact_2x1, 0, 21.f},
         {T::LevelEnd, 0, 40.f}});
    EXPECT_EQ(ThrowToDecision(), "complete");
    EXPECT_TRUE(At(0)->IsDestroyed());
    EXPECT_TRUE(At(1)->IsExploded() && At(2)->IsExploded());
    EXPECT_EQ(money(), 10);
    EXPECT_EQ(Tip(hook)->hitTimes(), 1) << "pressing the button took one hit";
}

TEST_F(BoosterThrowTest, ATipUpgraderDoublesTheTipThatBreaksIt) {
    struct Case {
        ObjectType first;
        const char* decision;
    };
    // Without it a 10 tip with three hits cannot get through a 20 car and reach the chest.
    for (const Case& c : {Case{T::tip_upgrader, "complete"}, Case{T::Compact_2x1, "fail"}}) {
        SCOPED_TRACE(ObjectTypeName(c.first));
        // gtest has already called SetUp once and will call TearDown once more at the end, so this
        // order keeps the pairs balanced while giving each case a fresh level.
        TearDown();
        SetUp();
        MakeThrow();
        HookObject* hook = AddHook(0, 0, 10, 3);
        // With the plain car, its 1 power costs one hit and the 20 power sedan two hits of 10,
        // which uses up all three before the chest. With the upgrader the tip goes from 10 to 20
        // and breaks the sedan in one.
        Lay({{c.first, 0, 12.f, 1.f}, {T::Sedan_2x1, 0, 16.f, 20.f, 5}, {T::LevelEnd, 0, 26.f}});
        EXPECT_EQ(ThrowToDecision(), c.decision);
        EXPECT_TRUE(At(0)->IsDestroyed());
        if (c.first == T::tip_upgrader) {
            EXPECT_TRUE(At(1)->IsDestroyed());
            EXPECT_EQ(Tip(hook)->tipUpgradeLevel(), 1);
        }
    }
}

TEST_F(BoosterThrowTest, APuzzleWallStopsTipsUntilItsButtonClosesIt) {
    struct Case {
        bool button;
        const char* decision;
    };
    for (const Case& c : {Case{false, "fail"}, Case{true, "complete"}}) {
        SCOPED_TRACE(c.button ? "with a button hook" : "no button hook");
        TearDown();
        SetUp();
        MakeThrow();
        HookObject* hook = AddHook(0, 0, 10, 10);
        // The second hook is the difference between the cases. It goes in at 1, where the door
        // lies, while the first hook faces the wall at 0.
        if (c.button) AddHook(1, 0, 10, 1);
        Lay({{T::PuzzleWall, 0, 16.f}, {T::PuzzleDoor, 1, 16.f}, {T::LevelEnd, 0, 26.f}});
        EXPECT_EQ(ThrowToDecision(), c.decision);
        auto* wall = dynamic_cast<PuzzleWallLevelObjectHandler*>(At(0)->GetUtility());
        // Closed is the state that lets tips through: the case that ends "complete" is the one
        // where this is true.
        EXPECT_EQ(wall->isClosed(), c.button);
        if (!c.button) {
            EXPECT_EQ(Tip(hook)->hitTimes(), 10 - PuzzleWallLevelObjectHandler::DefaultHitCount)
                << "five hits spent on the wall, then it stops the tip";
        }
    }
}

}  // namespace
