/*
 * Runs whole throws on a simulated world and checks the result the game flow hears, then checks a
 * column's counters and a thrower's lane sorting and ray collection on their own. A throw test
 * builds a board in shredder or lane mode, lays hooks, objects and chests, calls ThrowAll and
 * steps frames through flight, pull and decision. The outcome arrives as "complete" or "fail" in
 * the fixture's results list, one entry per throw. Tests that cover both modes rebuild the fixture
 * for each case, so nothing carries over.
 */
#include "level_play/throw/throw_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "engine/testing/log_capture.h"
#include "engine/time.h"
#include "foundation/game_session.h"
#include "level_play/throw/throw_test_support.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/thrower.h"
#include "presentation/hovering_text_canvas_controller.h"

namespace {

using throw_test::Kind;
using throw_test::ThrowTest;

class ThrowManagerTest : public ThrowTest {};

// Measures two waits on different clocks. At a time scale of 0.5 the pause between flight and pull
// must double in real time, while the delay from the last hook's return to the decision must not
// stretch.
TEST_F(ThrowManagerTest, DecisionWaitsRealTimeAfterTheLastHookWhilePullPauseCountsGameTime) {
    struct Case {
        bool shredder;
        bool chestReached;
        float decisionDelay;
        float pullPause;
    };
    // The chest changes the decision delay in lane mode only: none after a win, 0.5 s after a
    // miss, against 1 s either way for the shredder. The pause before the pull depends on the mode
    // alone.
    const Case cases[] = {{false, true, 0.f, 0.5f}, {false, false, 0.5f, 0.5f}, {true, true, 1.f, 1.f},
                          {true, false, 1.f, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shredder ? "shredder" : "lane") + (c.chestReached ? ", chest" : ", no chest"));
        // The test framework has already run SetUp before the body, so each case first tears that
        // state down. Ending on SetUp leaves one state for the framework's own TearDown.
        TearDown();
        SetUp();
        Build(c.shredder);
        AddHook(0, 0, 10, 4);
        AddObject(0, 6, 5);
        if (!c.chestReached) AddObject(0, 10, 1000, Kind{.unbreakable = true});
        AddChest(0, 14);
        engine::Time::SetTimeScale(0.5f);

        manager->ThrowAll();
        ASSERT_TRUE(RunToPull());
        // The pause before the pull is game time: half speed makes it twice as long.
        const double pullStart = world->time().realtimeSinceStartup;
        while (!manager->GetThrowHandler()->AllHooksThrowCompleted() && world->time().realtimeSinceStartup - pullStart < 10)
            world->Step(kFrame);
        const float pause = static_cast<float>(world->time().realtimeSinceStartup - pullStart);
        // Dividing by the scale turns game seconds into real ones: 0.5 / 0.5 is 1 s for the lane,
        // 1 / 0.5 is 2 s for the shredder.
        EXPECT_NEAR(pause, c.pullPause / 0.5f, 2 * kFrame);

        while (manager->isPulling() && world->time().realtimeSinceStartup - pullStart < 30) world->Step(kFrame);
        ASSERT_FALSE(manager->isPulling()) << "every hook is back";
        // Even with a delay of 0 the decision must come after the step that ended the pull, not
        // within it.
        ASSERT_TRUE(results.empty());
        const float delay = RunToDecision();
        EXPECT_GE(delay, c.decisionDelay);
        EXPECT_LE(delay, c.decisionDelay + 2 * kFrame) << "real seconds, whatever the time scale";
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.chestReached ? "complete" : "fail");
        EXPECT_FALSE(manager->isThrowing());
    }
}

