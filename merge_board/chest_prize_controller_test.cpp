/*
 * Checks the prize roll without a board: table, random numbers and context are all handed in, so
 * every outcome is exact. The helpers build those inputs and turn a prize into one line of text
 * for the tests to compare. Together the tests cover the choice of cash or hook, the level limits
 * and the fallback for a missing row.
 */
#include "merge_board/chest_prize_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/log_capture.h"

namespace {

using Prize = ChestPrizeController::Prize;
using Context = ChestPrizeController::Context;

ChestPrizeDataList Table() {
    // chestLevel, cash %, upper %, hookLevel
    return {{{1, 40.f, 20.f, 0}, {2, 35.f, 35.f, 1}, {3, 30.f, 50.f, 2}}};
}

Context Board(int bought, int maxHook, int topHook = 20, std::vector<int> cash = {1, 2, 3, 4, 5}) {
    Context c;
    c.boughtLevel = bought;
    c.maxHookLevel = maxHook;
    c.topHookLevel = topHook;
    c.cashLevels = std::move(cash);
    return c;
}

// Keeps an absent prize, "none", apart from one of level 0, which is present but gives nothing.
// The chest printed is the level of the row used, which may differ from the one asked for.
std::string Describe(const std::optional<Prize>& p) {
    if (!p) return "none";
    return std::string(p->type == GridObjectType::Cash ? "Cash " : "Hook ") + std::to_string(p->level) + " of chest " +
           std::to_string(p->chestLevel);
}

TEST(ChestPrizeControllerTest, RollsCashOrAHookAgainstItsTableRow) {
    struct Case {
        const char* why;
        int chestLevel;
        float r1, r2;
        Context context;
        std::string expected;
    };
    // Row 3 with bought level 6 aims at 6 + 2 = 8. Against a best of 7 the plain roll is held to
    // 6, and the upper roll adds one to reach 7. With 30 bought, 30 + 2 + 1 = 33 comes down to the
    // catalogue's 20.
    const Case cases[] = {
        {"r1 below cashProbability: cash of the chest's level", 2, 34.9f, 0.f, Board(3, 9), "Cash 2 of chest 2"},
        {"r1 at cashProbability is a hook", 2, 35.f, 99.f, Board(3, 9), "Hook 4 of chest 2"},
        {"the upper roll adds one", 2, 50.f, 34.f, Board(3, 9), "Hook 5 of chest 2"},
        {"without the upper roll a hook stays one below the best", 3, 90.f, 60.f, Board(6, 7), "Hook 6 of chest 3"},
        {"with it, it reaches the best and no more", 3, 90.f, 10.f, Board(6, 7), "Hook 7 of chest 3"},
        {"a best of 1 without the upper roll gives level 0", 1, 99.f, 99.f, Board(1, 1), "Hook 0 of chest 1"},
        {"the catalogue's top hook level caps it", 3, 90.f, 10.f, Board(30, 40, 20), "Hook 20 of chest 3"},
        {"a cash level beyond the catalogue takes the nearest", 3, 0.f, 0.f, Board(1, 1, 20, {1, 2}),
         "Cash 2 of chest 3"},
        {"no sound cash level gives nothing", 1, 0.f, 0.f, Board(1, 1, 20, {}), "Cash 0 of chest 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ChestPrizeController prizes;
        prizes.SetTable(Table());
        EXPECT_EQ(Describe(prizes.Roll(c.chestLevel, c.r1, c.r2, c.context)), c.expected);
    }
}

TEST(ChestPrizeControllerTest, ProbabilitiesOfAHundredAndZeroDecideEveryRoll) {
    ChestPrizeController prizes;
    prizes.SetTable({{{1, 100.f, 0.f, 1}, {2, 0.f, 100.f, 1}}});
    // Cash needs r1 strictly below the percentage: 0 < 0 fails, so chest 2 gives a hook even at
    // the lowest roll, of level 2 + 1 + 1 = 4.
    for (float r : {0.f, 50.f, 99.99f}) {
        EXPECT_EQ(Describe(prizes.Roll(1, r, r, Board(2, 9))), "Cash 1 of chest 1") << r;
        EXPECT_EQ(Describe(prizes.Roll(2, r, r, Board(2, 9))), "Hook 4 of chest 2") << r;
    }
}

// A chest level the table lacks is never read past: the nearest row serves, logged once per
// level; an empty table gives nothing.
TEST(ChestPrizeControllerTest, AMissingRowTakesTheNearestRowAndLogsOnce) {
    engine::testing::LogCapture errors(engine::LogType::Error);
    ChestPrizeController prizes;
    prizes.SetTable({{{1, 100.f, 0.f, 0}, {3, 100.f, 0.f, 0}, {6, 100.f, 0.f, 0}}});
    // Level 5 is one away from row 6 and two from row 3. The cash level then follows row 6, and
    // the nearest to 6 among 1 to 5 is 5.
    EXPECT_EQ(Describe(prizes.Roll(5, 0.f, 0.f, Board(1, 9))), "Cash 5 of chest 6");
    EXPECT_EQ(Describe(prizes.Roll(5, 0.f, 0.f, Board(1, 9))), "Cash 5 of chest 6");
    EXPECT_EQ(Describe(prizes.Roll(2, 0.f, 0.f, Board(1, 9))), "Cash 1 of chest 1") << "a tie takes the lower level";
    ASSERT_EQ(errors.messages.size(), 2u) << "one line for level 5, one for level 2";
    EXPECT_NE(errors.messages[0].find("chest level 5; the row of level 6 is used"), std::string::npos)
        << errors.messages[0];

    ChestPrizeController empty;
    EXPECT_FALSE(empty.Roll(1, 0.f, 0.f, Board(1, 9)).has_value());
    EXPECT_FALSE(empty.Roll(1, 0.f, 0.f, Board(1, 9)).has_value());
    // Two rolls on the empty table add one line to the earlier two.
    EXPECT_EQ(errors.messages.size(), 3u);
}

}  // namespace
