/*
 * Runs the laser in a simulated lane and checks whom it hits, how much each shot takes and when. A
 * test lays a lane, empties the laser and steps the world frame by frame, comparing powers between
 * shots. Objects are addressed by their order in the laid list, with the laser at 0. Remote
 * settings have to be in place before the lane is laid, because the handler reads them while it
 * initializes.
 */
#include "level_play/objects/laser_level_object_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "level_play/objects/booster_lane_test_support.h"
#include "level_play/objects/booster_templates.h"

namespace {

using booster_test::BoosterLaneTest;
using booster_test::Placed;
using T = ObjectType;

class LaserTest : public BoosterLaneTest {
protected:
    // The laser at 12 in column 0; three cars of power 100 beyond it, one behind it, one in
    // the next column, and the chest beyond them all in its column.
    void LayDefaultLane() {
        Lay({{T::Laser, 0, 12.f},
             {T::Compact_2x1, 0, 14.f, 100.f, 7},
             {T::Compact_2x1, 0, 17.f},
             {T::Compact_2x1, 0, 20.f},
             {T::Compact_2x1, 0, 8.f},
             {T::Compact_2x1, 1, 15.f},
             {T::LevelEnd, 0, 30.f}});
        laser = At(0);
        // GetUtility hands back the general handler, so the cast also proves that the template
        // carries a laser.
        handler = dynamic_cast<LaserLevelObjectHandler*>(laser->GetUtility());
        ASSERT_NE(handler, nullptr);
    }
    std::vector<float> Powers() const {
        std::vector<float> out;
        // Slots 1 to 3 are the targets, 4 and 5 the bystanders that must stay at 100.
        for (size_t i = 1; i <= 5; ++i) out.push_back(At(i)->GetObjectPower());
        return out;
    }
    // Steps until t seconds after the laser was set off, noting when car 1's power changed.
    void RunTo(float t) {
        // The small margin keeps summed rounding errors in clock from adding one frame too many.
        while (clock < t - 1e-4f) {
            const float before = At(1)->GetObjectPower();
            world->Step(kFrame);
            clock += kFrame;
            // Shots that change nothing leave no entry, so the list counts only shots that cost
            // car 1 power.
            if (At(1)->GetObjectPower() != before) changes.push_back(clock);
        }
    }