// None of these layouts lets a tip collect a chest, so each must fail the level. The point is that
// the throw ends at all, even where the lane offers nothing to hit.
TEST_F(ThrowManagerTest, EveryThrowEndsInADecisionInBothModes) {
    struct Case {
        const char* name;
        std::function<void(ThrowTest&)> lay;
    };
    const Case cases[] = {
        {"no hooks", [](ThrowTest& t) { t.AddChest(0, 10); }},
        {"empty lanes", [](ThrowTest& t) { t.AddHook(2, 0, 10, 4); }},
        {"only an ice reward in the lane",
         [](ThrowTest& t) {
             t.AddHook(1, 0, 10, 4);
             t.AddObject(1, 8, 1, Kind{.hitCounts = false}, ObjectType::IceHookReward);
         }},
        {"last object broken, lane runs out",
         [](ThrowTest& t) {
             // Power 100 against two objects of 1 leaves the tip with power to spare, so the
             // flight has to end because no target is left.
             t.AddHook(0, 0, 100, 4);
             t.AddObject(0, 8, 1);
             t.AddObject(0, 12, 1);
         }},
        {"cash at the end of the lane",
         [](ThrowTest& t) {
             t.AddHook(0, 0, 100, 4);
             t.AddObject(0, 8, 1, Kind{.hitCounts = false}, ObjectType::prfb_money_level_01);
         }},
        {"two hooks, one column, nothing to hit",
         [](ThrowTest& t) {
             t.AddHook(3, 0, 10, 1);
             t.AddHook(3, 1, 10, 1);
         }},
    };
    for (bool shredder : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shredder ? " (shredder)" : " (lane)"));
            TearDown();
            SetUp();
            Build(shredder);
            c.lay(*this);
            manager->ThrowAll();
            RunToDecision(30.f);
            ASSERT_EQ(results.size(), 1u) << "the throw ended";
            EXPECT_EQ(results[0], "fail");
            EXPECT_FALSE(manager->isThrowing());
            for (auto& [col, list] : hooks)
                for (auto& h : list) EXPECT_TRUE(h->IsMergable()) << "hook " << col << " can be merged again";
        }
    }
}

// One faulty object must not stop the flight: the tip passes the one at 6, breaks the one at 10
// and collects the chest at 14, so the level still completes.
TEST_F(ThrowManagerTest, AFailingObjectIsLoggedAndTheThrowGoesOn) {
    for (bool shredder : {true, false}) {
        SCOPED_TRACE(shredder ? "shredder" : "lane");
        TearDown();
        SetUp();
        Build(shredder);
        // Lives inside the loop so that each mode must log an exception of its own; a shared
        // capture would let the first mode's lines satisfy the second.
        engine::testing::LogCapture exceptions(engine::LogType::Exception);
        AddHook(0, 0, 100, 4);
        AddObject(0, 6, 1, Kind{.throwOnZero = true});
        LevelObject* next = AddObject(0, 10, 1);
        AddChest(0, 14);
        manager->ThrowAll();
        RunToDecision();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], "complete") << "the tip went on past the failing object";
        EXPECT_TRUE(next->IsDestroyed());
        EXPECT_FALSE(exceptions.messages.empty());
    }
}

TEST_F(ThrowManagerTest, CollectedChestsMeetATwoChestObjectiveOnlyWhenBothAreReached) {
    struct Case {
        bool secondColumnBlocked;
        const char* result;
    };
    for (bool shredder : {true, false}) {
        for (const Case& c : {Case{false, "complete"}, Case{true, "fail"}}) {
            SCOPED_TRACE(std::string(c.result) + (shredder ? " (shredder)" : " (lane)"));
            TearDown();
            SetUp();
            Build(shredder);
            // The goal has to be in place before ThrowAll, since the end of the flights already
            // settles whether collected chests stay collected.
            levels->GetLevelObjective().LevelEndChestCount = 2;
            AddHook(0, 0, 50, 4);
            AddHook(1, 0, 50, 4);
            LevelObject* first = AddChest(0, 12);
            if (c.secondColumnBlocked) AddObject(1, 6, 1000, Kind{.unbreakable = true});
            LevelObject* second = AddChest(1, 12);
            manager->ThrowAll();
            ASSERT_TRUE(RunToPull());
            EXPECT_EQ(first->IsDestroyed(), !c.secondColumnBlocked)
                << "a chest short of the goal stands again at the end of the flights";
            EXPECT_EQ(second->IsDestroyed(), !c.secondColumnBlocked);
            RunToDecision();
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0], c.result);
            // The list names the columns whose tip reached its chest, not the chests that stayed
            // collected: in the blocked case column 0 is listed although its chest stands again.
            const std::vector<int> expected = c.secondColumnBlocked ? std::vector<int>{0} : std::vector<int>{0, 1};
            std::vector<int> reported = manager->finishedColumnIndexList();
            std::sort(reported.begin(), reported.end());
            EXPECT_EQ(reported, expected);
        }
    }
}

