/*
 * Exercises the two balances in a test world with the SDK running, and watches them from outside:
 * the fixture subscribes to recorded transactions and to the manager's three events and stores
 * what arrives. Each test wakes a manager on chosen saved balances, usually clears the records,
 * acts, and then compares balances, transactions, events and messages. Balances are checked in
 * memory and in the prefs together, so a change that was not saved fails. Tables of cases cover
 * the limits: exact prices, one short, below zero and past the int range.
 */
#include "foundation/currency_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

// A copy of the transaction fields under test, so that whole lists can be compared at once. amount
// is the change made and finalAmount the balance after it.
struct Sent {
    std::string type;
    int level;
    int64_t amount;
    int64_t finalAmount;
    std::string source;
    bool operator==(const Sent&) const = default;
};

// Lets gtest print readable values when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << s.type << "/" << s.level << "/" << s.amount << "/" << s.finalAmount << "/" << s.source;
}

// What the screens hear: a gain (isMoney) with the balances as they were before it.
struct Gain {
    bool isMoney;
    int moneyBefore, goldBefore;
    bool operator==(const Gain&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Gain& g) {
    return os << (g.isMoney ? "money" : "gold") << " gain over " << g.moneyBefore << "/" << g.goldBefore;
}

// A game scene with the SDK running at level 7; what the top bar and the floating texts
// would hear is recorded.
class CurrencyManagerTest : public SdkTest {
protected:
    // The subscriptions come last, after the SDK has started and the level is stored. The stored
    // index 6 is what makes every expected transaction carry level 7.
    void SetUp() override {
        SdkTest::SetUp();
        StartCore();
        VeskPrefAdapter::SetInt("level", 6);
        recording = Drovmark::onTransactionRecorded.Subscribe([this](const TransactionData& t) {
            sent.push_back({t.type, t.level, t.amount, t.final_amount, t.source});
        });
        changed = CurrencyManager::OnMoneyChanged.Subscribe([this] { ++changes; });
        gained = CurrencyManager::OnBalanceGain.Subscribe([this](bool isMoney) {
            // The balances are read inside the handler, so an event raised after the save would
            // record the new values and fail the comparison.
            gains.push_back({isMoney, CurrencyManager::GetPrefMoney(), CurrencyManager::GetPrefGold()});
        });
        refused = CurrencyManager::OnPurchaseRefused.Subscribe([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override {
        // The events are static and the handlers hold this fixture's pointer, so they are dropped
        // before the fixture goes away.
        recording.Reset();
        changed.Reset();
        gained.Reset();
        refused.Reset();
        SdkTest::TearDown();
    }

    // The manager wakes with these saved balances.
    CurrencyManager* Wake(int money, int gold) {
        // Written before the component is added, because Awake loads the balances at that moment.
        engine::PrefsStore::Instance().SetInt(CurrencyManager::MONEY_PREF, money);
        engine::PrefsStore::Instance().SetInt(CurrencyManager::GOLD_PREF, gold);
        CurrencyManager::ResetInstanceField();
        return world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
    }

    // Memory and the store hold the same balances.
    void ExpectBalances(const CurrencyManager& m, int money, int gold, const std::string& why) {
        EXPECT_EQ(m.money(), money) << why;
        EXPECT_EQ(CurrencyManager::GetPrefMoney(), money) << why;
        EXPECT_EQ(m.gold(), gold) << why;
        EXPECT_EQ(CurrencyManager::GetPrefGold(), gold) << why;
    }

    // Forgets what was recorded so far, including log lines; balances and subscriptions stay as
    // they are.
    void Reset() {
        sent.clear();
        changes = 0;
        gains.clear();
        messages.clear();
        logs.clear();
    }

    std::vector<Sent> sent;
    int changes = 0;
    std::vector<Gain> gains;
    std::vector<std::string> messages;
    engine::EventToken recording, changed, gained, refused;
};

TEST_F(CurrencyManagerTest, WakesWithTheSavedBalances) {
    CurrencyManager* m = Wake(120, 8);
    ExpectBalances(*m, 120, 8, "loaded");
    EXPECT_EQ(m->inGameMoney(), 0);
    // Loading is not a change, so no transaction is sent.
    EXPECT_TRUE(sent.empty());
}

TEST_F(CurrencyManagerTest, ANegativeSavedBalanceIsRepairedOnBothSides) {
    CurrencyManager* m = Wake(-5, 3);
    // Only the negative side is raised to 0; the 3 gold must survive the repair.
    ExpectBalances(*m, 0, 3, "an old save below zero");
}

TEST_F(CurrencyManagerTest, AddReportsTheChangeWithItsSourceAndAnnouncesGains) {
    struct Case {
        const char* name;
        bool money;
        int start;
        int amount;
        const char* source;
        int after;
        int64_t reported;  // the change actually made
    };
    // The last column differs from the amount where a limit cuts the change: 5 less 10 stops at 0
    // and reports -5, and INT_MAX - 1 plus 10 reports 1.
    const Case cases[] = {
        {"money gain", true, 10, 50, "level_end", 60, 50},
        {"gold gain", false, 0, 5, "Daily Reward", 5, 5},
        {"money spent", true, 40, -15, "Sell", 25, -15},
        {"gold spent", false, 10, -3, "race", 7, -3},
        {"money below zero stops at zero", true, 5, -10, "ad_break", 0, -5},
        {"gold below zero stops at zero", false, 2, -9, "coin_offer", 0, -2},
        {"zero", true, 7, 0, "level_end_dynamic_bar", 7, 0},
        {"money past the int range stops at the top", true, INT_MAX - 1, 10, "level_end", INT_MAX, 1},
    };
    for (const Case& c : cases) {
        // The balance not under test starts at 11 and must end at 11, which catches a change made
        // to the wrong one.
        const int money = c.money ? c.start : 11, gold = c.money ? 11 : c.start;
        CurrencyManager* m = Wake(money, gold);
        Reset();

        if (c.money)
            m->AddMoney(c.amount, c.source, 0.f);
        else
            m->AddGold(c.amount, c.source, 0.5f);

        ExpectBalances(*m, c.money ? c.after : 11, c.money ? 11 : c.after, c.name);
        // Holds for the amount 0 as well: an add that changes nothing still raises the event once.
        EXPECT_EQ(changes, 1) << c.name;
        EXPECT_EQ(sent, (std::vector<Sent>{{c.money ? "cash" : "coin", 7, c.reported, c.after, c.source}})) << c.name;
        // The log line carries the amount asked for, so the case that reports -5 logs -10.
        EXPECT_TRUE(Logged(std::string(c.money ? "adding money: " : "adding gold: ") + std::to_string(c.amount) +
                           " buy type: " + c.source))
            << c.name;

        // Only a gain is announced, once, for its own balance and before the balance moves.
        const bool pulses = c.amount > 0;
        const std::vector<Gain> announced = pulses ? std::vector<Gain>{{c.money, money, gold}} : std::vector<Gain>{};
        EXPECT_EQ(gains, announced) << c.name;
        // The manager is removed and the world stepped before the next case wakes its own.
        world->Destroy(&m->gameObject());
        world->Step(0.01f);
    }
}

TEST_F(CurrencyManagerTest, TryBuyPaysOrRefusesWithoutATransaction) {
    struct Case {
        const char* text;
        int money, gold;
        bool paid;
        int moneyAfter, goldAfter;
        const char* message;  // the floating text of a refusal
        std::vector<Sent> sent;
    };
    // 250 gold pays a price of 250 down to exactly 0, while 249 is refused. The last three cases
    // are unpaid without a message: an ad price on its first watch of three, and two texts whose
    // type parses to None.
    const Case cases[] = {
        {"gold_250", 0, 300, true, 0, 50, "", {{"coin", 7, -250, 50, "grid_unlock"}}},
        {"Gold_250", 0, 250, true, 0, 0, "", {{"coin", 7, -250, 0, "grid_unlock"}}},
        {"gold_250", 500, 249, false, 500, 249, "Not Enough Gold", {}},
        {"currency_100", 100, 0, true, 0, 0, "", {{"cash", 7, -100, 0, "grid_unlock"}}},
        {"currency_100", 99, 1000, false, 99, 1000, "Not Enough Money", {}},
        {"ad_3", 100, 100, false, 100, 100, "", {}},
        {"gem_5", 100, 100, false, 100, 100, "", {}},
        {"gold", 100, 100, false, 100, 100, "", {}},
    };
    for (const Case& c : cases) {
        CurrencyManager* m = Wake(c.money, c.gold);
        Reset();

        // The item id matters only to the ad case, where it names the counter.
        const Cost price(c.text, "grid_7");
        EXPECT_EQ(m->TryBuy(price, "grid_unlock"), c.paid) << c.text;

        EXPECT_EQ(m->lastTryBuy(), c.paid) << c.text;
        EXPECT_EQ(m->lastCost().cost, c.text);
        ExpectBalances(*m, c.moneyAfter, c.goldAfter, c.text);
        EXPECT_EQ(sent, c.sent) << c.text;
        EXPECT_EQ(changes, c.paid ? 1 : 0) << c.text;
        const bool refused = *c.message != '\0';
        const std::vector<std::string> floated = refused ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(messages, floated) << c.text;
        EXPECT_TRUE(gains.empty()) << c.text << ": paying is no gain";
        world->Step(0.01f);
        world->Destroy(&m->gameObject());
        world->Step(0.01f);
    }
}

TEST_F(CurrencyManagerTest, AnAdPriceIsPaidOnceEnoughAdsAreWatchedAndStaysPaid) {
    struct Case {
        const char* text;
        std::vector<bool> watches;
    };
    // Each list holds the expected result of one TryBuy after another. For "ad_3" the counts 1 and
    // 2 fall short, 3 pays and 4 still pays; "ad_0" pays at the first call, since 1 is already
    // past 0.
    const Case cases[] = {
        {"ad_3", {false, false, true, true}},
        {"ad_1", {true, true}},
        {"ad_0", {true}},
        {"ad_5", {false, false, false, false, true, true}},
    };
    CurrencyManager* m = Wake(0, 0);
    int item = 0;
    for (const Case& c : cases) {
        // A separate item for each case, "cell_0" to "cell_3", so that every counter starts at 0.
        const Cost price(c.text, "cell_" + std::to_string(item++));
        EXPECT_EQ(m->GetCurrentAddCount(price), 0) << c.text;
        Reset();
        for (size_t i = 0; i < c.watches.size(); ++i) {
            EXPECT_EQ(m->TryBuy(price, "grid_unlock"), c.watches[i]) << c.text << " watch " << i + 1;
            // The count goes up on unpaid calls too.
            EXPECT_EQ(m->GetCurrentAddCount(price), static_cast<int>(i + 1)) << c.text;
        }
        EXPECT_TRUE(sent.empty()) << "ads are not a currency";
        EXPECT_EQ(changes, 0);
    }
    // Read straight from the store to pin the key: the four watches of the first case are all
    // kept, past its price of 3.
    EXPECT_EQ(engine::PrefsStore::Instance().GetInt("ad_cost_cell_0"), 4);
    ExpectBalances(*m, 0, 0, "ad prices leave the balances");
}

TEST_F(CurrencyManagerTest, AdCountersAreKeptPerItemAndAcrossRuns) {
    CurrencyManager* m = Wake(0, 0);
    // Same price text but different items, so a counter keyed by the price alone would fail here.
    const Cost shop("ad_2", "shop_1"), cell("ad_2", "cell_1");
    EXPECT_FALSE(m->TryBuy(shop, "shop"));
    EXPECT_FALSE(m->TryBuy(cell, "grid_unlock"));
    Restart();
    // Added directly and not through Wake, which would write balances to the store first.
    CurrencyManager* next = world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
    EXPECT_EQ(next->GetCurrentAddCount(shop), 1);
    // The kept count of 1 becomes 2 and meets the price; the other item's count stays at 1.
    EXPECT_TRUE(next->TryBuy(shop, "shop"));
    EXPECT_EQ(next->GetCurrentAddCount(cell), 1);
}

TEST_F(CurrencyManagerTest, LevelMoneyIsBankedOnlyWhenSaved) {
    CurrencyManager* m = Wake(100, 0);
    Reset();
    m->AddInGameMoney(30);
    m->AddInGameMoney(12);
    // 30 + 12 are held apart, and banking them on top of 100 gives the 142 expected below.
    EXPECT_EQ(m->inGameMoney(), 42);
    ExpectBalances(*m, 100, 0, "not banked yet");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(changes, 0);

    m->SaveInGameMoney();
    ExpectBalances(*m, 142, 0, "banked");
    EXPECT_EQ(m->inGameMoney(), 0);
    m->SaveInGameMoney();  // a level that earned nothing still reports
    // Two entries: 42 banked with a final balance of 142, then 0 with the same final balance.
    EXPECT_EQ(sent, (std::vector<Sent>{{"cash", 7, 42, 142, "inGameMoney"}, {"cash", 7, 0, 142, "inGameMoney"}}));
    EXPECT_EQ(changes, 2);
}

// A reward an animation shows: the balance and the save move at once (a quit before the
// animation ends keeps it), the shown balance waits for the reveal, which pulses the icon.
TEST_F(CurrencyManagerTest, AGainShownLaterIsSavedAtOnceAndShownWhenRevealed) {
    CurrencyManager* m = Wake(30, 4);
    Reset();
    m->AddMoneyShownLater(100, "level_end");
    m->AddGoldShownLater(2, "level_end");
    ExpectBalances(*m, 130, 6, "paid when earned");
    EXPECT_EQ(sent, (std::vector<Sent>{{"cash", 7, 100, 130, "level_end"}, {"coin", 7, 2, 6, "level_end"}}));
    // 130 saved less 100 unshown leaves the 30 from before the gain.
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 30);
    EXPECT_EQ(CurrencyManager::GetShownGold(), 4);
    EXPECT_TRUE(gains.empty()) << "no pulse before the icons land";
    // OnMoneyChanged is raised for both gains although the shown figures have not moved.
    EXPECT_EQ(changes, 2);

    // Spent while the icons fly: the shown balance drops by the price.
    ASSERT_TRUE(m->TryBuy(Cost("currency_20"), "BuyHarpoon"));
    // 110 is saved after paying 20, and 100 of it is still unshown.
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 10);

    Reset();
    m->RevealMoney(100);
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 110);
    EXPECT_EQ(CurrencyManager::GetShownGold(), 4) << "each balance is revealed on its own";
    m->RevealGold(2);
    EXPECT_EQ(CurrencyManager::GetShownGold(), 6);
    // Both pulses see 110 and 6, because the saved balances already hold the full gains before any
    // reveal.
    EXPECT_EQ(gains, (std::vector<Gain>{{true, 110, 6}, {false, 110, 6}}));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(sent.empty()) << "the reveal pays nothing more";

