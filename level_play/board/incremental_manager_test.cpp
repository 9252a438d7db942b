/*
 * Drives hook purchases through the buy screen and checks that hooks, balance, button texts and
 * the saved purchase count stay in step. A two-level price table goes in before the board is
 * built; the tests then either tap the button on the screen or call the incremental manager
 * directly. The purchase count saved in the preferences decides the price and the level of the
 * next hook, so several tests compare that text exactly. The cases cover normal buying up to the
 * top level, too little money, a full board, a restart and counts saved under a different table.
 */
#include "merge_board/incremental/incremental_manager.h"

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "foundation/number_converter.h"
#include "level_play/board/board_test_support.h"
#include "merge_board/incremental/incremental_button_setter.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "presentation/screen_parts.h"
#include "presentation/ui_manager.h"

namespace {

using board_test::BoardTest;
using board_test::Placed;
constexpr GridObjectType Hook = GridObjectType::Hook;
constexpr DataType Buy = DataType::BuyHarpoon;

// Two levels: three purchases of 100 fill level 1, two of 250 fill level 2, the top.
constexpr const char* kTable =
    R"({"incrementalDataList":[{"type":"BuyHarpoon","data":[)"
    R"({"level":1,"clickCount":3,"cost":100},{"level":2,"clickCount":2,"cost":250}]}]})";

// The table is set in SetUp, so it is in place before any test builds the board. Tests that need
// no button call Build directly and leave screen and button null.
class HookBuyingTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        SetTable(RemoteKey::INCREMENTAL_DATAS, kTable);
    }

    // The board, the balances and the buy screen, shown.
    void BuildWithScreen(const std::vector<Placed>& objects) {
        auto* root = world->CreateGameObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        auto* ui = world->CreateGameObject("UiManager")->AddComponent<UiManager>();
        ui->SetCanvasParent(&root->transform());
        ui->Initialize();
        // The screen has to exist before Build, and its button is looked up only after the wait.
        // Both are handed to the test through members, because a fatal gtest assertion can stand
        // only in a function returning void.
        engine::GameObject* go = ScreenParts::HiddenScreenObject(*world, root->transform(), "IncrementalCanvas");
        screen = go->AddComponent<IncrementalCanvasController>();
        Build(objects);
        Wait(0.5f);
        button = screen->GetButton(Buy);
        ASSERT_NE(button, nullptr);
    }
    void Tap() {
        // The tap goes in as input at the button's place on the screen, so a press takes the
        // button's own path, including its refusals, instead of calling the manager.
        engine::Input::TapAt(engine::Input::ScreenCenterOf(*world->FindByName(IncrementalCanvasController::BuyHarpoonButtonName)));
        Steps(3);
    }
    int Hooks(int level) const { return board->GetObjectCount(Hook, level, false); }

    IncrementalCanvasController* screen = nullptr;
    IncrementalButtonSetter* button = nullptr;
};

TEST_F(HookBuyingTest, PurchasesFillTheBarLevelByLevelUntilTheButtonReadsMax) {
    BuildWithScreen({{Hook, 1, 0, 0}});
    currency->AddMoney(10000, "test");
    // Read after the extra money is added, so the later checks compare against spending alone.
    const int start = currency->money();
    struct Step {
        int hookLevel;  // of the hook the purchase brings
        const char* progress;
        const char* levelText;
        int price;      // 0: "MAX"
    };
    // The five purchases cost 100 + 100 + 100 + 250 + 250 = 800. Each row holds what the button
    // shows after its purchase, so the third row already has price 250 although that purchase cost
    // 100.
    const Step steps[] = {
        {1, "1 / 3", "lvl1", 100}, {1, "2 / 3", "lvl1", 100},
        // The purchase that fills a bar already brings the next level.
        {2, "0 / 2", "lvl2", 250},
        {2, "1 / 2", "lvl2", 250},
        // The top level's last purchase leaves its bar full.
        {2, "2 / 2", "lvl2", 0},
    };
    EXPECT_EQ(button->moneyText(), NumberConverter::ConvertToKMB_Format(100));
    int spent = 0;
    // Indexed by hook level, with index 0 unused; the 1 is the hook the board starts with.
    int expectedHooks[3] = {0, 1, 0};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.progress);
        // The cost must be read before the tap, since the purchase that fills a bar changes the
        // price.
        spent += incremental->GetCurrentCost(Buy);
        Tap();
        ++expectedHooks[s.hookLevel];
        EXPECT_EQ(Hooks(1), expectedHooks[1]);
        EXPECT_EQ(Hooks(2), expectedHooks[2]);
        EXPECT_EQ(button->progressText(), s.progress);
        EXPECT_EQ(button->levelText(), s.levelText);
        EXPECT_EQ(button->moneyText(), s.price ? NumberConverter::ConvertToKMB_Format(s.price) : "MAX");
        EXPECT_EQ(button->moneyIconShown(), s.price != 0);
        EXPECT_EQ(currency->money(), start - spent);
    }
    EXPECT_TRUE(incremental->IsMaxLevel(Buy));
    EXPECT_TRUE(button->passiveShown());
    // At the top level the button has no click listener left, so the press on "MAX" below finds
    // nothing to call.
    EXPECT_EQ(button->button()->onClick.listenerCount(), 0u);
    EXPECT_EQ(VeskPrefAdapter::GetString("BuyHarpoon_pref_inc"), R"({"level":2,"currentClickCount":2})");
    EXPECT_EQ(Count("incremental_button_clicked"), 5);

    // A press on "MAX" buys nothing.
    Tap();
    EXPECT_EQ(currency->money(), start - spent);
    // Purchases three, four and five each brought a level 2 hook, and the extra press adds none.
    EXPECT_EQ(Hooks(2), 3);
    EXPECT_EQ(engine::StateDump::Collect()["hookPrice"], "MAX");
    EXPECT_EQ(engine::StateDump::Collect()["hookLevel"], 2);
}

