/*
 * Sets up small boards, throws the hooks and checks what their tips did to the objects in the lane
 * and where the tips ended up. A test builds the board, adds hooks and objects at chosen
 * distances, and lets the manager throw. Time passes only as the world is stepped, directly or
 * through the RunTo helpers, so tests can stop in mid flight to read the tween, power or position.
 * Expected values are worked out by hand from the powers, hit counts and distances given in each
 * test.
 */
#include "level_play/throw/drag_object_tip_model_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/vesk_game_manager.h"
#include "level_play/throw/throw_test_support.h"
#include "presentation/rotator.h"

namespace {

using throw_test::Kind;
using throw_test::ThrowTest;

class TipTest : public ThrowTest {};

// Only the power must be given: {10} makes a plain one-cell object with a default Kind, while
// shields, walls and cash name their differences.
struct LaneObject {
    float power;
    Kind kind = {};
    ObjectType type = ObjectType::CarBase_1x1;
};

TEST_F(TipTest, HitRuleBreaksInLaneOrderAndCountsOnlyHittingObjects) {
    struct Case {
        const char* name;
        uint64_t power;
        int hits;
        std::vector<LaneObject> lane;
        std::vector<bool> destroyed;
        // Counts hits that weakened the object or struck its shield without breaking it; the
        // breaking hit is not among them, so an object broken at once expects 0.
        int decreases;  // hit effects on the first object
    };
    const Kind shield{.shields = 1};
    const Kind cash{.hitCounts = false};
    const Kind wall{.unbreakable = true};
    // Each case gives the tip's power, its hit count and the lane from the board outward. With
    // power 10 and one hit, an object of 15 drops to 5 with one decrease, the flight ends, and the
    // object still counts as destroyed. An object of 50 met with two hits goes to 40 and then 30,
    // so the object behind it is never reached. In the last case 16777217 has no exact float and
    // rounds to 16777216, equal to the object's power, which is enough to break it.
    const std::vector<Case> cases = {
        {"equal power breaks", 10, 1, {{10}, {10}}, {true, false}, 0},
        {"a shielded weaker target takes a hit effect first", 10, 2, {{5, shield}}, {true}, 1},
        {"cash and boosters cost no hit",
         10,
         1,
         {{1, cash, ObjectType::prfb_money_level_01}, {1, cash, ObjectType::Tnt}, {5}, {5}},
         {true, true, true, false},
         0},
        {"hit count 1 breaks one object", 100, 1, {{1}, {1}, {1}}, {true, false, false}, 0},
        {"hit count 0 acts as 1", 100, 0, {{1}, {1}}, {true, false}, 0},
        {"the last hit weakens, the return breaks", 10, 1, {{15}}, {true}, 1},
        {"a stronger target resists every hit", 10, 2, {{50}, {1}}, {false, false}, 2},
        {"an unbreakable wall ends the flight", 1000, 4, {{1000, wall}, {1}}, {false, false}, 0},
        {"powers above 2^24 compare as floats", (1ull << 24) + 1, 1, {{16777216.f}}, {true}, 0},
    };
    for (bool shredder : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shredder ? " (shredder)" : " (lane)"));
            // The fixture is set up once per test, not once per case, so it is torn down and
            // rebuilt by hand here; otherwise hooks and objects of the previous case would still
            // stand in the lane.
            TearDown();
            SetUp();
            Build(shredder);
            AddHook(0, 0, c.power, c.hits);
            std::vector<LevelObject*> objects;
            // Objects stand at 6, 9, 12 and so on, which makes the order of the list the order in
            // which the tip meets them.
            float distance = 6;
            for (const auto& o : c.lane) {
                objects.push_back(AddObject(0, distance, o.power, o.kind, o.type));
                distance += 3;
            }
            manager->ThrowAll();
            ASSERT_TRUE(RunToPull()) << "the flight ended";
            for (size_t i = 0; i < objects.size(); ++i)
                EXPECT_EQ(objects[i]->IsDestroyed(), c.destroyed[i]) << "object " << i;
            EXPECT_EQ(handlers[objects[0]]->decreases, c.decreases);
        }
    }
}

