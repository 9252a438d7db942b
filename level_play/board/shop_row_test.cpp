/*
 * Tests the row of five shop cells: how a tier and its object are drawn, what an offer charges,
 * how the refresh timer and the ads renew or pay offers, and how each cell is saved, unlocked and
 * drawn. The pure tier functions are tested without a board. The rest run on a fixture that first
 * writes the remote tables and the player's level, then calls StartShop to build the board, the
 * clock, the scripted ads and the shop. A test that needs another tier table must set it before
 * StartShop. Time moves through Play, and an ad ends when the test calls Finish or Fail.
 */
#include "merge_board/shop/shop_grid_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/script_commands.h"
#include "engine/state_dump.h"
#include "foundation/time_manager.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/board/board_test_support.h"
#include "merge_board/grid_model_controller.h"
#include "merge_board/shop/shop_button.h"
#include "merge_board/shop/shop_grid_view.h"
#include "merge_board/shop/shop_refresh_tracker.h"
#include "merge_board/shop/shop_refresh_view.h"
#include "merge_board/shop/shop_script_commands.h"
#include "merge_board/vesk_rewarded_button.h"
#include "merge_board/shop/tier_utility.h"
#include "monetization/ad_entry/scripted_ad_utility.h"
#include "presentation/hovering_text_canvas_controller.h"

namespace {

using namespace board_test;

// One tier of the table cut down to a single object, so a draw within that tier has one possible
// result.
struct Row {
    TierType tier;
    CostType cost;
    int amount;
    TierRandom object;
};

// A tier table: the weights, the unlock levels and one row per tier.
std::string Table(const std::vector<std::pair<TierType, float>>& weights, const std::vector<Row>& rows,
                  std::vector<int> unlock = {1, 1, 1, 1, 3}) {
    TierDataList list;
    // The weights reuse TierRandom: its first field carries the tier's number, and the hook type
    // is there to fill the field.
    for (auto [tier, p] : weights) list.tierProbabilityList.push_back({static_cast<int>(tier), Hook, p});
    // By default cells 0 to 3 open at level 1 and cell 4 at level 3, which is why many tests below
    // treat cell 4 as the locked one.
    list.gridUnlockLevels = std::move(unlock);
    for (const Row& r : rows) list.tierDataList.push_back({r.tier, r.cost, r.amount, {r.object}});
    return engine::ToJsonText(list);
}

// Ads for Tier1, money for Tier2, gold for Tier3, the hook price for Tier4, free Tier5.
std::vector<Row> Rows() {
    // The first number of each object is read by tier. For a hook, Tier1 takes it off the best
    // level, Tier4 adds it to the bought level, and -1 in Tier5 means the bought level itself.
    // Cash keeps it as its level, so Tier3 offers Cash 2.
    return {{TierType::Tier1, CostType::Ad, 3, {0, Hook, 100.f}},
            {TierType::Tier2, CostType::Currency, 50, {1, Hook, 100.f}},
            {TierType::Tier3, CostType::Gold, 5, {2, Cash, 100.f}},
            {TierType::Tier4, CostType::ButtonCost, 0, {1, Hook, 100.f}},
            {TierType::Tier5, CostType::Free, 0, {-1, Hook, 100.f}}};
}

class ShopRowTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        SetTable(RemoteKey::SHOP_ENABLED_LEVEL, "1");
        SetTable(RemoteKey::SHOP_REFRESH_DURATION, "10");
        // All the weight is on Tier2, so a cell that is not made the free one offers a hook for 50
        // money unless a test sets another table.
        SetTable(RemoteKey::TIER_DATA, Table({{TierType::Tier2, 1.f}}, Rows()));
        SetLevel(1);
    }
    void TearDown() override {
        // The two instance fields are cleared before the base fixture's own teardown, so the next
        // test does not start with the ad entry or clock of this one.
        AdUtility::ResetInstanceField();
        TimeManager::ResetInstanceField();
        BoardTest::TearDown();
    }
    // The board, the app clock, the rewarded entry, the message line and the started shop.
    void StartShop(const std::vector<Placed>& objects = {}) {
        Build(objects);
        // Some tests call StartShop more than once, so the old clock is dropped before a new one
        // is made. The clock, the ads and the message canvas exist before the shop is initialized,
        // and one frame then runs before the test looks at the row.
        TimeManager::ResetInstanceField();
        clock = world->CreateGameObject("TimeManager")->AddComponent<TimeManager>();
        clock->Initialize();
        ads = world->CreateGameObject("AdUtility")->AddComponent<ScriptedAdUtility>();
        HoveringTextCanvasController::Create(*world);
        shop = world->CreateGameObject("ShopGridController")->AddComponent<ShopGridController>();
        shop->Initialize();
        ASSERT_TRUE(shop->isActive());
        world->Step(kFrame);
    }
    ShopGridSerializableManager& Manager() { return shop->GetShopGridSerializableManager(); }
    // Dereferences the cell without a check, so i must be a valid index, 0 to 4.
    ShopGridSerializable& State(int i) { return *Manager().Cell(i); }
    // Null when the cell holds no object, as a locked cell does.
    DragNDropObjectController* Held(int i) const { return shop->cell(i)->GetCurrentDragObjectController(); }
    // Gives -1 when no cell has the tier. Tests use (IndexOf(Tier5) + 1) % 4 to get an open cell
    // that is not the free one: free cell 3 gives 0, and the locked cell 4 is never chosen.
    int IndexOf(TierType tier) {
        for (int i = 0; i < ShopGridSerializableManager::CellCount; ++i)
            if (State(i).GetTier() == tier) return i;
        return -1;
    }
    int CountTier(TierType tier) {
        int n = 0;
        for (int i = 0; i < ShopGridSerializableManager::CellCount; ++i) n += State(i).GetTier() == tier;
        return n;
    }
    // Seconds of play on the app clock, in frames of 0.25 s.
    void Play(double seconds) {
        // Rounds to whole frames: 5.5 seconds is 22 frames. The clock value nowMs moves by the
        // same quarter second as the frame, so both kinds of time agree.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) {
            nowMs += 250;
            world->Step(0.25f);
        }
    }
    // Adds the difference from the stored balance, which may be negative: from 200 to 120 it adds
    // -80.
    void SetBalances(int money, int gold) {
        currency->AddMoney(money - CurrencyManager::GetPrefMoney(), "test");
        currency->AddGold(gold - CurrencyManager::GetPrefGold(), "test");
    }
    // A key that was never written reads as empty text, which the JSON parser rejects with an
    // exception, so a cell that was not saved fails the test.
    static nlohmann::ordered_json Stored(int i) {
        return nlohmann::ordered_json::parse(VeskPrefAdapter::GetString(ShopGridSerializableManager::GetPrefKey(i), ""));
    }
    // Gives text only while the message is playing, so an empty result means that no refusal is on
    // screen.
    std::string Floating() const {
        auto* line = HoveringTextCanvasController::Instance();
        return line && line->playing() && line->text() ? line->text()->text() : "";
    }

    TimeManager* clock = nullptr;
    ScriptedAdUtility* ads = nullptr;
    ShopGridController* shop = nullptr;
};