// Column 0 has a chest but no hooks, column 3 has both. The single thrown column must be enough
// for a decision; waiting for column 0 as well would hold the throw open until its time-out.
TEST_F(ThrowManagerTest, OnlyColumnsWithHooksAreThrownAndTheDecisionWaitsForThem) {
    Build(true);
    AddHook(3, 0, 10, 4);
    AddHook(3, 1, 10, 4);
    AddChest(3, 10);
    AddChest(0, 10);
    int thrown = 0, told = 0;
    auto token = manager->OnThrow.Subscribe([&] { ++thrown; });
    auto session = GameSession::Of(*world).OnAllColumnsThrown.Subscribe([&] { ++told; });
    manager->ThrowAll();
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(told, 1) << "the session tells the board (its bubbles) too";
    ASSERT_EQ(manager->thrownColumns().size(), 1u);
    EXPECT_EQ(manager->thrownColumns()[0]->HookCount(), 2);
    EXPECT_EQ(manager->GetColumnDataList().size(), 5u) << "one column record per thrower";
    // Counts hooks, not columns: one column was thrown with two hooks in it.
    EXPECT_EQ(manager->GetThrowCount(), 2);
    RunToDecision();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], "complete");
}

TEST_F(ThrowManagerTest, AColumnWithoutItsThrowerFloatsTheApologyAndTheOtherColumnsPlayOn) {
    Build(true);
    HoveringTextCanvasController::Create(*world);
    AddHook(0, 0, 10, 4);
    AddChest(0, 10);
    AddHook(2, 0, 10, 4);
    AddObject(2, 5, 1.f);
    ASSERT_GT(manager->throwers().size(), 2u);
    // Destroying the object leaves a null entry at index 2 rather than a shorter list, so the
    // later columns keep their own throwers.
    world->Destroy(&manager->throwers()[2]->gameObject());
    world->Step(kFrame);
    ASSERT_EQ(manager->throwers()[2].get(), nullptr);

    engine::testing::AllLogLines logs;
    manager->ThrowAll();
    auto* line = HoveringTextCanvasController::Instance();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->playing());
    EXPECT_EQ(line->text()->text(), "We are sorry about the bug...");
    const auto reports = logs.Messages(engine::LogType::Exception);
    EXPECT_NE(std::find(reports.begin(), reports.end(), "thrower is NULL"), reports.end());
    EXPECT_TRUE(manager->GetColumnDataList()[2]->LevelObjectList.empty()) << "the lost column's lane is empty";
    EXPECT_EQ(manager->GetColumnDataList()[0]->LevelObjectList.size(), 1u);
    RunToDecision();
    EXPECT_EQ(Result(), "complete") << "column 0's chest still counts";
}

TEST_F(ThrowManagerTest, ASecondThrowWhileOneRunsIsIgnored) {
    Build(true);
    AddHook(0, 0, 10, 4);
    AddChest(0, 10);
    manager->ThrowAll();
    // A copy of the shared pointers, so the check below compares identity: a second throw that
    // built equal but new columns would fail it.
    const auto columns = manager->thrownColumns();
    manager->ThrowAll();
    EXPECT_EQ(manager->thrownColumns(), columns);
    EXPECT_EQ(manager->throwsStarted(), 1);
    RunToDecision();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ThrowManagerTest, LateThrowClockStartsAgainAtEveryThrowAndAnEmptyTableUsesTheBuiltInRow) {
    Build(true);
    manager->ThrowMultiplierController.SetTable({});
    AddHook(0, 0, 10, 4);
    AddChest(0, 30);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        manager->ThrowAll();
        // Read before a frame runs. In the second attempt this proves the reset, as the first one
        // left the clock above 0.
        EXPECT_FLOAT_EQ(manager->ThrowMultiplierController.time(), 0.f) << "a new throw, a new clock";
        EXPECT_FLOAT_EQ(manager->ThrowMultiplierController.GetThrowValue(), MultiplierData::BuiltIn().StartTime);
        // The chest is collected early in the flight: the clock runs from then on.
        RunToDecision();
        EXPECT_GT(manager->ThrowMultiplierController.time(), 0.f);
        // The met objective and the collected chest outlive the decision. Without resetting both,
        // the second attempt would start with the goal met and the chest gone.
        levels->GetLevelObjective().ResetObjective();
        for (auto& [object, handler] : handlers) object->OnReset();
    }
}