TEST_F(TipTest, InfiniteHitsBreakTheWholeLaneUpToTheWall) {
    Build(true);
    HookObject* hook = AddHook(0, 0, 100, 1);
    LevelObject* a = AddObject(0, 6, 1);
    LevelObject* b = AddObject(0, 9, 1);
    LevelObject* wall = AddObject(0, 12, 1000, Kind{.unbreakable = true});
    LevelObject* after = AddObject(0, 15, 1);
    manager->ThrowAll();
    // Switched on after the throw has started but before the test steps the world, so it already
    // holds for the first hit. With a count of 1 the tip would otherwise stop at the first object.
    hook->SetInfiniteHit(true);
    ASSERT_TRUE(RunToPull());
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_FALSE(wall->IsDestroyed());
    EXPECT_FALSE(after->IsDestroyed());
    EXPECT_EQ(Tip(hook)->hitTimes(), 1) << "no hit was counted";
}

TEST_F(TipTest, SideOffsetGrowsTowardTheBackOfTheBoard) {
    Build(true);
    struct Case {
        int row;
        float factor;
    };
    // The size grows by 0.04 a row from 0.06, so row 3 gives 0.06 + 3 × 0.04 = 0.18. Only the size
    // is compared, since the offset may point to either side.
    const Case cases[] = {{0, 0.06f}, {1, 0.10f}, {2, 0.14f}, {3, 0.18f}};
    for (const Case& c : cases) {
        HookObject* hook = AddHook(1, c.row, 10, 4);
        const glm::vec3 offset = Tip(hook)->offset();
        EXPECT_NEAR(std::fabs(offset.x), c.factor, 1e-5f) << "row " << c.row;
        EXPECT_EQ(offset.y, 0.f);
        EXPECT_EQ(offset.z, 0.f);
        // The side is drawn once per tip and kept.
        hook->InitHook();
        EXPECT_EQ(Tip(hook)->offset(), offset);
    }
}

TEST_F(TipTest, FlightKeepsTheColumnAtFixedHeightAndTakesTipUnitDurationPerUnit) {
    Build(true);
    HookObject* hook = AddHook(2, 0, 10, 4);
    DragObjectTipModelController* tip = Tip(hook);
    LevelObject* wall = AddObject(2, 20, 1000, Kind{.unbreakable = true});
    // Read before the throw, because the duration is measured from where the tip stood at rest: a
    // flight of 22 units would take 2.2 seconds.
    const glm::vec3 start = tip->transform().position();
    const float targetZ = wall->transform().position().z;
    ASSERT_NEAR(targetZ, 20.f, 1e-4f);

    manager->ThrowAll();
    ASSERT_TRUE(tip->currentTween());
    EXPECT_NEAR(tip->currentTween().Duration(), 0.1f * std::fabs(targetZ - start.z), 1e-4f);
    ASSERT_TRUE(RunToPull());
    const glm::vec3 end = tip->transform().position();
    EXPECT_NEAR(end.y, DragObjectTipModelController::FlightHeight, 1e-5f);
    // The side offset stays on for the whole flight, so the tip lands beside the column's middle.
    EXPECT_NEAR(end.x, tip->startPosition().x + tip->offset().x, 1e-5f);
    EXPECT_NEAR(end.z, targetZ, 1e-4f);
}