    Reset();
    // The unshown amount is 0 by now, so the call returns before raising an event.
    m->RevealMoney(100);  // nothing left to reveal
    EXPECT_TRUE(gains.empty());
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 110);

    // Spending more than is shown shows 0 until the reveal, never a negative balance.
    m->AddMoneyShownLater(50, "level_end");
    // 160 is saved at this point, so 150 can be paid although the counter shows only 110. That
    // leaves 10 saved against 50 unshown.
    ASSERT_TRUE(m->TryBuy(Cost("currency_150"), "BuyHarpoon"));
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 0);
    m->RevealMoney(50);
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 10);
    ExpectBalances(*m, 10, 6, "spent");
}

TEST_F(CurrencyManagerTest, OnlyAGainIsHeldBackFromTheShownBalance) {
    for (int amount : {0, -5}) {
        CurrencyManager* m = Wake(30, 4);
        m->AddMoneyShownLater(amount, "level_end");
        m->AddGoldShownLater(amount, "level_end");
        // With -5 the money goes from 30 to 25, while the gold stops at 0 instead of reaching -1.
        ExpectBalances(*m, 30 + amount, std::max(4 + amount, 0), std::to_string(amount));
        // A loss must not enter the unshown amounts, or the counters would lag behind a balance
        // that has already dropped.
        EXPECT_EQ(m->unshownMoney(), 0) << amount;
        EXPECT_EQ(m->unshownGold(), 0) << amount;
        EXPECT_EQ(CurrencyManager::GetShownMoney(), 30 + amount) << amount;
        world->Destroy(&m->gameObject());
        world->Step(0.01f);
    }
}