TEST(ShopTierTest, ATierIsPickedByItsSpanOfTheWeightsLowestFirstElseTier5) {
    const std::vector<TierRandom> weights = {{1, Hook, 0.2f}, {2, Hook, 0.5f}, {3, Hook, 0.3f}};
    struct Case {
        float roll;
        TierType tier;
    };
    // Sorted by weight the tiers are 0.2 (Tier1), 0.3 (Tier3) and 0.5 (Tier2), so their spans end
    // at 0.2, 0.5 and 1.0. A roll on an end belongs to the span it closes: 0.2 is still Tier1, and
    // 0.21 is Tier3.
    const Case cases[] = {{0.f, TierType::Tier1},   {0.2f, TierType::Tier1}, {0.21f, TierType::Tier3},
                          {0.5f, TierType::Tier3},  {0.51f, TierType::Tier2}, {1.f, TierType::Tier2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        EXPECT_EQ(ShopGridSerializableManager::PickTier(weights, c.roll), c.tier);
    }
    // The weights end at 0.5, so a roll of 0.7 reaches no span and falls to the free tier.
    EXPECT_EQ(ShopGridSerializableManager::PickTier({{1, Hook, 0.5f}}, 0.7f), TierType::Tier5) << "past the weights";
    EXPECT_EQ(ShopGridSerializableManager::PickTier({}, 0.f), TierType::Tier5);
}

TEST(ShopTierTest, EachTierCountsItsObjectsLevelFromTheBoughtOrTheBestHook) {
    struct Case {
        const char* why;
        TierType tier;
        TierRandom row;
        // The three numbers are the bought level, the best level and the catalogue's top.
        ShopProgress progress;
        ObjectDefinition offer;
    };
    // Worked through: 5 + 2 gives 7, 19 + 3 gives 22 and is held to 20, the best level 9 less 2
    // gives 7, and 9 less 12 would be -3 and is raised to 1. Chests and cash skip this arithmetic.
    const Case cases[] = {
        {"Tier4: bought level plus the row's", TierType::Tier4, {2, Hook, 1}, {5, 9, 20}, {Hook, 7}},
        {"Tier4 above the catalogue's top is held to it", TierType::Tier4, {3, Hook, 1}, {19, 19, 20}, {Hook, 20}},
        {"Tier5 row -1: the bought level", TierType::Tier5, {-1, Hook, 1}, {6, 9, 20}, {Hook, 6}},
        {"Tier5 other rows: below the best", TierType::Tier5, {2, Hook, 1}, {6, 9, 20}, {Hook, 7}},
        {"Tier1: the best less the row's", TierType::Tier1, {0, Hook, 1}, {6, 9, 20}, {Hook, 9}},
        {"never below level 1", TierType::Tier2, {12, Hook, 1}, {6, 9, 20}, {Hook, 1}},
        {"a chest keeps the row's level", TierType::Tier3, {2, Chest, 1}, {6, 9, 20}, {Chest, 2}},
        {"so does cash, in Tier4 too", TierType::Tier4, {3, Cash, 1}, {6, 9, 20}, {Cash, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TierUtility::GetTier(c.tier, c.row, c.progress), c.offer);
    }
}

TEST(ShopTierTest, ATiersObjectIsPickedByWeightHighestFirstAndAMissingTierIsLogged) {
    TierData tier{TierType::Tier2, CostType::Gold, 5, {{1, Chest, 20.f}, {3, Hook, 60.f}, {2, Cash, 10.f}}};
    struct Case {
        int r;
        int index;
    };
    // From the highest weight down the running sums are 60, 80 and 90. A roll equal to a sum still
    // takes that row, so 60 gives the hook and 61 the chest. The weights stop short of 100, and 99
    // stays with the last row, the cash.
    for (const Case& c : {Case{0, 1}, Case{60, 1}, Case{61, 0}, Case{80, 0}, Case{81, 2}, Case{90, 2}, Case{99, 2}}) {
        SCOPED_TRACE(c.r);
        // Compares addresses: the result points into the tier passed in and is not a copy, so the
        // tier must outlive it.
        EXPECT_EQ(TierRandomizer::GetRandomFromTier(tier, c.r), &tier.tierRandomList[size_t(c.index)]);
    }
    std::vector<engine::LogEntry> logs;
    // A plain test has no fixture log to read, so it listens for itself.
    const int listener = engine::Log::AddListener([&](const engine::LogEntry& e) { logs.push_back(e); });
    TierDataList list;
    std::mt19937 random;
    EXPECT_EQ(TierRandomizer(list).GetRandomData(TierType::Tier3, random), nullptr);
    // The listener holds a reference to the local list, so it is removed before an ASSERT can
    // leave the test early.
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "Tier data not found: tier = Tier3");
}

TEST_F(ShopRowTest, AnOfferIsAffordableByWhatItChargesAndPayingNeverTakesABalanceBelowZero) {
    struct Case {
        const char* why;
        Row row;
        int money, gold;
        bool affordable;
        int moneyAfter, goldAfter;  // -1: the hook price less what was paid
        const char* refusal;
    };
    // Prices and balances are chosen to sit on either side of each other. In the Tier4 money case
    // 60 would cover the row's 10, so the refusal shows that the hook price is charged instead.
    // The Tier2 case with the hook-price cost type shows the reverse: it takes its own 30 and
    // leaves 30.
    const Case cases[] = {
        {"money", {TierType::Tier2, CostType::Currency, 50, {1, Hook, 100}}, 60, 4, true, 10, 4, ""},
        {"too little money", {TierType::Tier2, CostType::Currency, 80, {1, Hook, 100}}, 60, 4, false, 60, 4,
         "Not Enough Money"},
        {"gold", {TierType::Tier3, CostType::Gold, 3, {1, Hook, 100}}, 60, 4, true, 60, 1, ""},
        {"too little gold", {TierType::Tier3, CostType::Gold, 5, {1, Hook, 100}}, 60, 4, false, 60, 4,
         "Not Enough Gold"},
        {"a Tier4 money offer charges the hook price", {TierType::Tier4, CostType::Currency, 10, {1, Hook, 100}}, 60,
         4, false, 60, 4, "Not Enough Money"},
        {"a hook-price offer below Tier4 charges its amount", {TierType::Tier2, CostType::ButtonCost, 30, {1, Hook, 100}},
         60, 4, true, 30, 4, ""},
        {"Tier4 at the hook price", {TierType::Tier4, CostType::ButtonCost, 0, {1, Hook, 100}}, 1000, 4, true, -1, 4,
         ""},
        {"free", {TierType::Tier2, CostType::Free, 0, {1, Hook, 100}}, 0, 0, true, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<Row> rows = Rows();
        // Puts the case's row in place of the standard one for its tier and leaves the other tiers
        // alone, so the table still has one row per tier.
        for (Row& r : rows)
            if (r.tier == c.row.tier) r = c.row;
        SetTable(RemoteKey::TIER_DATA, Table({{TierType::Tier1, 1.f}}, rows));
        StartShop();
        ShopGridSerializable& cell = State(0);
        // The tier is forced onto cell 0 here, since the table's weights would draw Tier1. The
        // cost then comes from the case's row for that tier, and Refresh redraws the cell for it.
        cell.UpdateObject(c.row.tier, {Hook, 1});
        cell.Refresh();
        SetBalances(c.money, c.gold);
        // The hook price is read from the game and not written down, so the expectations for Tier4
        // follow whatever it is.
        const int price = incremental->GetCurrentCost(DataType::BuyHarpoon);
        EXPECT_EQ(cell.GetCostAmount(), c.row.tier == TierType::Tier4 ? price : c.row.amount);
        EXPECT_EQ(cell.IsAffordable(), c.affordable);
        // TryPay must agree with IsAffordable. When it refuses, both balances stay as they were,
        // the cell stays unpaid and the message names the currency that is short.
        EXPECT_EQ(cell.TryPay(), c.affordable);
        EXPECT_EQ(cell.IsUsable(), c.affordable);
        EXPECT_EQ(CurrencyManager::GetPrefMoney(), c.moneyAfter < 0 ? c.money - price : c.moneyAfter);
        EXPECT_EQ(CurrencyManager::GetPrefGold(), c.goldAfter);
        EXPECT_EQ(Floating(), c.refusal);
        EXPECT_EQ(Stored(0)["IsUsable"], c.affordable) << "saved with the change";
        EXPECT_EQ(Held(0)->isDraggable(), c.affordable) << "a paid object can be dragged out";
        // A fresh fixture for each case, so the saved cell and the balances of one case do not
        // reach the next.
        TearDown();
        SetUp();
    }
}

TEST_F(ShopRowTest, TheRefreshTimerRunsOnTheAppClockAndCarriesItsTimeLeftAcrossARestart) {
    StartShop();
    ShopRefreshTracker* tracker = shop->refreshTracker();
    int refreshes = 0;
    engine::EventToken counted = tracker->AddListener([&] { ++refreshes; });
    // Four seconds of the ten-second wait leave 6.
    Play(4);
    EXPECT_EQ(tracker->remainingTime(), 6);
    EXPECT_EQ(refreshes, 0);

    // The subscription belongs to a tracker that goes with the old world, so it is dropped before
    // the restart and made again on the new tracker.
    counted.Reset();
    Restart();
    nowMs += 3600 * 1000;  // an hour away does not count
    StartCore();
    StartShop();
    // StartShop made a new shop, so the tracker has to be fetched again.
    tracker = shop->refreshTracker();
    EXPECT_EQ(tracker->remainingTime(), 6);
    counted = tracker->AddListener([&] { ++refreshes; });
    // With 6 seconds carried over, 5.5 seconds bring no refresh and one more second passes the
    // end. Half a second of the next wait has then run, and the count still reads 10.
    Play(5.5);
    EXPECT_EQ(refreshes, 0);
    Play(1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(Logged("Refreshed"));
    EXPECT_EQ(tracker->remainingTime(), 10) << "the next wait is a full one";
    Play(10);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ShopRowTest, TheRefreshAdRenewsTheOffersAtOnceAndRestartsTheFullTimer) {
    StartShop();
    ShopRefreshTracker* tracker = shop->refreshTracker();
    int refreshes = 0;
    engine::EventToken counted = tracker->AddListener([&] { ++refreshes; });
    Play(7);
    ASSERT_EQ(tracker->remainingTime(), 3);
    ShopButton* button = shop->refreshView()->refreshButton();
    button->Press();
    ASSERT_EQ(ads->calls, std::vector<RewardType>{RewardType::ShopRefresh});
    ASSERT_TRUE(ads->running());
    // The failed ad must leave the row alone and free the button, because the next press has to
    // start a second ad.
    ads->Fail();
    EXPECT_EQ(refreshes, 0) << "a failed ad renews nothing";
    button->Press();
    ASSERT_TRUE(ads->Finish());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(tracker->remainingTime(), 10);
    // The old wait had 3 seconds left, so a timer that had not restarted would have fired well
    // inside these 9.5 seconds. One more second takes the new wait past its 10.
    Play(9.5);
    EXPECT_EQ(refreshes, 1) << "the old wait is gone";
    Play(1);
    EXPECT_EQ(refreshes, 2);
}

// Both ad buttons of the row are rewarded buttons: off while their ad runs, so a second press
// asks for no second ad, and usable again once the ad has failed.
TEST_F(ShopRowTest, TheRowsAdButtonsAreOffWhileTheirAdRunsAndBackAfterAFailure) {
    SetTable(RemoteKey::TIER_DATA, Table({{TierType::Tier1, 1.f}}, Rows()));
    StartShop();
    // With all the weight on Tier1, an open cell that is not the free one asks for ads. This takes
    // the cell after the free one and wraps within the four open cells.
    const int c = (IndexOf(TierType::Tier5) + 1) % 4;
    struct Case {
        const char* name;
        // The tag is what a player's press goes through and the rewarded button is what runs the
        // ad, so each case checks that both are switched off together.
        ShopButton* tag;
        VeskRewardedButton* button;
        RewardType type;
    };
    const Case cases[] = {
        {"cell ad", shop->view(c)->adButton(), shop->view(c)->rewardedButton(), RewardType::ShopItem},
        {"refresh", shop->refreshView()->refreshButton(), shop->refreshView()->rewardedButton(),
         RewardType::ShopRefresh},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one ad entry, so its calls are cleared to count each button's requests
        // from zero.
        ads->calls.clear();
        ASSERT_NE(k.tag, nullptr);
        ASSERT_NE(k.button, nullptr);
        EXPECT_EQ(k.button->type(), k.type);
        ASSERT_TRUE(k.tag->pressable());
        k.tag->Press();
        ASSERT_EQ(ads->calls, std::vector<RewardType>{k.type});
        EXPECT_FALSE(k.tag->pressable());
        EXPECT_FALSE(k.button->Button()->interactable());
        k.tag->Press();
        EXPECT_EQ(ads->calls.size(), 1u) << "a second press while the ad runs asks for nothing";
        ASSERT_TRUE(ads->Fail());
        EXPECT_TRUE(k.tag->pressable()) << "usable again after the failure";
        k.tag->Press();
        EXPECT_EQ(ads->calls.size(), 2u);
        ASSERT_TRUE(ads->Fail());
    }
    EXPECT_EQ(State(c).GetWatchedAdCount(), 0) << "failed ads pay nothing";
    // PayButton gives the button that can be pressed now, so it is the ad button before the press
    // and null while the ad runs.
    EXPECT_EQ(shop->view(c)->PayButton(), shop->view(c)->adButton());
    shop->view(c)->adButton()->Press();
    EXPECT_EQ(shop->view(c)->PayButton(), nullptr) << "buy-shop finds nothing to press while the ad runs";
    ASSERT_TRUE(ads->Finish());
    EXPECT_EQ(State(c).GetWatchedAdCount(), 1);
    EXPECT_TRUE(shop->view(c)->adButton()->pressable());
}

// An ad offer's bag holds the offer as it stands at each redraw, whatever the bag of the
// draw before held or was given by the ad layer, and the rewarded button carries that bag.
TEST_F(ShopRowTest, AnAdOffersBagHoldsTheOfferAsItStandsAtEveryRedraw) {
    SetTable(RemoteKey::TIER_DATA, Table({{TierType::Tier1, 1.f}}, Rows()));
    StartShop();
    const int c = (IndexOf(TierType::Tier5) + 1) % 4;
    ShopGridView* view = shop->view(c);
    ASSERT_EQ(State(c).GetCostType(), CostType::Ad);
    struct Case {
        const char* why;
        std::function<void()> before;
        // The count in the bag is one above the ads already watched: with none watched it is 1,
        // and after one finished ad it is 2. It numbers the ad that the next press would show.
        int watched;
    };
    // The cases run in order on one cell, so the ad watched in the sixth still counts in the last.
    // The earlier ones spoil the bag or its binding in different ways, and a redraw that reused
    // the old bag would carry their values along.
    const Case cases[] = {
        {"a redraw of the same offer", [] {}, 1},
        {"the ad layer wrote into the bag", [&] { view->params()->customData = "ShopItem"; }, 1},
        {"a value of the bag was changed", [&] { view->params()->Set("tier", "Tier3"); }, 1},
        {"a key was added", [&] { view->params()->Set("placement", 2); }, 1},
        {"the button was bound to another bag",
         [&] {
             view->rewardedButton()->Init(RewardType::ShopItem, nullptr, nullptr, "", nullptr, false,
                                          std::make_shared<Params>());
         },
         1},
        {"one more ad was watched",
         [&] {
             view->adButton()->Press();
             ASSERT_TRUE(ads->Finish());
         },
         2},
        {"a level start", [&] { VeskGameManager::OnLevelStart.Invoke(); }, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        k.before();
        // The redraw under test. The view's bag pointer is read after it, since a redraw may put
        // another bag in its place.
        State(c).Refresh();
        const Params* bag = view->params();
        ASSERT_NE(bag, nullptr);
        // The expected bag is built from the cell's state as it is now. The bags are compared as
        // text, so a left-over or missing key shows up as well as a wrong value.
        Params fresh = Params::New();
        fresh.Set("total_ad_count", 3)
            .Set("watched_ad_count", k.watched)
            .Set("tier", ToString(State(c).GetTier()))
            .Set(ToString(State(c).GetGridObjectType()), State(c).GetObjectLevel());
        EXPECT_EQ(bag->ToString(), fresh.ToString());
        // Compares pointers: the rewarded button must hold the view's own bag, not one with equal
        // contents.
        EXPECT_EQ(view->rewardedButton()->eventParam(), bag);
    }
}

TEST_F(ShopRowTest, EveryRefreshGivesOneCellTheFreeOfferAndKeepsPartlyWatchedAndPaidOffers) {
    SetTable(RemoteKey::TIER_DATA, Table({{TierType::Tier1, 1.f}}, Rows()));
    StartShop();
    EXPECT_EQ(CountTier(TierType::Tier5), 1) << "no free tier at the start: one cell becomes free";
    EXPECT_EQ(State(4).GetTier(), TierType::Tier1) << "a locked cell is never the free one";
    EXPECT_EQ(shop->view(4)->lockedView()->text(), "Unlock at\nLevel 3");
    EXPECT_EQ(Held(4), nullptr);

    // An open cell that is not free, picked to be partly watched. One finished ad out of three
    // puts it in the state that a refresh has to respect.
    const int watched = (IndexOf(TierType::Tier5) + 1) % 4;
    ShopGridView* view = shop->view(watched);
    ASSERT_NE(view->adButton(), nullptr);
    EXPECT_EQ(view->adButton()->text(), "0/3");
    view->adButton()->Press();
    ASSERT_TRUE(ads->Finish());
    EXPECT_EQ(view->adButton()->text(), "1/3");
    const ObjectDefinition offer = State(watched).pref().objectDefinition;

    // Repeated because the free cell may be drawn anew at each refresh. Six rounds give a draw
    // that wrongly included the partly watched cell several chances to show.
    for (int refresh = 0; refresh < 6; ++refresh) {
        shop->refreshTracker()->Refresh();
        EXPECT_EQ(CountTier(TierType::Tier5), 1);
        EXPECT_EQ(State(watched).GetWatchedAdCount(), 1) << "a partly watched offer stays";
        EXPECT_EQ(State(watched).pref().objectDefinition, offer);
        EXPECT_NE(State(watched).GetTier(), TierType::Tier5);
    }
    EXPECT_EQ(shop->view(watched)->adButton()->text(), "1/3");
    EXPECT_FALSE(Held(watched)->isDraggable());
    // Two more ads bring the count from 1 to the 3 the offer asks, which makes the object usable
    // and changes the cell's button to the free one.
    for (int ad = 0; ad < 2; ++ad) {
        shop->view(watched)->adButton()->Press();
        ASSERT_TRUE(ads->Finish());
    }
    EXPECT_TRUE(State(watched).IsUsable());
    EXPECT_TRUE(Held(watched)->isDraggable()) << "after the third ad the object can be taken";
    EXPECT_EQ(shop->view(watched)->freeButton()->text(), ShopGridView::FreeText);
    EXPECT_EQ(ads->calls, std::vector<RewardType>(3, RewardType::ShopItem));

    // The level is set first because the level start compares it with the cell's unlock level.
    SetLevel(3);
    VeskGameManager::OnLevelStart.Invoke();
    EXPECT_NE(Held(4), nullptr) << "the level start that reaches its level unlocks the cell";
}

// A level start gives back what the row holds and takes new copies: those were built while
// the scene loaded, so the level start's frame builds none, and each comes awake.
TEST_F(ShopRowTest, ALevelStartHandsTheRowNewCopiesBuiltWhileTheSceneLoaded) {
    StartShop();
    std::vector<DragNDropObjectController*> first;
    // Null entries are kept, so the index into this list stays the cell's index.
    for (int i = 0; i < ShopGridSerializableManager::CellCount; ++i) first.push_back(Held(i));
    // Makes sure the comparison below has objects to compare and cannot pass on an empty row.
    ASSERT_GE(std::count_if(first.begin(), first.end(), [](auto* h) { return h != nullptr; }), 3);
    const size_t objects = world->objectCount();

    VeskGameManager::OnLevelStart.Invoke();
    // A copy built during the event would raise the world's object count, so an equal count means
    // the new copies already existed.
    EXPECT_EQ(world->objectCount(), objects) << "no copy built at the level start";
    for (int i = 0; i < ShopGridSerializableManager::CellCount; ++i) {
        SCOPED_TRACE(i);
        // A cell that was empty before the level start must stay empty, since this level start
        // reaches no new unlock level.
        if (!first[size_t(i)]) {
            EXPECT_EQ(Held(i), nullptr);
            continue;
        }
        DragNDropObjectController* now = Held(i);
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, first[size_t(i)]) << "a new copy, as the pool's rule makes";
        EXPECT_TRUE(now->isActiveAndEnabled());
        EXPECT_EQ(now->GetDragObjectUtilities()->GetGridObjectType(), State(i).GetGridObjectType());
        EXPECT_EQ(now->GetLevel(), State(i).GetObjectLevel());
    }
}

// Every refill lifts each cell's object and snaps a new one in: the cell must end up looking
// as its new object says, whatever its look was before (grey from a drag, cleared, or the
// top level's larger background), and its plate switched on.
TEST_F(ShopRowTest, ARefilledCellLooksAsItsNewObjectSays) {
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> refill;
    };
    auto nothing = [] {};
    auto levelStart = [] { VeskGameManager::OnLevelStart.Invoke(); };
    auto timer = [this] { shop->refreshTracker()->Refresh(); };
    // Forces the catalogue's top hook into cell 0 and lets a level start draw it. The check inside
    // makes sure the larger background is really on before the refill is tested.
    auto topLevel = [this] {
        State(0).UpdateObject(TierType::Tier2, {Hook, GridManager::Instance()->GetMaxLevelObjectType(Hook)});
        VeskGameManager::OnLevelStart.Invoke();
        ASSERT_TRUE(shop->cell(0)->gridModelController()->maxBackground());
    };
    // One shop serves all the cases. The last two differ in the refill: a level start keeps the
    // top hook in cell 0 and its large background, while a timer refresh draws a new offer and
    // must take that background away.
    const Case cases[] = {
        {"level start", nothing, levelStart},
        {"timer refresh", nothing, timer},
        {"grey from a drag", [this] { for (int i = 0; i < 4; ++i) shop->cell(i)->SetDragMaterial(true); }, levelStart},
        {"look cleared",
         [this] { for (int i = 0; i < 4; ++i) shop->cell(i)->gridModelController()->ClearLevelView(); }, levelStart},
        {"top level kept", topLevel, levelStart},
        {"top level replaced", topLevel, timer},
    };
    StartShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        c.refill();
        // Counts the cells checked, because empty ones are skipped and a row without objects would
        // otherwise pass.
        int looked = 0;
        for (int i = 0; i < ShopGridSerializableManager::CellCount; ++i) {
            SCOPED_TRACE(i);
            DragNDropObjectController* held = Held(i);
            if (!held) continue;
            GridModelController* view = shop->cell(i)->gridModelController();
            ASSERT_NE(view, nullptr);
            const GridObjectType type = held->GetDragObjectUtilities()->GetGridObjectType();
            const int level = held->GetLevel();
            EXPECT_TRUE(view->plateShown());
            EXPECT_TRUE(shop->cell(i)->transform().Find("Plate")->gameObject().activeSelf());
            // A grey drag look left over from before would show here as another material.
            EXPECT_EQ(view->plateMaterial(), view->m_defaultMaterial);
            EXPECT_EQ(view->levelText(), std::to_string(level));
            EXPECT_TRUE(view->backgroundShown());
            EXPECT_FALSE(view->lockedImageShown());
            // The larger background is expected exactly when the level equals the top level of the
            // object's own type.
            EXPECT_EQ(view->maxBackground(), level == GridManager::Instance()->GetMaxLevelObjectType(type));
            ++looked;
        }
        EXPECT_GE(looked, 3);
    }
}

TEST_F(ShopRowTest, OnlyTheFirstTier1CellByIndexShowsTheBestOfferLook) {
    StartShop();
    // Cells 1, 2 and 4 are all Tier1, so the mark has to go to cell 1 and be withheld from the
    // other two.
    const TierType tiers[] = {TierType::Tier2, TierType::Tier1, TierType::Tier1, TierType::Tier3, TierType::Tier1};
    for (int i = 0; i < 5; ++i) State(i).UpdateObject(tiers[i], {Hook, 1});
    Manager().ValidateBestOffer();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(State(i).IsBestOffer(), i == 1);
        EXPECT_EQ(Stored(i)["IsBestOffer"], i == 1);
        // Cell 4 is locked at level 1, so just its stored flag is checked and not its look.
        if (i < 4) {
            EXPECT_EQ(shop->cell(i)->transform().Find("BestOfferView")->gameObject().activeSelf(), i == 1);
        }
    }
}

