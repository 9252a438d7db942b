/*
 * Checks the names and parameters of the board's three analytics events by calling the real
 * functions and reading back what the fixture captured. An incremental click needs a price table
 * in RemoteConfig and a manager object in the world, and takes its progress from the text saved
 * under the kind's name plus _pref_inc. The shop events need only a value built in the test.
 */
#include "merge_board/board_analytics.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/remote_config_utility.h"
#include "foundation/vesk_event_test_support.h"
#include "merge_board/incremental/incremental_manager.h"

namespace {

// Adds the incremental set-up to the shared event fixture. A test that skips AddIncrementalManager
// runs without a manager, which the last test relies on.
class BoardAnalyticsTest : public VeskEventTest {
protected:
    // A scene manager holding a price table whose BuyHarpoon entry is not the first one.
    IncrementalManager* AddIncrementalManager() {
        // The table is set before the component is added, so it is there whenever the manager
        // first reads it. BuyHarpoon comes after a kind whose name begins the same and appears
        // again with cost 999, so a lookup by position, by prefix or by last match would give a
        // wrong price.
        RemoteConfig::GetInstance().SetValues(
            {{RemoteConfigUtility::GetInstance().GetDrovmarkKey(RemoteKey::INCREMENTAL_DATAS, true),
              R"({"incrementalDataList":[)"
              R"({"type":"BuyHammer","data":[{"level":1,"clickCount":1,"cost":1}]},)"
              R"({"type":"BuyHarpoonRewarded","data":[{"level":1,"clickCount":5,"cost":7}]},)"
              R"({"type":"BuyHarpoon","data":[{"level":1,"clickCount":3,"cost":100},)"
              R"({"level":2,"clickCount":2,"cost":350},{"level":3,"clickCount":4,"cost":500}]},)"
              R"({"type":"BuyHarpoon","data":[{"level":1,"clickCount":3,"cost":999}]}]})"}});
        return world->CreateGameObject("IncrementalManager")->AddComponent<IncrementalManager>();
    }
};

TEST_F(BoardAnalyticsTest, NamedEventsCarryTheirExactParameters) {
    AddIncrementalManager();
    // Level 2 selects the second BuyHarpoon row, hence the price of 350 expected below.
    VeskPrefAdapter::SetString("BuyHarpoon_pref_inc", R"({"level":2,"currentClickCount":1})");
    // Only the kind and the level, Chest and 3, belong in the event; the last two values have no
    // parameter.
    GridObjectSerializable sold{GridObjectType::Chest, 3, 9000000000ull, 2};
    ShopGridSerializable cell;
    cell.UpdateObject(TierType::Tier2, {GridObjectType::Cash, 5});

    const NamedEvent cases[] = {
        {[] { VeskEvent::IncrementalButtonClicked(DataType::BuyHarpoon); }, "incremental_button_clicked", 7,
         {{"button_type", "BuyHarpoon"}}, {{"level", 2}, {"current_click_count", 1}, {"button_price", 350}}, {}},
        {[&] { VeskEvent::SendShopItemSoldEvent(sold); }, "shop_item_sold", 7, {{"type", "Chest"}},
         {{"level", 3}, {"is_challenge", 0}}, {}},
        {[&] { VeskEvent::SendShopItemCollectedEvent(cell); }, "shop_item_collected", 7,
         {{"type", "Cash"}, {"offerType", "Cash"}, {"tier", "Tier2"}}, {{"level", 5}, {"is_challenge", 0}}, {}},
    };
    ExpectEachSends(cases);
}

TEST_F(BoardAnalyticsTest, ChallengeLevelsAreFlagged) {
    // The flag comes from this source and not from the item or cell, so default-built values are
    // enough for both calls.
    VeskEvent::SetChallengeLevelSource([] { return true; });
    VeskEvent::SendShopItemSoldEvent(GridObjectSerializable{});
    EXPECT_EQ(Only().ints["is_challenge"], 1);
    VeskEvent::SendShopItemCollectedEvent(ShopGridSerializable{});
    EXPECT_EQ(Only().ints["is_challenge"], 1);
}

TEST_F(BoardAnalyticsTest, ShopEventsNameEveryKindAndTier) {
    struct Case {
        GridObjectType type;
        TierType tier;
        const char* typeName;
        const char* tierName;
    };
    // Tier2 is absent here; the named events test covers it with a Cash cell.
    const Case cases[] = {
        {GridObjectType::Hook, TierType::None, "Hook", "None"},
        {GridObjectType::Chest, TierType::Tier1, "Chest", "Tier1"},
        {GridObjectType::Cash, TierType::Tier3, "Cash", "Tier3"},
        {GridObjectType::BubbleOffer, TierType::Tier4, "BubbleOffer", "Tier4"},
        {GridObjectType::Hook, TierType::Tier5, "Hook", "Tier5"},
    };
    for (const auto& c : cases) {
        GridObjectSerializable item;
        item.objectType = c.type;
        item.gridObjectLevel = 4;
        VeskEvent::SendShopItemSoldEvent(item);
        EXPECT_EQ(Only().strings, (std::map<std::string, std::string>{{"type", c.typeName}})) << c.typeName;

        ShopGridSerializable cell;
        cell.UpdateObject(c.tier, {c.type, 4});
        VeskEvent::SendShopItemCollectedEvent(cell);
        EXPECT_EQ(Only().strings, (std::map<std::string, std::string>{
                                      {"type", c.typeName}, {"offerType", c.typeName}, {"tier", c.tierName}}))
            << c.typeName << " " << c.tierName;
    }
}

TEST_F(BoardAnalyticsTest, IncrementalClickReadsTheSavedProgressAndPriceOfItsKind) {
    struct Case {
        const char* why;
        DataType type;
        const char* saved;  // null: nothing saved
        int level;
        int clicks;
        int price;
        const char* logged;  // null: no line
    };
    // Missing or unparsable progress counts as level 1 with 0 clicks, priced 100 by the first row.
    // A saved level without a row, such as 9, keeps its level and clicks in the event, gets the
    // price 200, which no row holds, and logs a line.
    const Case cases[] = {
        {"a new player", DataType::BuyHarpoon, nullptr, 1, 0, 100, nullptr},
        {"mid-way through level 3", DataType::BuyHarpoon, R"({"level":3,"currentClickCount":2})", 3, 2, 500,
         nullptr},
        {"a missing count", DataType::BuyHarpoon, R"({"level":2})", 2, 0, 350, nullptr},
        {"unreadable progress", DataType::BuyHarpoon, R"({"level":)", 1, 0, 100,
         "does not parse"},
        {"a level the table lacks", DataType::BuyHarpoon, R"({"level":9,"currentClickCount":1})", 9, 1, 200,
         "Button Level Data Cant be found 9"},
        {"the other kind has its own key and entry", DataType::BuyHarpoonRewarded, R"({"level":1,"currentClickCount":4})",
         1, 4, 7, nullptr},
    };
    // One manager serves all the cases, so each price must follow the text saved at that moment
    // and not the case before.
    AddIncrementalManager();
    for (const auto& c : cases) {
        const std::string key = ToString(c.type) + "_pref_inc";
        // Cleared first, so a case with nothing saved does not inherit the previous text, and old
        // log lines cannot sway the log checks below.
        VeskPrefAdapter::DeleteKey(key);
        logs.clear();
        if (c.saved) VeskPrefAdapter::SetString(key, c.saved);
        VeskEvent::IncrementalButtonClicked(c.type);
        Sent s = Only();
        EXPECT_EQ(s.type, "incremental_button_clicked") << c.why;
        EXPECT_EQ(s.level, 7) << c.why;
        EXPECT_EQ(s.strings, (std::map<std::string, std::string>{{"button_type", ToString(c.type)}})) << c.why;
        EXPECT_EQ(s.ints, (std::map<std::string, int>{
                              {"level", c.level}, {"current_click_count", c.clicks}, {"button_price", c.price}}))
            << c.why;
        if (c.logged)
            EXPECT_TRUE(AnyLogContains(c.logged)) << c.why;
        else
            EXPECT_FALSE(AnyLogContains("Button Level Data") || AnyLogContains("does not parse")) << c.why;
        EXPECT_EQ(VeskPrefAdapter::GetString(key), c.saved ? c.saved : "") << "reading never writes: " << c.why;
    }
}

TEST_F(BoardAnalyticsTest, IncrementalClickWithoutAManagerSendsNothing) {
    // The call returns before any Params is built; the log line comes from the manager lookup.
    VeskEvent::IncrementalButtonClicked(DataType::BuyHarpoon);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(AnyLogContains("IncrementalManager"));
}

}  // namespace
