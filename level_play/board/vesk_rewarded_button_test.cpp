#include "merge_board/vesk_rewarded_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/testing/log_capture.h"
#include "engine/ui_test_helpers.h"
#include "foundation/game_session.h"
#include "foundation/sdk/remote_config.h"
#include "level_play/board/grid_test_support.h"
#include "monetization/ad_entry/scripted_ad_utility.h"
#include "presentation/hovering_text_canvas_controller.h"

namespace {

using engine::ui_test::MakeCanvas;
using engine::ui_test::MakeImage;
using engine::ui_test::T;
using grid_test::GridTest;

class VeskRewardedButtonTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Start();
        ads = world->CreateGameObject("AdUtility")->AddComponent<ScriptedAdUtility>();
        hover = HoveringTextCanvasController::Create(*world);
        engine::Canvas* canvas = MakeCanvas(*world, "OfferCanvas", 30);
        engine::Image* image = MakeImage(*world, "RewardedButton", T(canvas), {0, 0, 300, 200});
        image->gameObject().AddComponent<engine::Button>();
        button = image->gameObject().AddComponent<VeskRewardedButton>();
        world->Step(kFrame);
    }
    void TearDown() override {
        AdUtility::ResetInstanceField();
        GridTest::TearDown();
    }
    void Init(bool isSpawn) {
        button->Init(
            RewardType::PiggyBank, [this] { ++successes; }, [this] { ++fails; }, "", [this] { ++starts; }, isSpawn,
            nullptr);
    }
    void Click() {
        engine::Input::InjectPointerDown(0, {150, 100});
        world->Step(kFrame);
        engine::Input::InjectPointerUp(0, {150, 100});
        world->Step(kFrame);
    }
    void FillBoard() {
        for (Grid* c : cells()->AllGrids())
            if (!c->GetCurrentDragObject() && !c->IsLock()) board->SpawnGridObject(GridObjectType::Chest, 1, c);
        ASSERT_FALSE(cells()->IsAnyGridAvailable());
    }
    std::string FloatingText() const { return hover->playing() ? hover->text()->text() : ""; }

    ScriptedAdUtility* ads = nullptr;
    HoveringTextCanvasController* hover = nullptr;
    VeskRewardedButton* button = nullptr;
    int successes = 0, fails = 0, starts = 0;
};

