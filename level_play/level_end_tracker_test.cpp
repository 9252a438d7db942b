/*
 * Checks how unlock steps follow from a level order, level data and a list of kinds, and which
 * step a level number selects. The tracker tests fill the fixture's level data first and build a
 * tracker from it afterwards, because the steps are worked out in that one call. The last test
 * needs neither world nor tracker: it checks the progress fraction of single steps.
 */
#include "level_play/level_end_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/sdk_test_fixture.h"

// Readable failures: {kind, start, target}.
void PrintTo(const LevelEndProgressionData& s, std::ostream* os) {
    *os << "{" << ObjectTypeName(s.ObjectType) << ", " << s.StartLevelIndex << ", " << s.TargetLevelIndex << "}";
}

namespace {

using Step = LevelEndProgressionData;

class LevelEndTrackerTest : public SdkTest {
protected:
    // Level id -> the kinds it places, in placement order.
    void AddLevel(int id, std::vector<ObjectType> kinds) {
        LevelConfig level;
        level.LevelId = id;
        for (ObjectType k : kinds) level.ObjectList.push_back(ObjectConfig{k, "0;0", ""});
        data.LevelConfigList.push_back(level);
    }
    // The key carries the application version, so the list is set for the running version only.
    static void SetList(const std::string& text) {
        RemoteConfig::GetInstance().SetValues({{"level_end_object_list_v" + engine::Application::version(), text}});
    }
    // Makes a new tracker per call, so steps of an earlier build cannot show up in a later one.
    std::vector<Step> Build(const std::vector<int>& order) {
        auto* tracker = world->CreateGameObject("Tracker")->AddComponent<LevelEndTracker>();
        tracker->Initialize(order, data);
        return tracker->steps();
    }
    static std::vector<int> Ids(int first, int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) ids.push_back(first + i);
        return ids;
    }

    LevelData data;
};

// Ids 100 to 130 sit at positions 0 to 30, so a target is the id less 100, and a step starts at
// the previous step's target. Compact_2x1 at id 104 adds nothing: its single listing was used up
// at id 100.
TEST_F(LevelEndTrackerTest, EachListedKindStepsToTheFirstOrderPositionThatPlacesIt) {
    // The built-in list holds CityTruck_3x1 twice, so it is earned twice.
    AddLevel(100, {ObjectType::CarBase_1x1, ObjectType::Compact_2x1});
    AddLevel(101, {ObjectType::CarBase_1x1});
    AddLevel(104, {ObjectType::Compact_2x1, ObjectType::Sedan_2x1});
    AddLevel(110, {ObjectType::CityTruck_3x1});
    AddLevel(120, {ObjectType::CityTruck_3x1, ObjectType::Sedan_2x1});
    AddLevel(130, {ObjectType::CarBase_1x1, ObjectType::CityTruck_3x1, ObjectType::Pickup_2x1});
    EXPECT_EQ(Build(Ids(100, 31)), (std::vector<Step>{{ObjectType::Compact_2x1, 0, 0},
                                                      {ObjectType::Sedan_2x1, 0, 4},
                                                      {ObjectType::CityTruck_3x1, 4, 10},
                                                      {ObjectType::CityTruck_3x1, 10, 20},
                                                      {ObjectType::Pickup_2x1, 20, 30}}));
}

TEST_F(LevelEndTrackerTest, OrderQuirksAndListFaults) {
    struct Case {
        const char* what;
        const char* list;  // "" for the built-in one
        std::vector<int> order;
        std::vector<Step> steps;
    };
    // In the first case level 1 is recorded once but stands at positions 0 and 2, which gives two
    // steps. In the second, id 7 still takes up position 0, so the target is 1.
    const Case cases[] = {
        {"a level id twice in the order steps at both places", "9", {1, 2, 1},
         {{ObjectType::Compact_2x1, 0, 0}, {ObjectType::Compact_2x1, 0, 2}}},
        {"an id without level data is skipped", "", {7, 2}, {{ObjectType::Sedan_2x1, 0, 1}}},
        {"a second kind for one level id ends the build with no steps", "9;10", {1, 1}, {}},
        {"a list that does not parse tracks only CarBase_1x1", "9;ten", {1, 2, 3}, {{ObjectType::CarBase_1x1, 0, 2}}},
    };
    AddLevel(1, {ObjectType::Compact_2x1, ObjectType::Sedan_2x1});
    AddLevel(2, {ObjectType::Sedan_2x1});
    AddLevel(3, {ObjectType::CarBase_1x1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the list of the case before, which would otherwise stay in force for a case that
        // wants the built-in one.
        RemoteConfig::GetInstance().Clear();
        if (*c.list) SetList(c.list);
        EXPECT_EQ(Build(c.order), c.steps);
    }
}

TEST_F(LevelEndTrackerTest, AWinShowsTheLastStepStartingBelowTheLevelNumber) {
    AddLevel(10, {ObjectType::CarBase_1x1});
    AddLevel(14, {ObjectType::Compact_2x1});
    AddLevel(19, {ObjectType::Sedan_2x1});
    auto* tracker = world->CreateGameObject("Tracker")->AddComponent<LevelEndTracker>();
    tracker->Initialize(Ids(10, 12), data);
    ASSERT_EQ(tracker->steps(), (std::vector<Step>{{ObjectType::Compact_2x1, 0, 4}, {ObjectType::Sedan_2x1, 4, 9}}));
    struct Case {
        int level;
        int target;  // -1: no step
    };
    // Level numbers count from 1 and starts from 0: level 4 is not above start 4 and keeps the
    // first step, level 5 moves on, and level 30 stays on the last.
    const Case cases[] = {{0, -1}, {1, 4}, {4, 4}, {5, 9}, {9, 9}, {30, 9}};
    for (const Case& c : cases) {
        const Step* step = tracker->GetProgressionData(c.level);
        EXPECT_EQ(step ? step->TargetLevelIndex : -1, c.target) << "level " << c.level;
    }
}

TEST(LevelEndProgressionDataTest, NormalizedProgressionIsClampedAndWholeForAnEmptySpan) {
    struct Case {
        int start, target, level;
        float progress;
    };
    // Level 1 in 0..4 is 1/4; level 2 in 4..9 would be negative and gives 0; the span 3..3 gives
    // 1, with no division by zero.
    const Case cases[] = {{0, 4, 1, 0.25f}, {4, 9, 9, 1.f}, {4, 9, 12, 1.f}, {4, 9, 2, 0.f}, {3, 3, 0, 1.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ((Step{ObjectType::Van_2x1, c.start, c.target}.GetNormalizedProgression(c.level)), c.progress)
            << c.start << ".." << c.target << " at " << c.level;
}

}  // namespace