TEST_F(ShopRowTest, ACellIsStoredAtEachStepOfItsOfferAndTheDumpNamesTheStep) {
    SetTable(RemoteKey::TIER_DATA, Table({{TierType::Tier1, 1.f}}, Rows()));
    StartShop();
    for (int i = 0; i < 5; ++i) {
        std::vector<std::string> keys;
        // Held in a variable because items() refers to the object it is called on, and a temporary
        // would be gone before the loop reads it.
        const nlohmann::ordered_json stored = Stored(i);
        for (auto& [k, v] : stored.items()) keys.push_back(k);
        // The JSON type keeps keys in the order they were written, so this fixes both the names
        // and the order of the saved text.
        EXPECT_EQ(keys, (std::vector<std::string>{"Index", "Tier", "ObjectDefinition", "IsUsed", "IsUsable",
                                                  "WatchedAdCount", "IsBestOffer"}));
        EXPECT_EQ(Stored(i)["Index"], i);
        EXPECT_EQ(Stored(i)["ObjectDefinition"]["GridObjectType"], static_cast<int>(State(i).GetGridObjectType()));
        EXPECT_EQ(Stored(i)["ObjectDefinition"]["ObjectLevel"], State(i).GetObjectLevel());
    }
    // Collects a new dump at each call, so the state read is the one at that moment.
    auto dumped = [](int i) { return engine::StateDump::Collect()["shop"]["cells"][size_t(i)]["State"]; };
    EXPECT_EQ(dumped(4), "locked");
    const int c = (IndexOf(TierType::Tier5) + 1) % 4;
    EXPECT_EQ(dumped(c), "offered");
    shop->view(c)->adButton()->Press();
    ads->Finish();
    EXPECT_EQ(dumped(c), "ad_progress");
    EXPECT_EQ(Stored(c)["WatchedAdCount"], 1);
    // The offer asks three ads. The first gave ad_progress, and these two complete the price and
    // move the cell to paid.
    for (int ad = 0; ad < 2; ++ad) {
        shop->view(c)->adButton()->Press();
        ads->Finish();
    }
    EXPECT_EQ(dumped(c), "paid");
    EXPECT_EQ(Stored(c)["IsUsable"], true);
    const int sessions = Count("shop_item_collected");
    // Empties the cell as taking the object out does. That marks the offer used, clears its paid
    // flag and its ad count, and sends one collected event.
    shop->cell(c)->CleanUpDragObject();
    EXPECT_EQ(dumped(c), "used");
    EXPECT_EQ(Stored(c)["IsUsed"], true);
    EXPECT_EQ(Stored(c)["IsUsable"], false);
    EXPECT_EQ(Stored(c)["WatchedAdCount"], 0);
    EXPECT_EQ(Count("shop_item_collected"), sessions + 1);
}

