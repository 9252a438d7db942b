// The lane inside the whole game scene, built from the shipped level data.
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/state_dump.h"
#include "game/flow_test_support.h"
#include "level_play/level_data.h"
#include "level_play/level_end_tracker.h"
#include "level_play/objects/level_object.h"
#include "presentation/camera_manager.h"

namespace {

using flow_test::FlowTest;
using flow_test::Shown;

// Reads the level directly from the resource, not through the lane, which gives the tests an
// expectation of their own. A missing text or level fails a check and yields a default config
// instead of a null dereference. The config is returned by value, so it does not depend on the
// local data.
LevelConfig ShippedLevel(int id) {
    const auto text = engine::Resources::LoadText("DefaultLevel");
    EXPECT_TRUE(text.has_value());
    const LevelData data = LevelData::FromCompressedText(text.value_or(""));
    const LevelConfig* level = data.FindLevel(id);
    EXPECT_NE(level, nullptr);
    return level ? *level : LevelConfig{};
}

TEST_F(FlowTest, TheFirstFrameBuildsLevelOnesLaneFromDefaultLevel) {
    StartGame();
    const LevelConfig expected = ShippedLevel(1);
    const auto lane = levels->GetLevelObjects();
    // Has to stop the test on a mismatch: the loop indexes the expected list by the lane's size,
    // and a longer lane would read past its end.
    ASSERT_EQ(lane.size(), expected.ObjectList.size());
    for (size_t i = 0; i < lane.size(); ++i) {
        EXPECT_EQ(lane[i]->GetObjectType(), expected.ObjectList[i].ObjectType) << i;
        EXPECT_EQ(lane[i]->transform().localPosition(), expected.ObjectList[i].Position()) << i;
        EXPECT_GT(lane[i]->GetObjectPower(), 0.f) << i;
        EXPECT_TRUE(lane[i]->gameObject().activeInHierarchy()) << i;
    }
    EXPECT_EQ(levels->GetLevelObjective().LevelEndChestCount, 1);
    EXPECT_NE(levels->levelEndEnvironment(), nullptr);
    EXPECT_EQ(world->FindObjectsOfType<LevelEndTracker>(true).size(), 1u) << "the scene's tracker is the one set up";
    ASSERT_NE(levels->GetLevelEndTracker(), nullptr);
    EXPECT_TRUE(levels->GetLevelEndTracker()->initialized());

    const auto dump = engine::StateDump::Collect();
    ASSERT_TRUE(dump.contains("lane"));
    EXPECT_EQ(dump["lane"]["levelId"], 1);
    EXPECT_EQ(dump["lane"]["objects"].size(), expected.ObjectList.size());

    gm->SetStateThrowMode();
    gm->OnLevelFailed();
    // Compares with the list taken before the throw, so objects created anew for the retry would
    // not match, even with equal contents.
    EXPECT_EQ(levels->GetLevelObjects(), lane) << "a loss resets the same lane";
    EXPECT_EQ(levels->GetFailCountPersistent(), 1);
}

TEST_F(FlowTest, ABossLevelHidesTheScreensForItsRevealAndReportsItsPowerAtTheThrow) {
    VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, 24);  // level 25: the first boss
    std::vector<EventData> boss;
    tokens += Drovmark::onEventRecorded.Subscribe([&](const EventData& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that takes both the started and the completed event. Subscribing before StartGame
        // also catches one sent too early, during the reveal.
        if (e.type.rfind("boss_level", 0) == 0) boss.push_back(e);
    });
    StartGame();
    ASSERT_TRUE(levels->IsBossLevel());
    auto* bosses = BossManager::Instance();
    ASSERT_TRUE(bosses->isRevealing());
    EXPECT_FALSE(Shown(Screen_<IncrementalCanvasController>())) << "the boss is shown alone";
    // The wait has two stages because the camera's tween begins only after the reveal; its
    // duration can be read once it is active, which the assertion ensures.
    Wait(BossManager::RevealDuration + 0.1f);
    ASSERT_TRUE(CameraManager::Instance()->cameraTween().IsActive()) << "the camera's way back to the board";
    Wait(CameraManager::Instance()->cameraTween()->Duration() + 0.2f);
    EXPECT_FALSE(bosses->isRevealing());
    EXPECT_TRUE(Shown(Screen_<IncrementalCanvasController>()));
    EXPECT_TRUE(Shown(Screen_<TopBarCanvasController>()));
    EXPECT_TRUE(boss.empty()) << "nothing is sent when the level is shown";

    gm->SetStateThrowMode();
    // Stops the test unless there is exactly one event, since boss[0] is read next.
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_EQ(boss[0].type, "boss_level_started");
    // Rows are looked up by the level the player sees, 25, and not by the saved index 24.
    const auto row = bosses->GetBossLevelData(25);
    ASSERT_TRUE(row.has_value()) << "resources/BOSS_LEVELS has a row for level 25";
    EXPECT_EQ(IntParam(boss[0], "power"), static_cast<int>(row->bossPower));

    gm->OnLevelCompleted(nullptr);
    EXPECT_EQ(bosses->GetPlayedBossLevelCount(), 1);
    // The started event is still at the front of the list, so the newest one is checked.
    EXPECT_EQ(boss.back().type, "boss_level_completed");
}

}  // namespace
