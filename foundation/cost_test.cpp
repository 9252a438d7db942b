/*
 * Checks how a price text becomes a type and an amount, when that parsing happens, and what a bad
 * amount does. The fixture captures error lines, so a case can tell an unknown type word, which is
 * logged, from a text with no amount, which is not. Several tests turn on one rule: reading an
 * amount of 0 parses the text again.
 */
#include "foundation/cost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/testing/log_capture.h"

namespace {

class CostTest : public ::testing::Test {
protected:
    engine::testing::LogCapture errorLog{engine::LogType::Error};
    std::vector<std::string>& errors = errorLog.messages;
};

TEST_F(CostTest, ParsesTheTypeWordAndAmount) {
    struct Case {
        const char* text;
        CostType type;
        int amount;
        bool logsFailure;
    };
    const Case cases[] = {
        {"gold_250", CostType::Gold, 250, false},
        {"Gold_250", CostType::Gold, 250, false},
        {"GOLD_7", CostType::Gold, 7, false},
        {"currency_40", CostType::Currency, 40, false},
        {"Currency_1000000", CostType::Currency, 1000000, false},
        {"ad_3", CostType::Ad, 3, false},
        {"AD_1", CostType::Ad, 1, false},
        {"gold_0", CostType::Gold, 0, false},
        {"gold_-5", CostType::Gold, -5, false},
        {"gold_ 12 ", CostType::Gold, 12, false},
        {"gold_250_extra", CostType::Gold, 250, false},  // only the first two parts count
        {"gold", CostType::None, 0, false},              // no amount part: the amount is left as it was
        {"", CostType::None, 0, false},
        {"gem_5", CostType::None, 5, true},
        {"iap_5", CostType::None, 5, true},  // no text form for in-app prices
    };
    for (const Case& c : cases) {
        errors.clear();
        Cost cost(c.text);
        EXPECT_EQ(cost.GetCostType(), c.type) << c.text;
        EXPECT_TRUE(cost.IsCostType(c.type)) << c.text;
        EXPECT_EQ(cost.GetItemCost(), c.amount) << c.text;
        EXPECT_EQ(cost.cost, c.text);
        // The list must hold exactly one line. An amount of 5 is not 0, so GetItemCost above does
        // not parse the text and log a second time.
        if (c.logsFailure)
            EXPECT_EQ(errors, std::vector<std::string>{std::string("Cost Parsing Failed ") + c.text});
        else
            EXPECT_TRUE(errors.empty()) << c.text;
    }
}

TEST_F(CostTest, AnAmountThatIsNotAnIntegerReachesTheBuilder) {
    // "gem_x" shows that the amount is converted even when the type word is unknown. Trailing
    // letters as in "gold_12x" are refused, while the table above accepts trailing spaces.
    for (const char* text : {"gold_2.5", "currency_abc", "ad_", "gold_12x", "gem_x", "gold_+"})
        EXPECT_THROW(Cost{text}, std::invalid_argument) << text;
    EXPECT_THROW(Cost{"gold_99999999999"}, std::out_of_range);
}

TEST_F(CostTest, KeepsTheItemIdForAdCounters) {
    Cost withId("ad_3", "grid_7");
    EXPECT_EQ(withId.GetItemId(), "grid_7");
    EXPECT_EQ(withId.GetItemCost(), 3);
    EXPECT_EQ(Cost("ad_3").GetItemId(), "");
}

TEST_F(CostTest, StartsAsCurrencyAndParsesOnFirstReadOfAZeroAmount) {
    Cost cost;
    EXPECT_EQ(cost.GetCostType(), CostType::Currency);
    cost.cost = "gold_30";  // as data loaders fill it
    EXPECT_EQ(cost.GetCostType(), CostType::Currency) << "not parsed until asked";
    // This read does the parsing, so the type is right only after it.
    EXPECT_EQ(cost.GetItemCost(), 30);
    EXPECT_EQ(cost.GetCostType(), CostType::Gold);
}

TEST_F(CostTest, ChangeCostOverridesTheAmountUntilParsedAgain) {
    Cost cost("currency_100");
    cost.ChangeCost(175);
    EXPECT_EQ(cost.GetItemCost(), 175);
    EXPECT_EQ(cost.GetCostType(), CostType::Currency);
    cost.Initialize();
    EXPECT_EQ(cost.GetItemCost(), 100);

    // The amount parsed from "currency_100" comes back, so a price cannot be changed to 0 this
    // way.
    cost.ChangeCost(0);  // zero reads as "not parsed"
    EXPECT_EQ(cost.GetItemCost(), 100);
}

TEST_F(CostTest, InitializeFollowsAChangedText) {
    Cost cost("gold_5");
    cost.cost = "ad_2";
    // Without this call the old amount 5, not being 0, would keep being returned.
    cost.Initialize();
    EXPECT_EQ(cost.GetCostType(), CostType::Ad);
    EXPECT_EQ(cost.GetItemCost(), 2);
}

}  // namespace