TEST_F(ShopRowTest, AStoredCellThatDoesNotHoldUpIsReplacedByAFreshOfferWithOneLine) {
    // A paid Tier2 hook at level 3 in cell 0. Each broken case below changes one thing in this
    // text or replaces it, so a rejection can be traced to that one change.
    const std::string good =
        R"({"Index":0,"Tier":2,"ObjectDefinition":{"GridObjectType":0,"ObjectLevel":3},"IsUsed":false,"IsUsable":true,"WatchedAdCount":0,"IsBestOffer":false})";
    struct Case {
        const char* why;
        std::string stored;
        bool kept;
    };
    // Replaces the first match. The searched text must occur in the good one, or the replace
    // throws.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The case with 7 ads is written out in full because it needs a Tier1 offer, whose row asks 3.
    // On the Tier2 money offer one watched ad is already too many.
    const Case cases[] = {
        {"sound", good, true},
        {"another index", with(R"("Index":0)", R"("Index":3)"), false},
        {"a tier the table lacks", with(R"("Tier":2)", R"("Tier":9)"), false},
        {"a bubble offer", with(R"("GridObjectType":0)", R"("GridObjectType":3)"), false},
        {"level 0", with(R"("ObjectLevel":3)", R"("ObjectLevel":0)"), false},
        {"above the catalogue", with(R"("ObjectLevel":3)", R"("ObjectLevel":99)"), false},
        {"ads on a money offer", with(R"("WatchedAdCount":0)", R"("WatchedAdCount":1)"), false},
        {"more ads than the offer asks",
         R"({"Index":0,"Tier":1,"ObjectDefinition":{"GridObjectType":0,"ObjectLevel":3},"IsUsed":false,"IsUsable":false,"WatchedAdCount":7,"IsBestOffer":false})",
         false},
        {"used and waiting at once", with(R"("IsUsed":false)", R"("IsUsed":true)"), false},
        {"not JSON", "{\"Index\":", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Written before StartShop, because the shop reads the saved cells while it starts. The
        // log is cleared after it, so the count below covers the start alone.
        VeskPrefAdapter::SetString(ShopGridSerializableManager::GetPrefKey(0), c.stored);
        logs.clear();
        StartShop();
        int lines = 0;
        for (const auto& e : logs) lines += e.message.find("saved shop cell") != std::string::npos;
        EXPECT_EQ(lines, c.kept ? 0 : 1);
        const ShopGridPref& p = State(0).pref();
        EXPECT_EQ(Manager().Validate(p, 0), "") << "what the cell holds now is sound";
        // The saved text says the offer is paid and a newly drawn one is not, so this flag tells
        // whether the cell was kept or replaced.
        EXPECT_EQ(p.IsUsable, c.kept);
        // A kept cell must also write back to exactly the text it was read from.
        EXPECT_EQ(engine::ToJsonText(p) == c.stored, c.kept);
        if (c.kept) {
            EXPECT_EQ(Held(0)->GetLevel(), 3);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ShopRowTest, ASavedCellIsStoredAsItsPrefAfterEveryChangeAndBack) {
    // A manager without a shop is enough here: SavePref is given the whole cell and writes it
    // under the key of its Index.
    ShopGridSerializableManager manager;
    ShopGridPref base;
    base.Index = 2;
    base.Tier = TierType::Tier3;
    base.objectDefinition = {GridObjectType::Cash, 4};
    base.WatchedAdCount = 1;
    struct Change {
        const char* what;
        std::function<void(ShopGridPref&)> apply;
    };
    // Each entry alters one field other than the index, so a save that overlooked a field when
    // deciding whether to write would fail under that field's name.
    const Change changes[] = {
        {"tier", [](ShopGridPref& p) { p.Tier = TierType::Tier1; }},
        {"kind", [](ShopGridPref& p) { p.objectDefinition.gridObjectType = GridObjectType::Hook; }},
        {"level", [](ShopGridPref& p) { p.objectDefinition.objectLevel = 5; }},
        {"used", [](ShopGridPref& p) { p.IsUsed = true; }},
        {"usable", [](ShopGridPref& p) { p.IsUsable = true; }},
        {"ads", [](ShopGridPref& p) { p.WatchedAdCount = 2; }},
        {"best offer", [](ShopGridPref& p) { p.IsBestOffer = true; }},
    };
    auto stored = [](int index) { return VeskPrefAdapter::GetString(ShopGridSerializableManager::GetPrefKey(index), ""); };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Saved twice in a row: the second save has nothing new to write and must leave the same
        // text.
        manager.SavePref(base);
        manager.SavePref(base);
        EXPECT_EQ(stored(2), engine::ToJsonText(base));
        ShopGridPref changed = base;
        c.apply(changed);
        manager.SavePref(changed);
        EXPECT_EQ(stored(2), engine::ToJsonText(changed));
        // Another cell saved between leaves this one's text alone.
        ShopGridPref other = changed;
        other.Index = 3;
        manager.SavePref(other);
        EXPECT_EQ(stored(3), engine::ToJsonText(other));
        // Going back to the earlier value is a change too and must be written, even though the
        // same value was saved before.
        manager.SavePref(base);
        EXPECT_EQ(stored(2), engine::ToJsonText(base));
        // Something else wrote the key: the next save writes the cell again.
        VeskPrefAdapter::SetString(ShopGridSerializableManager::GetPrefKey(2), "");
        manager.SavePref(base);
        EXPECT_EQ(stored(2), engine::ToJsonText(base));
    }
}

// The cell that unlocks at level 3: locked look, text and no object before; at the first
// level start of level 3 its price, its look and its object, and one unlock event ever.
TEST_F(ShopRowTest, ALevelStartThatReachesACellsUnlockLevelShowsItsOfferOnceUnlocked) {
    StartShop();
    auto look = [&](const char* view) { return shop->cell(4)->transform().Find(view)->gameObject().activeSelf(); };
    EXPECT_TRUE(look("LockedView"));
    EXPECT_FALSE(look("DefaultView"));
    EXPECT_EQ(Held(4), nullptr);
    EXPECT_TRUE(shop->view(4)->lockedView()->shown());
    EXPECT_EQ(shop->view(4)->lockedView()->text(), "Unlock at\nLevel 3");
    // The four cells that open at level 1 each send their unlock event when the shop starts.
    EXPECT_EQ(Count("shop_grid_unlocked"), 4);
    // Level 3 comes twice and level 4 follows, so the steps also show that an already open cell
    // sends no second event.
    const struct {
        int level;
        bool unlocked;
    } steps[] = {{2, false}, {3, true}, {3, true}, {4, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.level);
        SetLevel(step.level);
        VeskGameManager::OnLevelStart.Invoke();
        EXPECT_EQ(look("LockedView"), !step.unlocked);
        // An open cell may wear the default or the best-offer look, so either one counts as
        // unlocked.
        EXPECT_EQ(look("DefaultView") || look("BestOfferView"), step.unlocked);
        EXPECT_EQ(shop->view(4)->lockedView()->shown(), !step.unlocked);
        EXPECT_EQ(shop->view(4)->currencyButton()->shown(), step.unlocked) << "the Tier2 money price";
        EXPECT_EQ(Held(4) != nullptr, step.unlocked);
        EXPECT_EQ(Count("shop_grid_unlocked"), step.unlocked ? 5 : 4);
    }
}

TEST_F(ShopRowTest, CellsATableGivesNoUnlockLevelStayLocked) {
    // Three unlock levels for five cells: cells 3 and 4 have no entry and must stay locked instead
    // of counting as open from the start.
    SetTable(RemoteKey::TIER_DATA, Table({{TierType::Tier2, 1.f}}, Rows(), {1, 1, 1}));
    StartShop();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(State(i).IsUnlocked(), i < 3);
        EXPECT_EQ(Held(i) != nullptr, i < 3);
    }
}

// The least context a script command can run in. It hands out the world, collects failure messages
// for the test to compare, and ignores requests to quit or to run something later, so just what a
// command does at once is seen. It keeps a reference to the world, which must outlive it.
struct ScriptRun : engine::ScriptContext {
    explicit ScriptRun(engine::World& w) : w_(w) {}
    engine::World& world() override { return w_; }
    int64_t frame() const override { return 0; }
    void Later(int, engine::ScriptAction) override {}
    void Fail(const std::string& message) override { failures.push_back(message); }
    void Quit() override {}
    engine::World& w_;
    std::vector<std::string> failures;
};

TEST_F(ShopRowTest, TheBuyShopCommandPaysACellsPriceOrNamesWhyItCannot) {
    RegisterShopScriptCommands();
    // Cells run from 0 to 4, so 5 is refused while parsing, as are a word and a missing argument.
    // Cell 4 is a valid number and fails only when the command runs.
    EXPECT_FALSE(engine::ScriptCommands::Parse({"buy-shop", "5"}).ok());
    EXPECT_FALSE(engine::ScriptCommands::Parse({"buy-shop", "x"}).ok());
    EXPECT_FALSE(engine::ScriptCommands::Parse({"buy-shop"}).ok());
    StartShop();
    SetBalances(120, 0);
    const int bought = (IndexOf(TierType::Tier5) + 1) % 4;
    ScriptRun run(*world);
    // The first run pays 50 of the 120 money and leaves 70. The second finds the same cell already
    // paid, and the third finds cell 4 locked, so both report a failure and take nothing.
    for (int cell : {bought, bought, 4}) {
        auto parsed = engine::ScriptCommands::Parse({"buy-shop", std::to_string(cell)});
        ASSERT_TRUE(parsed.ok());
        parsed.action(run);
    }
    EXPECT_TRUE(State(bought).IsUsable());
    EXPECT_EQ(CurrencyManager::GetPrefMoney(), 70) << "paid once";
    EXPECT_EQ(run.failures, (std::vector<std::string>{"buy-shop " + std::to_string(bought) + ": the cell has nothing to pay",
                                                      "buy-shop 4: the cell has nothing to pay"}));
}

}  // namespace
