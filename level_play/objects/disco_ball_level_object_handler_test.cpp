/*
 * Plays whole firings of the disco ball on a laid lane and checks who is hit, when, and what a
 * retry leaves behind. LayReachLane builds the shared lane and fills the fixture's ball and
 * handler, so a test calls it before using them; the tests that lay a lane of their own go through
 * At instead, with the ball at index 0. Time moves on by stepping the world, so the step lengths
 * are chosen against the 0.25 s rise and the landing of the beams.
 */
#include "level_play/objects/disco_ball_level_object_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/game_object.h"
#include "level_play/objects/booster_lane_test_support.h"
#include "level_play/objects/booster_templates.h"

namespace {

using booster_test::BoosterLaneTest;
using booster_test::Placed;
using T = ObjectType;

class DiscoBallTest : public BoosterLaneTest {
protected:
    // The ball at 20 in column 2: four cars in its reach (5 back toward the board to 15
    // beyond, both ends included), two just outside it, and kinds it never shoots in reach.
    void LayReachLane() {
        // At(i) follows this list, so the ball is 0 and the four reachable cars are 1 to 4. The
        // edges are 20 - 5 = 15 and 20 + 15 = 35; the cars at 14 and 36 miss by one.
        Lay({{T::DiscoBall, 2, 20.f},
             {T::Compact_2x1, 0, 15.f, 10.f, 3},
             {T::Compact_2x1, 1, 25.f},
             {T::Compact_2x1, 3, 30.f},
             {T::Compact_2x1, 4, 35.f},
             {T::Compact_2x1, 0, 14.f},
             {T::Compact_2x1, 4, 36.f},
             {T::prfb_money_level_01, 1, 22.f},
             {T::prfb_chest_level_01, 3, 24.f},
             {T::PuzzleWall, 0, 26.f},
             {T::prfb_unbreakable_wall, 4, 28.f},
             {T::LevelEnd, 2, 33.f}});
        ball = At(0);
        handler = dynamic_cast<DiscoBallLevelObjectHandler*>(ball->GetUtility());
        ASSERT_NE(handler, nullptr);
    }
    std::vector<LevelObject*> Destroyed() const {
        std::vector<LevelObject*> out;
        for (LevelObject* o : levels->GetLevelObjects())
            if (o != ball && o->IsDestroyed()) out.push_back(o);
        return out;
    }

