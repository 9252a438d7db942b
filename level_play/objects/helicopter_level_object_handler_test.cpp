/*
 * Checks how a helicopter picks targets, how its copters reach them and how a retry re-arms it.
 * Each test lays a small lane with the helicopter at index 0, then reads the handler's state
 * directly or sets the helicopter off through SetDestroyed. Flights are played out by stepping
 * time.
 */
#include "level_play/objects/helicopter_level_object_handler.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "level_play/objects/booster_lane_test_support.h"
#include "level_play/objects/mini_copter_controller.h"

namespace {

using booster_test::BoosterLaneTest;
using T = ObjectType;

class HelicopterTest : public BoosterLaneTest {
protected:
    // The cast gives null if the object at that index has another kind of handler, and the
    // expectation then fails.
    HelicopterLevelObjectHandler* Heli(size_t index) {
        auto* h = dynamic_cast<HelicopterLevelObjectHandler*>(At(index)->GetUtility());
        EXPECT_NE(h, nullptr);
        return h;
    }
};

TEST_F(HelicopterTest, ChoosesLiveObjectsStrictlyWithinFifteenBeyondItAndNoIgnoredKind) {
    Lay({{T::Helicopter, 2, 20.f},
         {T::Compact_2x1, 0, 21.f},
         {T::Compact_2x1, 4, 34.9f},
         {T::Compact_2x1, 1, 35.f},  // exactly 15 beyond: out
         {T::Compact_2x1, 1, 19.f},  // toward the board: out
         {T::Compact_2x1, 3, 25.f},  // destroyed below: out
         {T::Tank_4x2, 3, 28.f},
         {T::prfb_money_level_02, 0, 23.f},
         {T::prfb_chest_level_03, 4, 24.f},
         {T::prfb_1x4_buslondon, 1, 26.f},
         {T::LevelEnd, 2, 30.f}});
    // This object is only 5 beyond the helicopter and of an allowed kind, so nothing but its
    // destroyed state can exclude it.
    At(5)->SetDestroyed(false, false);
    // The expected order is the order laid, not distance: 21, 34.9, then 26.
    EXPECT_EQ(Heli(0)->Candidates(), (std::vector<LevelObject*>{At(1), At(2), At(9)}));
    for (ObjectType ignored : {T::LevelEnd, T::prfb_money_level_01, T::prfb_chest_level_05, T::prfb_unbreakable_wall,
                               T::PuzzleWall, T::PuzzleDoor, T::IceCube, T::LevelObject_1x5, T::IceHookReward, T::Tank_4x2})
        EXPECT_TRUE(HelicopterLevelObjectHandler::IsIgnored(ignored)) << ObjectTypeName(ignored);
    // The loop above samples ten kinds; the size check notices an entry added to or dropped from
    // the rest.
    EXPECT_EQ(HelicopterLevelObjectHandler::IgnoredTypes().size(), 18u);
    EXPECT_FALSE(HelicopterLevelObjectHandler::IsIgnored(T::Compact_2x1));
}

TEST_F(HelicopterTest, EveryCopterFliesToACandidateAndBlowsItUpThereSomeTwiceWhenFewer) {
    Lay({{T::Helicopter, 2, 20.f}, {T::Compact_2x1, 0, 24.f, 10.f, 4}, {T::Compact_2x1, 4, 28.f}, {T::LevelEnd, 2, 40.f}});
    auto* heli = Heli(0);
    ASSERT_EQ(heli->miniCopters().size(), 3u);
    At(0)->SetDestroyed(false, false);
    // Counts copters per target, so the number of keys is the number of different targets.
    std::map<LevelObject*, int> sent;
    for (const auto& copter : heli->miniCopters()) {
        ASSERT_TRUE(copter->gameObject().activeSelf()) << "shown when sent";
        ASSERT_NE(copter->target(), nullptr);
        ++sent[copter->target()];
    }
    ASSERT_EQ(sent.size(), 2u) << "three copters, two candidates";
    // The shuffle decides which target gets two copters, so only the sum is fixed.
    EXPECT_EQ(sent[At(1)] + sent[At(2)], 3);
    EXPECT_FALSE(At(1)->IsDestroyed()) << "destroyed on arrival, not at once";
    // Long enough for all three flights to end, including the second arrival at a shared target.
    Step(1.5f);
    EXPECT_TRUE(At(1)->IsExploded() && At(2)->IsExploded());
    EXPECT_EQ(money(), 8) << "each pays once";
    for (const auto& copter : heli->miniCopters()) EXPECT_FALSE(copter->gameObject().activeSelf()) << "hidden on arrival";
    EXPECT_FALSE(At(3)->IsDestroyed());
}

TEST_F(HelicopterTest, WithNoCandidateNoCopterFliesAndARetryReArmsIt) {
    // The money and the level end lie 2 and 10 beyond, well within reach, so only their kinds
    // leave the list empty.
    Lay({{T::Helicopter, 2, 20.f}, {T::prfb_money_level_01, 2, 22.f}, {T::LevelEnd, 2, 30.f}});
    auto* heli = Heli(0);
    At(0)->SetDestroyed(false, false);
    // Activation is recorded even though no copter leaves.
    EXPECT_TRUE(heli->isActivated());
    for (const auto& copter : heli->miniCopters()) {
        EXPECT_FALSE(copter->gameObject().activeSelf());
        EXPECT_EQ(copter->target(), nullptr);
    }
    // Gives time for a copter sent by mistake to arrive, so that the next check would catch it.
    Step(1.f);
    EXPECT_FALSE(At(1)->IsDestroyed());
    Retry();
    EXPECT_FALSE(heli->isActivated());
}

}  // namespace