TEST_F(ThrowManagerTest, AThrownColumnReportsToItsManagerFirstAndNotOnceTheNextThrowStarts) {
    Build(true);
    AddHook(0, 0, 10, 4);
    AddChest(0, 10);
    manager->ThrowAll();
    ASSERT_EQ(manager->thrownColumns().size(), 1u);
    const std::shared_ptr<ThrowColumnData> old = manager->thrownColumns()[0];
    std::vector<bool> pullingWhenHeard;
    // The manager subscribes during ThrowAll, ahead of this subscriber. With one thrown column
    // that column's report starts the pull, so isPulling() already reads true here.
    auto token = old->OnFinish().Subscribe([&] { pullingWhenHeard.push_back(manager->isPulling()); });
    RunToDecision();
    ASSERT_EQ(pullingWhenHeard.size(), 1u);
    EXPECT_TRUE(pullingWhenHeard[0]) << "the manager hears the column's flight end before other subscribers";
    levels->GetLevelObjective().ResetObjective();
    for (auto& [object, handler] : handlers) object->OnReset();

    manager->ThrowAll();
    ASSERT_EQ(manager->thrownColumns().size(), 1u);
    ASSERT_NE(manager->thrownColumns()[0], old);
    // A late report, sent by hand from the replaced column. It has one hook, so a single call
    // raises its event, and the manager must no longer act on it.
    old->OnFinishHarpoons();
    EXPECT_FALSE(manager->isPulling()) << "a report of the last throw's column starts no pull";
    old->OnLevelEnd(true);
    EXPECT_TRUE(manager->finishedColumnIndexList().empty()) << "nor counts as a column of this throw";
    EXPECT_EQ(pullingWhenHeard.size(), 2u) << "the column's own subscribers still hear it";
    RunToDecision();
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(ThrowManagerTest, AColumnStillFlyingWhenItsManagerGoesReportsToNobody) {
    Build(true);
    AddHook(0, 0, 10, 4);
    AddChest(0, 10);
    manager->ThrowAll();
    ASSERT_EQ(manager->thrownColumns().size(), 1u);
    const std::shared_ptr<ThrowColumnData> column = manager->thrownColumns()[0];
    std::vector<bool> ends;
    auto token = column->OnHarpoonLevelEnd().Subscribe([&](bool flag) { ends.push_back(flag); });
    world->Destroy(&manager->gameObject());
    manager = nullptr;
    world->Step(kFrame);
    // The tip's flight goes on and reports; the reports reach the column's subscribers only.
    for (int frame = 0; frame < 600; ++frame) world->Step(kFrame);
    column->OnFinishHarpoons();
    column->OnLevelEnd(true);
    // One hook makes one report enough to raise the end, so the direct call accounts for the
    // single entry. The frames before it raised none, as no manager was there to start the pull.
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(ThrowManagerTest, ColumnCountersRaiseOnTheSecondReportOfTwoHooks) {
    Build(true);
    HookObject* a = AddHook(0, 0, 10, 4);
    HookObject* b = AddHook(0, 1, 7, 4);
    // Driven by hand, without a throw. The column's power is the sum of its hooks' powers, 10 + 7
    // = 17.
    ThrowColumnData column({a, b});
    EXPECT_FLOAT_EQ(column.RemainingColumnPower, 17.f);
    int finished = 0;
    std::vector<bool> ended;
    auto t1 = column.OnFinish().Subscribe([&] { ++finished; });
    auto t2 = column.OnHarpoonLevelEnd().Subscribe([&](bool flag) { ended.push_back(flag); });

    column.OnFinishHarpoons();
    EXPECT_EQ(finished, 0);
    column.OnFinishHarpoons();
    EXPECT_EQ(finished, 1);

    // Flight ends and hook returns are counted apart: after two flight reports the first return
    // still raises nothing.
    column.OnLevelEnd(true);
    EXPECT_TRUE(ended.empty());
    column.OnLevelEnd(false);
    EXPECT_EQ(ended, std::vector<bool>{false}) << "the flag of the last report, not the column's";
    EXPECT_TRUE(column.IsFinished()) << "the column remembers that one hook reached the level end";
}

TEST(ThrowerTest, LaneIsNearestFirstAndObjectsOfEqualDistanceKeepTheRayOrder) {
    engine::World world;
    auto* parent = world.CreateGameObject("Lane");
    // Scaling z by -1 turns a child's local z of -2 into world z 2, so among these negative
    // positions the larger one is the nearer.
    parent->transform().SetLocalScale(glm::vec3(1.f, 1.f, -1.f));
    struct Placed {
        float z;
        const char* name;
    };
    // Listed in ray order (nearest hit first); a and b share one distance, so do d and e.
    const Placed placed[] = {{-2, "a"}, {-2, "b"}, {-5, "c"}, {-9, "d"}, {-9, "e"}, {-9.5f, "f"}};
    std::vector<LevelObject*> lane;
    for (const Placed& s : placed) {
        auto* go = world.CreateGameObject(s.name, &parent->transform());
        auto* object = go->AddComponent<LevelObject>();
        ObjectConfig config;
        config.SetPosition({0.f, 0.f, s.z});
        object->Initialize(config, 1.f, 0);
        lane.push_back(object);
    }
    auto names = [](const std::vector<LevelObject*>& v) {
        std::string out;
        for (auto* o : v) out += o->gameObject().name();
        return out;
    };
    // Ties come out in the order they went in.
    std::vector<LevelObject*> shuffled = {lane[5], lane[3], lane[0], lane[4], lane[2], lane[1]};
    Thrower::SortLane(shuffled);
    EXPECT_EQ(names(shuffled), "abcdef");
    std::vector<LevelObject*> inRayOrder = lane;
    // Reversing from index 2 gives a, b, f, e, d, c. Now e comes before d, and as they tie at -9
    // the result must keep e first.
    std::reverse(inRayOrder.begin() + 2, inRayOrder.end());
    Thrower::SortLane(inRayOrder);
    EXPECT_EQ(names(inRayOrder), "abcedf") << "ties keep the order they came in";
    Thrower::SortLane(lane);
    EXPECT_EQ(names(lane), "abcdef");
}

TEST(ThrowerTest, LanesOfAnyLengthComeOutNearestFirstWithTiesInTheOrderTheyCame) {
    engine::World world;
    std::mt19937 rng(3);
    const float distances[] = {-9.f, -5.f, -2.f, 0.f, 4.f, std::numeric_limits<float>::quiet_NaN()};
    std::vector<LevelObject*> pool;
    for (int i = 0; i < 90; ++i) {
        auto* object = world.CreateGameObject("o" + std::to_string(i))->AddComponent<LevelObject>();
        ObjectConfig config;
        config.SetPosition({0.f, 0.f, distances[rng() % std::size(distances)]});
        object->Initialize(config, 1.f, 0);
        pool.push_back(object);
    }
    // NaN sorts last; otherwise the larger distance first.
    auto key = [](const LevelObject* o) {
        // Comparisons with NaN are false, so raw distances would fail the order check. Minus
        // infinity sorts below the rest and equals itself, which puts pairs of NaN under the tie
        // rule too.
        const float d = o->GetDistance();
        return std::isnan(d) ? -std::numeric_limits<float>::infinity() : d;
    };
    // Lengths 0 and 1 leave nothing to sort; 64 and 65 lie on either side of ThrowManager's
    // LaneRoom, the length a lane row holds without growing.
    for (size_t length : {size_t(0), size_t(1), size_t(2), size_t(9), size_t(64), size_t(65), size_t(90)}) {
        std::vector<LevelObject*> lane(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(length));
        std::shuffle(lane.begin(), lane.end(), rng);
        const std::vector<LevelObject*> before = lane;
        auto cameAt = [&](const LevelObject* o) { return std::find(before.begin(), before.end(), o) - before.begin(); };
        Thrower::SortLane(lane);
        // Catches an object lost or entered twice, which comparing neighbours alone would not
        // show.
        EXPECT_TRUE(std::is_permutation(lane.begin(), lane.end(), before.begin(), before.end())) << length;
        for (size_t i = 1; i < lane.size(); ++i) {
            EXPECT_GE(key(lane[i - 1]), key(lane[i])) << "length " << length << " at " << i;
            if (key(lane[i - 1]) == key(lane[i])) {
                EXPECT_LT(cameAt(lane[i - 1]), cameAt(lane[i])) << "a tie, length " << length << " at " << i;
            }
        }
    }
}

// A hit counts for the first level object on its collider's object or above it; colliders
// of one object make one entry, and a collider with no level object above it none.
TEST(ThrowerTest, EachHitCountsForTheFirstLevelObjectAtOrAboveItsCollider) {
    engine::World world;
    auto* thrower = world.CreateGameObject("Thrower")->AddComponent<Thrower>();
    struct Shape {
        const char* name;
        int parent;        // index of an earlier shape, or -1
        bool levelObject;  // a level object, after a component that is none
        bool collider;
        float z;
    };
    // Indexes run from 0 (plain) to 8 (innerOwner). Positions are local: tip stands at world z 12
    // and innerOwner at 12 + 0 + 1 = 13. The shape named middle has neither level object nor
    // collider, so the search from tip must climb two levels to outer.
    const Shape shapes[] = {
        {"plain", -1, true, true, 3.f},
        {"body", -1, true, false, 6.f},  {"bodyPartA", 1, false, true, 0.f}, {"bodyPartB", 1, false, true, 0.5f},
        {"decoy", -1, false, true, 9.f},
        {"outer", -1, true, false, 12.f}, {"middle", 5, false, false, 0.f},  {"tip", 6, false, true, 0.f},
        {"innerOwner", 6, true, true, 1.f},
    };
    std::vector<engine::GameObject*> made;
    for (const Shape& s : shapes) {
        engine::Transform* parent = s.parent >= 0 ? &made[size_t(s.parent)]->transform() : nullptr;
        auto* go = world.CreateGameObject(s.name, parent);
        go->transform().SetLocalPosition({0.f, 0.f, s.z});
        // Added before the level object, so the search has to look past a component of another
        // type.
        go->AddComponent<engine::MeshRenderer>();
        if (s.levelObject) {
            auto* object = go->AddComponent<LevelObject>();
            ObjectConfig config;
            config.SetPosition({0.f, 0.f, s.z});
            object->Initialize(config, 1.f, 0);
        }
        if (s.collider) go->AddComponent<engine::BoxCollider>(glm::vec3(0.f), glm::vec3(1.f));
        made.push_back(go);
    }
    world.StepFrames(1);

    const std::vector<LevelObject*>* lane = thrower->Throw();
    ASSERT_NE(lane, nullptr);
    // The plain walk: every hit's GetComponentInParent, each object once, sorted.
    std::vector<LevelObject*> plain;
    const engine::Ray ray(thrower->transform().position(), thrower->transform().forward());
    for (const auto& hit : engine::Physics::RaycastAll(ray, Thrower::RayLength, engine::Physics::kAllLayers)) {
        auto* object = hit.transform()->gameObject().GetComponentInParent<LevelObject>();
        // The second part of body finds the same object again and is skipped, and the decoy yields
        // null, so six colliders on the ray make four entries.
        if (object && std::find(plain.begin(), plain.end(), object) == plain.end()) plain.push_back(object);
    }
    Thrower::SortLane(plain);
    EXPECT_EQ(*lane, plain);
    std::vector<std::string> names;
    for (auto* o : *lane) names.push_back(o->gameObject().name());
    // The comparison above has settled the order, so the names are sorted alphabetically to check
    // membership alone.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"body", "innerOwner", "outer", "plain"}))
        << "the decoy has no level object; the tip counts for the outer one, body's two parts once";
}

}  // namespace