    LevelObject* ball = nullptr;
    DiscoBallLevelObjectHandler* handler = nullptr;
};

TEST_F(DiscoBallTest, ShootsOnlyTheKindsItMayInItsReachAndBlowsThemUpTogether) {
    LayReachLane();
    const std::vector<LevelObject*> reach{At(1), At(2), At(3), At(4)};
    EXPECT_EQ(handler->Candidates(), reach);

    ball->SetDestroyed(false, false);
    EXPECT_EQ(handler->beamCount(), 0u) << "the beams come when the rise is over";
    float t = 0.f;
    // Stops within a frame of the rise's end. InSine is steepest there, about 19 units a second,
    // so the tolerance of 0.35 covers just the last 0.02 s or so.
    while (t < DiscoBallLevelObjectHandler::RiseDuration - kFrame) {
        world->Step(kFrame);
        t += kFrame;
    }
    EXPECT_NEAR(ball->transform().localPosition().y, DiscoBallLevelObjectHandler::RiseHeight, 0.35f);
    while (handler->beamCount() == 0 && t < 1.f) {
        world->Step(kFrame);
        t += kFrame;
    }
    std::vector<LevelObject*> aimed = handler->targets();
    // CreateLasers shuffles, so both lists are sorted before they are compared.
    std::sort(aimed.begin(), aimed.end());
    std::vector<LevelObject*> expected = reach;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(aimed, expected) << "fewer than six in reach: every one of them";
    EXPECT_EQ(handler->beamCount(), 4u);

    // Nothing goes before the slowest beam lands (at most 0.15 s late, 50 units a second);
    // then all go in one frame, blown up with their payout.
    const float riseEnd = t;
    while (Destroyed().empty() && t < 3.f) {
        world->Step(kFrame);
        t += kFrame;
    }
    EXPECT_EQ(Destroyed().size(), 4u);
    // 16 units leave room for the slant of a beam across a reach of 15: 0.15 + 16 / 50 = 0.47 s,
    // plus two frames.
    EXPECT_LE(t - riseEnd, 0.15f + 16.f / DiscoBallLevelObjectHandler::BeamSpeed + 2.f * kFrame);
    for (LevelObject* o : reach) EXPECT_TRUE(o->IsExploded());
    EXPECT_EQ(money(), 4 * 3) << "each pays its income";
    EXPECT_TRUE(ball->gameObject().activeSelf()) << "the closing spin runs 2.2 times as long";
    Step(2.f);
    EXPECT_FALSE(ball->gameObject().activeSelf()) << "and hides the ball";
}

TEST_F(DiscoBallTest, AimsSixOrSevenBeamsWhenMoreAreInReach) {
    std::vector<Placed> lane{{T::DiscoBall, 2, 20.f}};
    // Ten cars from 21 to 30, all within 35, so the cap of 6 or 7 decides the count.
    for (int i = 0; i < 10; ++i) lane.push_back({T::Compact_2x1, i % 5, 21.f + static_cast<float>(i)});
    lane.push_back({T::LevelEnd, 2, 45.f});
    Lay(lane);
    auto* disco = dynamic_cast<DiscoBallLevelObjectHandler*>(At(0)->GetUtility());
    At(0)->SetDestroyed(false, false);
    Step(0.5f);
    EXPECT_TRUE(disco->beamCount() == 6u || disco->beamCount() == 7u) << disco->beamCount();
    Step(1.f);
    size_t destroyed = 0;
    for (size_t i = 1; i <= 10; ++i) destroyed += At(i)->IsDestroyed() ? 1 : 0;
    // The beams are hidden after landing but stay in the list until a reset or another firing, so
    // the count can still be compared here.
    EXPECT_EQ(destroyed, disco->beamCount());
}

TEST_F(DiscoBallTest, WithNothingInReachItRisesAndHidesAtOnce) {
    Lay({{T::DiscoBall, 2, 20.f}, {T::Compact_2x1, 2, 40.f}, {T::LevelEnd, 2, 50.f}});
    At(0)->SetDestroyed(false, false);
    // 0.2 s is still inside the rise; 0.35 s is past it, and with no targets the blow-up and the
    // closing spin take no time.
    Step(0.2f);
    EXPECT_TRUE(At(0)->gameObject().activeSelf());
    Step(0.15f);
    EXPECT_FALSE(At(0)->gameObject().activeSelf());
    EXPECT_FALSE(At(1)->IsDestroyed());
}

// The beams and blow-ups run on real time; a retry must cancel them, or they would blow up
// the objects of the new attempt, and the ball must stand again.
TEST_F(DiscoBallTest, ARetryCancelsThePendingBlowUpsAndShowsTheBallAgain) {
    LayReachLane();
    ball->SetDestroyed(false, false);
    // The rise ends at 0.25 s and the beam to the car at 35 needs at least 15 / 50 = 0.3 s more,
    // so the retry comes before the blow-up.
    Step(0.3f);
    ASSERT_EQ(handler->beamCount(), 4u) << "beams in flight";
    Retry();
    Step(3.f);
    EXPECT_TRUE(Destroyed().empty()) << "nothing of the lost attempt reaches the new one";
    EXPECT_TRUE(ball->gameObject().activeInHierarchy());
    EXPECT_FALSE(handler->isActivated());
    EXPECT_EQ(handler->beamCount(), 0u);
    EXPECT_EQ(ball->transform().localPosition().y, 0.f);

    // Fired to the end, then retried: it stands again and fires anew.
    ball->SetDestroyed(false, false);
    // Longer than a whole firing: 0.25 + 2.2 * 0.47 is about 1.3 s.
    Step(3.f);
    ASSERT_FALSE(ball->gameObject().activeSelf());
    Retry();
    Step(0.1f);
    EXPECT_TRUE(ball->gameObject().activeInHierarchy());
    auto* model = booster_test::FindPart(ball->transform(), booster_parts::DiscoBallModel);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->gameObject().activeSelf());
    EXPECT_EQ(model->localScale(), glm::vec3(1.f));
    ball->SetDestroyed(false, false);
    Step(1.f);
    EXPECT_EQ(Destroyed().size(), 4u);
}

TEST(DiscoBallPulse, IsATriangleWaveBetweenPointSevenAndOnePointThree) {
    const float phases[] = {0.f, 0.25f, 0.5f, 0.75f, 0.9f};
    // Phase 0.9 is in the last piece: 0.7 + 1.2 * 0.15 = 0.88.
    const float scales[] = {1.f, 1.3f, 1.f, 0.7f, 0.88f};
    for (size_t i = 0; i < std::size(phases); ++i)
        EXPECT_NEAR(DiscoBallLevelObjectHandler::PulseScale(phases[i]), scales[i], 1e-5f) << phases[i];
}

}  // namespace