// A spawning reward is refused with its text and no ad while a throw runs or the board is
// full; a reward that spawns nothing never asks.
TEST_F(VeskRewardedButtonTest, ASpawningRewardIsRefusedWithItsTextAndNoAd) {
    struct Case {
        const char* name;
        GameSession::GameStates state;
        bool fullBoard;
        bool isSpawn;
        std::string text;  // empty: the ad is asked for
    };
    const Case cases[] = {
        {"a throw runs", GameSession::GameStates::Throw, false, true, "Please wait until the game is finished"},
        {"the level is ending", GameSession::GameStates::LevelComplete, true, true,
         "Please wait until the game is finished"},
        {"the board is full", GameSession::GameStates::Start, true, true, "There is no space on grid"},
        {"a free cell in Start", GameSession::GameStates::Start, false, true, ""},
        {"no spawn, no check", GameSession::GameStates::Throw, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoard();
        world->Step(kFrame);
        if (c.fullBoard) FillBoard();
        GameSession::Of(*world).SetCurrentGameState(c.state);
        ads->calls.clear();
        starts = 0;
        hover->PlayAnimation("");
        Init(c.isSpawn);
        Click();
        EXPECT_EQ(ads->calls.size(), c.text.empty() ? 1u : 0u);
        EXPECT_EQ(starts, c.text.empty() ? 1 : 0);
        if (!c.text.empty()) {
            EXPECT_EQ(FloatingText(), c.text);
        }
        ads->Fail();  // end a started ad
    }
}

// While the ad runs the button is off, so a second click asks nothing; the ad's end turns it
// on again and runs the screen's callback.
TEST_F(VeskRewardedButtonTest, ASecondClickDuringTheAdIsIgnored) {
    Init(false);
    Click();
    ASSERT_EQ(ads->calls.size(), 1u);
    EXPECT_FALSE(button->Button()->interactable());
    Click();
    EXPECT_EQ(ads->calls.size(), 1u);
    EXPECT_EQ(starts, 1);

    ads->Finish();
    EXPECT_TRUE(button->Button()->interactable());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(fails, 0);
    Click();
    EXPECT_EQ(ads->calls.size(), 2u);
    ads->Fail();
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(button->Button()->interactable());
}

// Without parameters the first click makes a bag and keeps it for later clicks.
TEST_F(VeskRewardedButtonTest, AButtonWithoutParametersMakesOneBag) {
    Init(false);
    EXPECT_EQ(button->eventParam(), nullptr);
    Click();
    ads->Fail();
    Click();
    ASSERT_EQ(ads->bags.size(), 2u);
    ASSERT_NE(ads->bags[0], nullptr);
    EXPECT_EQ(ads->bags[0], ads->bags[1]);
    EXPECT_EQ(ads->calls[0], RewardType::PiggyBank);
}

// The real ad layer has no ad yet: the button says so, asks again when clicked again, and
// stays usable.
TEST_F(VeskRewardedButtonTest, WithNoAdReadyTheFailPathRunsAndTheButtonStaysOn) {
    world->Destroy(&ads->gameObject());
    world->Step(kFrame);
    world->CreateGameObject("AdUtility")->AddComponent<AdUtility>();
    AdUtility::ResetInstanceField();
    Init(false);
    Click();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(button->Button()->interactable());
}

// The click's line follows the logger's remote switch as it reads at the last Init, also
// when a redraw binds the same type again, and names the type of the last Init.
TEST_F(VeskRewardedButtonTest, TheClickLineFollowsTheRemoteSwitchAtEveryInit) {
    struct Case {
        RewardType type;
        const char* remoteSwitch;  // null: the name is absent
        const char* line;          // null: nothing is logged
    };
    const Case cases[] = {
        {RewardType::PiggyBank, nullptr, "[[Rewarded Button PiggyBank]] Button clicked"},
        {RewardType::PiggyBank, "false", nullptr},
        {RewardType::PiggyBank, "false", nullptr},
        {RewardType::PiggyBank, "true", "[[Rewarded Button PiggyBank]] Button clicked"},
        {RewardType::CoinOffer, "false", nullptr},
        {RewardType::CoinOffer, nullptr, "[[Rewarded Button CoinOffer]] Button clicked"},
        {RewardType::PiggyBank, "yes", "[[Rewarded Button PiggyBank]] Button clicked"},
    };
    auto& remote = RemoteConfig::GetInstance();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        remote.Clear();
        const std::string name = "is_vlogger_[Rewarded Button " + ToString(c.type) + "]";
        if (c.remoteSwitch) remote.SetValues({{name, c.remoteSwitch}});
        button->Init(c.type, {}, {}, "", {}, false, nullptr);
        remote.Clear();  // the switch counts as it read at Init
        std::vector<std::string> logged;
        {
            engine::testing::LogCapture warnings(engine::LogType::Warning);
            Click();
            logged = warnings.messages;
        }
        ads->Fail();
        std::vector<std::string> expected;
        if (c.line) expected.push_back(c.line);
        EXPECT_EQ(logged, expected) << "row " << i;
    }
}

TEST_F(VeskRewardedButtonTest, RemoveListenersTurnsTheButtonOff) {
    Init(false);
    button->RemoveListeners();
    EXPECT_FALSE(button->Button()->interactable());
    button->SetButtonInteractable(true);
    Click();
    EXPECT_TRUE(ads->calls.empty()) << "no listener left";
}

}  // namespace
