/*
 * Checks the capture helpers and the simulation records, each test building its own small world or
 * plain records. The finger tests depend on when Awake runs, so they step the world or switch the
 * object on at a chosen moment. The record tests trace hits, weighted draws and unlock levels with
 * numbers small enough to follow by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "dev_tools/capture/finger_manager.h"
#include "dev_tools/capture/grid_power_canvas_controller.h"
#include "dev_tools/capture/level_creator.h"
#include "dev_tools/capture/simulation_records.h"
#include "engine/world.h"
#include "presentation/screen_parts.h"

namespace {

TEST(CaptureToolsTest, TheFingerAndTheLevelCreatorRemoveThemselvesWhenTheyWake) {
    engine::World world;
    auto* finger = world.CreateGameObject("CaptureFinger");
    auto* cursor = ScreenParts::AddImage(world, finger->transform(), "Cursor", {0.f, 0.f}, {80.f, 80.f}, glm::vec4(1.f));
    auto* manager = finger->AddComponent<FingerManager>();
    (void)manager;
    (void)cursor;
    auto* creator = world.CreateGameObject("LevelCreator");
    creator->AddComponent<LevelCreator>();
    // One step lets the world carry out the Destroy that the components asked for; FingerManager
    // asks for it because keepAlive was left off.
    world.Step(1.f / 60.f);
    EXPECT_EQ(world.FindByName("CaptureFinger", true), nullptr);
    EXPECT_EQ(world.FindByName("LevelCreator", true), nullptr);
}

TEST(CaptureToolsTest, AKeptFingerOffersItsChoicesAndTakesTheSelectedPicture) {
    engine::World world;
    auto* go = world.CreateGameObject("CaptureFinger");
    // With the object inactive, Awake waits until SetActive(true) below. On an active object the
    // component would wake before keepAlive and the finger list were set, and would remove itself.
    go->SetActive(false);
    auto* manager = go->AddComponent<FingerManager>();
    manager->keepAlive = true;
    manager->m_active = true;
    manager->m_fingerDataArray = {{"Point", {0.2f, 0.9f}, "finger_point"}, {"Thumb", {0.5f, 0.5f}, "finger_thumb"}};
    // The choice counts from 1 because 0 is "None": 2 picks entry 1 of the array, the thumb.
    manager->m_selectedFinger = 2;
    auto* cursor = ScreenParts::AddImage(world, go->transform(), "Cursor", {0.f, 0.f}, {80.f, 80.f}, glm::vec4(1.f));
    manager->m_cursor = cursor->rectTransform();
    go->SetActive(true);
    world.Step(1.f / 60.f);
    ASSERT_NE(world.FindByName("CaptureFinger"), nullptr);
    EXPECT_EQ(manager->FingerChoices(), (std::vector<std::string>{"None", "Point", "Thumb"}));
    EXPECT_EQ(cursor->sprite(), "finger_thumb");
    EXPECT_EQ(cursor->rectTransform()->pivot(), glm::vec2(0.5f, 0.5f));
}

TEST(SimulationRecordsTest, HooksAndObjectsCountTheirHits) {
    SimulationLevelData level;
    level.SetHookLevel({3, 1, 4});
    level.SetHookLevel2(std::nullopt);
    EXPECT_EQ(level.hookLevels, "3,1,4");
    EXPECT_EQ(level.hookLevels2, "");
    level.SetHookLevel2(std::vector<int>{2});
    EXPECT_EQ(level.hookLevels2, "2");

    SimulationObjectConfig car;
    car.maxPower = 10;
    car.Reset();
    HarpoonSimulationSerializable hook;
    hook.HitCount = 2;
    hook.GridX = 2;
    hook.currentPower = 6;
    hook.Reset();
    EXPECT_TRUE(hook.CanHit());
    // The first hit leaves 10 - 6 = 4 and reports false; the second leaves -2 and reports true, so
    // the result says whether the object is used up.
    EXPECT_FALSE(hook.Hit(car));
    EXPECT_TRUE(hook.Hit(car)) << "10 - 6 - 6 is below 0";
    hook.GridX = 1;
    EXPECT_FALSE(hook.CanHit()) << "only column 2 hits";
    hook.GridX = 2;
    // The hook is back in column 2, so the count of 0 alone stops the hit.
    hook.currentHitCount = 0;
    EXPECT_FALSE(hook.CanHit());
}

TEST(SimulationRecordsTest, BoosterTablesPickByWeightAndAnswerTheirUnlock) {
    BoosterDataSo tnt;
    tnt.boosterType = ObjectType::Tnt;
    tnt.unlockLevel = 5;
    tnt.weightDataList = {{0.f, 1}, {3.f, 2}, {1.f, 7}};
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[tnt.GetCount()];
    EXPECT_EQ(seen.count(1), 0u) << "a weight of 0 is never drawn";
    // Of a total weight of 4, 3 go to count 2 and 1 to count 7, about 1500 and 500 of the 2000
    // draws. Asking for more than double instead of triple leaves room for chance.
    EXPECT_GT(seen[2], seen[7] * 2);
    EXPECT_FALSE(tnt.IsUnlocked(4));
    EXPECT_TRUE(tnt.IsUnlocked(5));
    for (int i = 0; i < 100; ++i) {
        const float r = tnt.GetRandomRange();
        EXPECT_GE(r, 0.1f);
        EXPECT_LE(r, 0.9f);
    }
    BoostersSo table{{tnt}};
    // The table holds its own copy, so the pointer leads to that entry and not to tnt.
    EXPECT_EQ(table.GetBoosterData(ObjectType::Tnt), &table.boosters[0]);
    EXPECT_EQ(table.GetBoosterData(ObjectType::CarBase_1x1), nullptr);
    EXPECT_EQ(BoosterDataSo{}.GetCount(), 0);
}

TEST(CaptureToolsTest, TheLevelCreatorOverlayShowsFirstAndWritesLater) {
    engine::World world;
    auto* go = ScreenParts::HiddenScreenObject(world, world.CreateGameObject("Root")->transform(), "GridPowerCanvas");
    auto* overlay = go->AddComponent<GridPowerCanvasController>();
    std::vector<engine::Text*> texts;
    for (int i = 0; i < 5; ++i)
        texts.push_back(ScreenParts::AddText(world, go->transform(), "T" + std::to_string(i), {0.f, 0.f}, {10.f, 10.f}, ""));
    overlay->SetTexts(texts);
    overlay->Show({"1", "2", "3"});
    EXPECT_EQ(overlay->shownTexts(), (std::vector<std::string>(5, ""))) << "the first call only shows";
    overlay->Show({"1", "2", "3"});
    // Three values for five texts: the two left over read "None".
    EXPECT_EQ(overlay->shownTexts(), (std::vector<std::string>{"1", "2", "3", "None", "None"}));
    EXPECT_EQ(GridPowerCanvasController::Instance(), overlay);
}

}  // namespace