// The flight's callbacks hold the tip by a bare pointer: a tip taken off its object in
// flight (its object stays) must leave a tween that still moves but calls nobody back.
TEST_F(TipTest, ATipDestroyedInFlightLeavesItsFlightMovingAndCallsNobodyBack) {
    struct Case {
        const char* name;
        float flown;  // share of the flight flown before the tip goes
        float wallDistance;
    };
    const std::vector<Case> cases = {
        {"at the throw", 0.f, 20},
        {"half way", 0.5f, 20},
        {"just before it lands", 0.9f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build(true);
        HookObject* hook = AddHook(0, 0, 10, 1);
        DragObjectTipModelController* tip = Tip(hook);
        // The transform belongs to the game object, which outlives the tip component, so this
        // reference can still be read after the tip is destroyed.
        engine::Transform& tipTransform = tip->transform();
        AddObject(0, c.wallDistance, 1000, Kind{.unbreakable = true});
        manager->ThrowAll();
        ASSERT_TRUE(tip->currentTween());
        // The tween handle and the column are fetched while the tip exists, as neither can be
        // asked of it later.
        engine::TweenRef flight = tip->currentTween();
        const auto column = manager->GetThrowColumnData(tip->target());
        ASSERT_TRUE(column);
        while (flight.Elapsed() < c.flown * flight.Duration()) world->Step(kFrame);
        // A flight already over would make the checks below meaningless.
        ASSERT_TRUE(flight.IsActive());
        world->Destroy(tip);
        world->Step(kFrame);
        ASSERT_FALSE(hook->GetDragObjectTipModelController()) << "the tip is gone";
        const float zBefore = tipTransform.position().z;
        // The frame limit turns a tween that never ends into a failed check instead of an endless
        // loop.
        for (int i = 0; i < 600 && flight.IsActive(); ++i) world->Step(kFrame);
        EXPECT_FALSE(flight.IsActive()) << "the flight runs to its end";
        EXPECT_NE(tipTransform.position().z, zBefore) << "the object kept flying";
        EXPECT_EQ(column->finishedHarpoonCount(), 0) << "no callback reached the gone tip";
        EXPECT_FALSE(manager->isPulling());
    }
}

TEST_F(TipTest, ResistedHitRecoilsMoveBackDistanceOverHitEffectDuration) {
    Build(true);
    HookObject* hook = AddHook(0, 0, 10, 3);
    DragObjectTipModelController* tip = Tip(hook);
    LevelObject* strong = AddObject(0, 12, 100);
    manager->ThrowAll();
    auto* handler = handlers[strong];
    while (handler->decreases == 0) world->Step(throw_test::ThrowTest::kFrame);
    const float hitZ = tip->transform().position().z;
    ASSERT_TRUE(tip->currentTween());
    EXPECT_NEAR(tip->currentTween().Duration(), 0.4f, 1e-5f);
    float lowest = hitZ;
    // Follows the recoil until the second hit or for 30 frames, keeping the smallest z, which is
    // the turning point nearest the board.
    for (int i = 0; i < 30 && handler->decreases == 1; ++i) {
        world->Step(throw_test::ThrowTest::kFrame);
        lowest = std::min(lowest, tip->transform().position().z);
    }
    EXPECT_NEAR(lowest, hitZ - 2.f, 1e-3f);
    // 100 − 10 = 90; a second hit inside the loop would have left 80.
    EXPECT_FLOAT_EQ(strong->GetObjectPower(), 90.f) << "the hit took the tip's power off";
}

TEST_F(TipTest, TwoUpgradesInOneThrowMultiplyThePowerAtTheThrow) {
    Build(true);
    HookObject* hook = AddHook(0, 0, 100, 4);
    AddObject(0, 30, 100000, Kind{.unbreakable = true});
    DragObjectTipModelController* tip = Tip(hook);
    manager->ThrowAll();
    const std::vector<float> multipliers = {2.f, 3.f};
    // Upgrades do not compound: 100 × 2 = 200, then 100 × 3 = 300 rather than 600. The third call
    // has no multiplier of its own and repeats the last one.
    const uint64_t expected[] = {200, 300, 300};
    for (uint64_t e : expected) {
        tip->TipUpgraded(multipliers);
        EXPECT_EQ(tip->Power, e);
    }
    EXPECT_EQ(tip->tipUpgradeLevel(), 3);
    EXPECT_EQ(tip->transform().localScale(), glm::vec3(2.5f));
    // A level initialise clears the upgrade level as well as power and scale, unlike a pull, which
    // keeps the level.
    VeskGameManager::LevelInitialized();
    EXPECT_EQ(tip->Power, 100u);
    EXPECT_EQ(tip->tipUpgradeLevel(), 0);
    EXPECT_EQ(tip->transform().localScale(), glm::vec3(1.f));
}

TEST_F(TipTest, UpgradeLevelCarriesOverAPullToTheNextThrow) {
    Build(true);
    HookObject* hook = AddHook(0, 0, 100, 4);
    AddObject(0, 10, 100000, Kind{.unbreakable = true});
    DragObjectTipModelController* tip = Tip(hook);
    manager->ThrowAll();
    // Uses up the first multiplier, so the level is 1 when the next throw begins.
    tip->TipUpgraded({2.f, 5.f});
    RunToDecision();
    EXPECT_FALSE(tip->isUpgradedTip()) << "the pull takes the upgrade off";
    EXPECT_EQ(tip->transform().localScale(), glm::vec3(1.f));
    manager->ThrowAll();
    EXPECT_EQ(tip->Power, 100u) << "a throw starts from the hook's power";
    tip->TipUpgraded({2.f, 5.f});
    EXPECT_EQ(tip->Power, 500u) << "the second multiplier, since one upgrade came before";
}

TEST_F(TipTest, ResetTipPutsItBackAndFreesTheHook) {
    Build(true);
    HookObject* hook = AddHook(0, 0, 10, 4);
    AddObject(0, 20, 1000, Kind{.unbreakable = true});
    DragObjectTipModelController* tip = Tip(hook);
    const glm::vec3 base = tip->transform().localPosition();
    manager->ThrowAll();
    EXPECT_FALSE(hook->IsMergable()) << "no merging while the tip flies";
    world->StepFrames(20);
    // Makes sure the tip really left its base, or the comparison after the reset would prove
    // nothing.
    ASSERT_NE(tip->transform().localPosition(), base);
    RunToDecision();
    tip->ResetTip();
    EXPECT_EQ(tip->transform().localPosition(), base);
    EXPECT_TRUE(hook->IsMergable());
}

// The angle turned about z between two rotations, in degrees, signed.
float TurnedAboutZ(glm::quat from, glm::quat to) {
    const glm::quat d = glm::inverse(from) * to;
    // For a turn purely about z, the quaternion holds the sine and cosine of half the angle in z
    // and w. At 90 degrees both are about 0.707, atan2 gives 45, and doubling gives 90; a backward
    // turn comes out negative.
    return glm::degrees(2.f * std::atan2(d.z, d.w));
}

// The tip hands its pulleys the throw's pull clock: pulled in, they turn backwards at the
// clock's speed for their own.
TEST_F(TipTest, PulleysSpinWhileTheTipFliesAndFollowTheThrowsPullClock) {
    Build(true);
    HookObject* hook = AddHook(0, 0, 10, 4);
    AddObject(0, 20, 1000, Kind{.unbreakable = true});
    DragObjectTipModelController* tip = Tip(hook);
    auto* pulley = world->CreateGameObject("Pulley", &tip->transform())->AddComponent<Rotator>();
    pulley->SetRotateWayAndSpeed({0.f, 0.f, 1.f}, 90.f, false);
    tip->SetRotators({pulley});
    world->StepFrames(1);
    EXPECT_FALSE(pulley->hasPullSpeed());

    manager->ThrowAll();
    world->StepFrames(5);
    EXPECT_TRUE(pulley->IsRotating()) << "spinning while the tip flies";
    EXPECT_TRUE(pulley->hasPullSpeed());
    RunToDecision();
    tip->ResetTip();
    EXPECT_FALSE(pulley->IsRotating());

    // The clock as a long pull leaves it: well past the pulley's resting speed.
    PullMultiplierController& pull = manager->PullMultiplierController;
    for (int i = 0; i < 5000; ++i) pull.Update();
    // The clock must be clearly faster than the resting speed for the last check to tell them
    // apart: in 0.2 seconds 90 degrees a second turns 18 degrees, while 95 turns 19, far outside
    // the 0.05 tolerance.
    ASSERT_GT(pull.GetPullValue(90.f), 95.f);
    pulley->SetRotate(true, true);
    const glm::quat before = pulley->transform().localRotation();
    for (int i = 0; i < 10; ++i) world->Step(0.02f);
    EXPECT_NEAR(TurnedAboutZ(before, pulley->transform().localRotation()), -pull.GetPullValue(90.f) * 0.2f, 0.05f);
}

}  // namespace
