/*
 * Checks the caption and whole amount of a gift, the reading of the gift table from JSON, and the
 * parsing and writing of calendar days. The caption and parsing tests run through tables of cases,
 * so a new case is one more row.
 */
#include "meta_features/daily_reward/reward_item_data.h"

#include <gtest/gtest.h>

#include <string>

#include "meta_features/daily_reward/calendar_day.h"

namespace {

TEST(RewardItemDataTest, TheCaptionPutsTheAmountForEveryTokenOrStandsAlone) {
    struct Case {
        float amount;
        const char* description;
        const char* caption;
    };
    // The rows cover an empty description, a repeated token, a description without one, and the
    // incomplete "_FT", which has to stay as plain text.
    const Case cases[] = {
        {250.f, "_FT_ coins", "250 coins"},       {250.f, "", "250"},
        {1.5f, "x_FT_", "x1.5"},                  {500.f, "_FT_/_FT_", "500/500"},
        {2.f, "no token", "no token"},            {1000000.f, "_FT_", "1000000"},
        {0.25f, "_FT", "_FT"},
    };
    for (const Case& c : cases) {
        RewardItemData gift;
        gift.amount = c.amount;
        gift.description = c.description;
        EXPECT_EQ(gift.GetTextWithFormat(), c.caption) << c.description;
    }
}

TEST(RewardItemDataTest, TheTableReadsKindsAsNumbersAndAmountsTruncate) {
    // The fractions tell truncation from other roundings: rounding to nearest would give 251 and
    // -2, and rounding down would also give -2 for the second.
    const auto list = engine::FromJsonText<RewardItemDataList>(
        R"({"dailyRewardList":[{"itemType":3,"itemID":0,"amount":250.9,"description":"_FT_"},
                               {"itemType":1,"itemID":2,"amount":-1.7,"description":""}]})");
    // An ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(list.dailyRewardList.size(), 2u);
    EXPECT_EQ(list.dailyRewardList[0].itemType, ItemType::Money);
    EXPECT_EQ(list.dailyRewardList[0].amountInt(), 250);
    EXPECT_EQ(list.dailyRewardList[1].itemType, ItemType::Hook);
    EXPECT_EQ(list.dailyRewardList[1].itemID, 2);
    EXPECT_EQ(list.dailyRewardList[1].amountInt(), -1);
}

TEST(CalendarDayTest, SavedDaysReadBackAndAnythingElseIsRefused) {
    struct Case {
        const char* text;
        bool parses;
        CalendarDay day;
    };
    // Leading zeros and the time may be left out. February 29 passes in 2024, a leap year, and
    // fails in 2023; hour 25 is refused even though the result holds only the date.
    const Case cases[] = {
        {"12/29/2026 00:00:00", true, {2026, 12, 29}},
        {"3/1/2024", true, {2024, 3, 1}},
        {"02/29/2024 13:45:10", true, {2024, 2, 29}},
        {"02/29/2023 00:00:00", false, {}},
        {"13/01/2024 00:00:00", false, {}},
        {"12/29/2026 25:00:00", false, {}},
        {"12/29/2026 00:00:00 trailing", false, {}},
        {"", false, {}},
        {"yesterday", false, {}},
        {"2026-12-29", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = CalendarDay::Parse(c.text);
        // Stops the test on a mismatch, so the value is read below only when there is one.
        ASSERT_EQ(parsed.has_value(), c.parses);
        if (c.parses) { EXPECT_EQ(*parsed, c.day); }
    }
    // One-digit month and day show the zero padding, and reading the text back shows that Parse
    // accepts what ToText writes.
    const CalendarDay day{2027, 1, 5};
    EXPECT_EQ(day.ToText(), "01/05/2027 00:00:00");
    EXPECT_EQ(CalendarDay::Parse(day.ToText()), day);
}

}  // namespace