TEST_F(CurrencyManagerTest, CanBuyComparesWithoutPaying) {
    struct Case {
        const char* text;
        bool can;
    };
    // With 50 money and 20 gold, each currency is tried at its exact balance and one above. "ad_1"
    // is false even though a single watch would pay it.
    const Case cases[] = {
        {"gold_20", true},   {"gold_21", false}, {"currency_50", true}, {"currency_51", false},
        {"ad_1", false},     {"gem_1", false},   {"gold", false},
    };
    CurrencyManager* m = Wake(50, 20);
    Reset();
    for (const Case& c : cases) {
        EXPECT_EQ(m->CanBuy(Cost(c.text, "x")), c.can) << c.text;
        // Asking stores the cost too, just as buying does.
        EXPECT_EQ(m->lastCost().cost, c.text);
    }
    ExpectBalances(*m, 50, 20, "unchanged");
    EXPECT_EQ(m->GetCurrentAddCount(Cost("ad_1", "x")), 0) << "asking does not count a watch";
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(CurrencyManagerTest, ImagesFollowThePriceType) {
    const engine::Sprite money{"money", {}, {}}, gold{"gold", {}, {}}, ad{"ad", {}, {}}, iap{"iap", {}, {}},
        free{"free", {}, {}};
    CurrencyManager* m = Wake(0, 0);
    // The values follow the field order of CostImages (currency, gold, ad, iap, free), which is
    // not the order of CostType. Only pointers are handed over, so the sprites above must outlive
    // their use.
    m->SetCostImages({&money, &gold, &ad, &iap, &free});
    struct Case {
        CostType type;
        const engine::Sprite* image;
    };
    const Case cases[] = {{CostType::Ad, &ad},     {CostType::Currency, &money}, {CostType::IAP, &iap},
                          {CostType::Gold, &gold}, {CostType::None, nullptr},    {CostType::ButtonCost, nullptr},
                          {CostType::Free, nullptr}};
    // Compares addresses: the very sprite that was set must come back, or null for types without a
    // case.
    for (const Case& c : cases) EXPECT_EQ(m->GetImage(c.type), c.image) << static_cast<int>(c.type);
}

TEST_F(CurrencyManagerTest, HighestMoneyIsOnlyRead) {
    CurrencyManager* m = Wake(0, 0);
    EXPECT_EQ(CurrencyManager::GetHighestMoney(), 0);
    engine::PrefsStore::Instance().SetInt(CurrencyManager::HIGHEST_MONEY_PREF, 900);
    // The balance rises to 1000, above the stored 900, and the highest value still reads 900:
    // adding money does not update it.
    m->AddMoney(1000, "level_end");
    EXPECT_EQ(CurrencyManager::GetHighestMoney(), 900);
}

}  // namespace
