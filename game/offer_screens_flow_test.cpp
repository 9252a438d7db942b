// The offer screens in the whole game: the skip-level offer on the level road, and the
// chests a full board sends to the piggy bank.
#include <gtest/gtest.h>

#include <vector>

#include "game/flow_test_support.h"
#include "level_play/level_data.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/collected_board_objects.h"
#include "level_play/throw/throw_object_handlers.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "monetization/ad_entry/scripted_ad_utility.h"
#include "presentation/screens/piggy_bank_canvas_controller.h"
#include "presentation/screens/skip_level_canvas_controller.h"

namespace {

using flow_test::Shown;

class OfferScreensFlowTest : public flow_test::FlowTest {
protected:
    void TearDown() override {
        AdUtility::ResetInstanceField();
        flow_test::FlowTest::TearDown();
        UnregisterThrowObjectHandlers();
    }
    // The scene's ad entry gives way to one the test plays.
    ScriptedAdUtility* ScriptAds() {
        if (AdUtility* ads = AdUtility::Instance()) world->Destroy(&ads->gameObject());
        world->Step(kFrame);
        AdUtility::ResetInstanceField();
        return world->CreateGameObject("ScriptedAds")->AddComponent<ScriptedAdUtility>();
    }
    void LoseTheLevel() {
        gm->SetStateThrowMode();
        gm->OnLevelFailed();
        Wait(0.6f);
    }
};

// With the default 3: offered on the 3rd, 4th ... failure of the level; a watched ad skips it.
TEST_F(OfferScreensFlowTest, TheSkipOfferComesFromTheThirdFailureAndItsAdSkipsTheLevel) {
    StartGame();
    auto* skip = Screen_<SkipLevelCanvasController>();
    ASSERT_NE(skip, nullptr);
    EXPECT_FLOAT_EQ(skip->failThreshold(), 3.f);
    LoseTheLevel();
    LoseTheLevel();
    EXPECT_FALSE(Shown(skip)) << "two failures";
    LoseTheLevel();
    EXPECT_TRUE(Shown(skip)) << "the third";
    EXPECT_TRUE(skip->panel().shownNow());
    gm->SetStateThrowMode();
    EXPECT_FALSE(Shown(skip)) << "the throw hides it";
    gm->OnLevelFailed();
    Wait(0.6f);
    EXPECT_TRUE(Shown(skip)) << "the fourth";

    ScriptedAdUtility* ads = ScriptAds();
    const int index = VeskGameManager::GetLevelIndex();
    skip->skipButton()->DisplayRewarded();
    ASSERT_EQ(ads->calls, std::vector<RewardType>{RewardType::SkipLevel});
    ads->Finish();
    world->Step(kFrame);
    EXPECT_EQ(VeskGameManager::GetLevelIndex(), index + 1);
}

// A crate opened on a full board (from the bank's level on) is one chest in the piggy bank,
// saved at once; nothing waits in the pending record.
TEST_F(OfferScreensFlowTest, ACrateOnAFullBoardGoesToThePiggyBank) {
    VeskPrefAdapter::SetInt("level", 11);
    StartGame();
    GridManager* board = GridManager::Instance();
    for (Grid* c : board->gridController()->AllGrids())
        if (!c->GetCurrentDragObject() && !c->IsLock()) board->SpawnGridObject(GridObjectType::Hook, 1, c);
    Wait(0.2f);
    ASSERT_FALSE(board->gridController()->IsAnyGridAvailable());

    engine::GameObject* go = world->Instantiate(ObjectTypeName(ObjectType::prfb_chest_level_02));
    ASSERT_NE(go, nullptr);
    auto* crate = go->GetComponent<LevelObject>();
    ObjectConfig config;
    config.ObjectType = ObjectType::prfb_chest_level_02;
    config.SetPosition({0.f, 0.f, -20.f});
    crate->Initialize(config, 1.f, 0);
    crate->OnShredder(0.f);
    EXPECT_EQ(PiggyBankCanvasController::GetPref(), 1) << "one chest, whatever the crate's level";
    EXPECT_TRUE(CollectedBoardObjects::Read().Pending.empty());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Screen_<PiggyBankCanvasController>()->collectedCount(), 1);
}

}  // namespace