TEST_F(HookBuyingTest, AnUnaffordablePressOnlySendsTheClickEvent) {
    BuildWithScreen({{Hook, 1, 0, 0}});
    // A new player has exactly the first price: one purchase, then the button dims.
    EXPECT_EQ(currency->money(), 100);
    EXPECT_FALSE(button->passiveShown());
    Tap();
    EXPECT_EQ(currency->money(), 0);
    EXPECT_EQ(Hooks(1), 2);
    EXPECT_TRUE(button->passiveShown());
    Tap();
    EXPECT_EQ(Hooks(1), 2);
    // The second press is recorded as an event but does not advance the bar.
    EXPECT_EQ(incremental->GetSavedLevel(Buy).currentClickCount, 1);
    EXPECT_EQ(Count("incremental_button_clicked"), 2);
}

TEST_F(HookBuyingTest, AFullBoardWaitsForAMergeUnlessNoneIsLeft) {
    struct Case {
        const char* why;
        bool duplicate;  // two hooks of one level: a merge is still possible
    };
    for (const Case& c : {Case{"a merge is possible", true}, Case{"the board is stuck", false}}) {
        SCOPED_TRACE(c.why);
        std::vector<Placed> full;
        // Gives ten hooks of levels 1 to 10, one per cell: (0, 0) holds 1, (0, 1) holds 2 and (4,
        // 1) holds 10.
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 2; ++z) full.push_back({Hook, 1 + x * 2 + z, x, z});
        // The last hook drops from 10 to 1 and so pairs with the one in (0, 0).
        if (c.duplicate) full.back().level = 1;
        BuildWithScreen(full);
        // Enough for the price in both cases, so a refused purchase comes from the board and not
        // from the balance.
        currency->AddMoney(1000, "test");
        const int before = currency->money();
        EXPECT_EQ(button->moneyText(), c.duplicate ? "Trevolk" : NumberConverter::ConvertToKMB_Format(100));
        EXPECT_EQ(button->passiveShown(), c.duplicate);
        EXPECT_EQ(button->moneyIconShown(), !c.duplicate);
        Tap();
        if (c.duplicate) {
            EXPECT_EQ(currency->money(), before);
            EXPECT_EQ(Hooks(1), 2);
        } else {
            // The lowest hook goes up a level in its cell.
            EXPECT_EQ(currency->money(), before - 100);
            EXPECT_EQ(Describe(0, 0), "Hook 2");
            // The raised hook joins the level 2 hook already in (0, 1).
            EXPECT_EQ(Hooks(2), 2);
        }
        // Each case gets its own setup; the last SetUp leaves the fixture ready for the TearDown
        // gtest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(HookBuyingTest, ANewPlayerIsGivenTheFirstPriceOnce) {
    Build({{Hook, 1, 0, 0}});
    EXPECT_EQ(currency->money(), 100);
    EXPECT_EQ(VeskPrefAdapter::GetInt(IncrementalManager::IsFirstPref), 1);
    // Leaves 40 of the 100. A second gift after the restart would show as more than 40.
    currency->AddMoney(-60, "test");
    tokens.Clear();
    Restart();
    StartCore();
    BuildScene();
    EXPECT_EQ(currency->money(), 40);
}

TEST_F(HookBuyingTest, ASavedCountAtOrBeyondAChangedBarMovesOnToTheNextLevel) {
    struct Case {
        const char* saved;
        int readLevel, readCount;
        int boughtLevel;  // the hook the next purchase brings
        const char* savedAfter;
    };
    // With a bar of 3, a saved count of 3 or 4 reads as level 2 with count 0, and the next
    // purchase makes it 1. A count of 2 still reads as level 1, but the next purchase fills the
    // bar, so it brings a level 2 hook and saves level 2 with count 0.
    const Case cases[] = {
        // The table used to ask 5 purchases at level 1; it now asks 3.
        {R"({"level":1,"currentClickCount":3})", 2, 0, 2, R"({"level":2,"currentClickCount":1})"},
        {R"({"level":1,"currentClickCount":4})", 2, 0, 2, R"({"level":2,"currentClickCount":1})"},
        {R"({"level":1,"currentClickCount":2})", 1, 2, 2, R"({"level":2,"currentClickCount":0})"},
        // At the top level a count beyond the bar stays there: the button reads "MAX".
        {R"({"level":2,"currentClickCount":5})", 2, 5, 2, R"({"level":2,"currentClickCount":5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        VeskPrefAdapter::SetString("BuyHarpoon_pref_inc", c.saved);
        Build({{Hook, 1, 0, 0}});
        const ButtonLevelPref read = incremental->GetSavedLevel(Buy);
        EXPECT_EQ(read.level, c.readLevel);
        EXPECT_EQ(read.currentClickCount, c.readCount);
        EXPECT_EQ(VeskPrefAdapter::GetString("BuyHarpoon_pref_inc"), c.saved) << "reading never writes";
        incremental->IncreaseLevel(Buy);
        // The board starts with a single level 1 hook, so the one level 2 hook must come from this
        // purchase, even in the top-level case where the saved count stays at 5.
        EXPECT_EQ(Hooks(c.boughtLevel), 1);
        EXPECT_EQ(VeskPrefAdapter::GetString("BuyHarpoon_pref_inc"), c.savedAfter);
        TearDown();
        SetUp();
    }
}

}  // namespace