    LevelObject* laser = nullptr;
    LaserLevelObjectHandler* handler = nullptr;
    float clock = 0.f;
    std::vector<float> changes;
};

TEST_F(LaserTest, FiveShotsTakeTheirShareOfStartPowerPlusTwoFromTheNearestFirst) {
    LayDefaultLane();
    // Empties the laser without blowing it up. Targets are picked within this call, so they can be
    // checked before any frame runs.
    laser->SetDestroyed(false, false);
    EXPECT_EQ(handler->targets(), (std::vector<LevelObject*>{At(1), At(2), At(3)}))
        << "its column beyond it, nearest first; never behind it, another column or the chest";

    struct Step {
        float at;
        std::vector<float> powers;
    };
    // Sample times lie between shots, so frame rounding cannot move a shot across one. Shares of
    // 100, 85 and 70 take 20 + 2, 17 + 2 and 14 + 2 a shot: car 2 goes 81, 62, 43, 24, 5. The row
    // at 3 s shows that no sixth shot follows.
    const Step steps[] = {
        {0.55f, {100, 100, 100, 100, 100}}, {0.65f, {78, 81, 84, 100, 100}}, {0.95f, {56, 62, 68, 100, 100}},
        {1.25f, {34, 43, 52, 100, 100}},    {1.55f, {12, 24, 36, 100, 100}}, {1.85f, {0, 5, 20, 100, 100}},
        {3.f, {0, 5, 20, 100, 100}},
    };
    for (const Step& s : steps) {
        RunTo(s.at);
        EXPECT_EQ(Powers(), s.powers) << "at " << s.at << " s";
    }
    // First shot after two steps of 0.3 s, then one a step. Waits end on whole frames, hence the
    // tolerance of a few frames.
    const float expected[] = {0.6f, 0.9f, 1.2f, 1.5f, 1.8f};
    ASSERT_EQ(changes.size(), std::size(expected));
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_NEAR(changes[i], expected[i], 2.5f * kFrame) << "shot " << i;
    EXPECT_TRUE(At(1)->IsDestroyed() && At(1)->IsExploded()) << "blown up at 0 or below";
    EXPECT_EQ(money(), 7) << "and pays its income";
    EXPECT_FALSE(At(2)->IsDestroyed());
    EXPECT_EQ(handler->shotsLeft(), 0);
    auto* gun = booster_test::FindPart(laser->transform(), booster_parts::LaserGun);
    ASSERT_NE(gun, nullptr);
    EXPECT_NEAR(gun->localPosition().y, -1.5f, 1e-3f) << "the gun sank at 2.4 s";
}

TEST_F(LaserTest, OneShotModeHitsOnceWithTheExactShares) {
    remote["laser_config"] = R"({"oneShootActive": true})";
    LayDefaultLane();
    EXPECT_EQ(handler->config().hitCount, 5) << "fields left out keep their defaults";
    laser->SetDestroyed(false, false);
    RunTo(0.55f);
    EXPECT_EQ(Powers(), (std::vector<float>{100, 100, 100, 100, 100}));
    // One shot at full scale adds no extra 2, so 100, 85 and 70 percent leave 0, 15 and 30.
    RunTo(3.f);
    EXPECT_EQ(Powers(), (std::vector<float>{0, 15, 30, 100, 100}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0.6f, 2.5f * kFrame);
}

TEST_F(LaserTest, ADestroyedTargetKeepsItsSlotSoTheNextStillTakesItsOwnShare) {
    remote["laser_config"] = R"({"oneShootActive": true})";
    LayDefaultLane();
    laser->SetDestroyed(false, false);
    RunTo(0.1f);
    // Falls after the targets were picked and before the shot at 0.6 s, so the car holds its slot
    // as a destroyed target.
    At(1)->SetDestroyed(true, false);
    RunTo(1.f);
    EXPECT_EQ(At(2)->GetObjectPower(), 15.f) << "85 %, not the 100 % of the first slot";
    EXPECT_EQ(At(3)->GetObjectPower(), 30.f);
}

TEST_F(LaserTest, TakesAtMostOneTargetPerShareAndFiresOnceUntilReset) {
    std::vector<Placed> lane{{T::Laser, 0, 10.f}};
    // Eight cars against the six default shares, so cars 7 and 8 lie in the column but get no
    // slot.
    for (int i = 0; i < 8; ++i) lane.push_back({T::Compact_2x1, 0, 12.f + 2.f * static_cast<float>(i), 100.f});
    lane.push_back({T::LevelEnd, 0, 40.f});
    Lay(lane);
    auto* laserHandler = dynamic_cast<LaserLevelObjectHandler*>(At(0)->GetUtility());
    ASSERT_NE(laserHandler, nullptr);
    At(0)->SetDestroyed(false, false);
    EXPECT_EQ(laserHandler->targets().size(), 6u);
    Step(0.7f);
    // Comes between the first and second shot, where the activated flag makes the handler return
    // at once.
    At(0)->OnPowerZero();
    Step(3.f);
    EXPECT_EQ(At(1)->GetObjectPower(), 0.f);
    EXPECT_EQ(At(6)->GetObjectPower(), 100.f - 7.f * 5.f) << "25 % in five shots of 5 + 2, fired once";
    EXPECT_EQ(At(7)->GetObjectPower(), 100.f) << "past the last share";

    // A retry re-arms it with its gun back up, and a stopped firing shoots no more.
    Retry();
    EXPECT_FALSE(laserHandler->isActivated());
    EXPECT_EQ(laserHandler->shotsLeft(), 5);
    auto* gun = booster_test::FindPart(At(0)->transform(), booster_parts::LaserGun);
    EXPECT_EQ(gun->localPosition(), glm::vec3(0.f));
    EXPECT_NEAR(gun->localEulerAngles().y, 45.f, 1e-3f);
    At(0)->SetDestroyed(false, false);
    // Far enough for the shot at 0.6 s and short of the one at 0.9 s. The retry gives car 1 its
    // 100 back, so any later shot would show in the check below.
    Step(0.7f);
    Retry();
    Step(2.f);
    EXPECT_EQ(At(1)->GetObjectPower(), 100.f) << "the reset stopped the firing before its second shot";
}

}  // namespace
