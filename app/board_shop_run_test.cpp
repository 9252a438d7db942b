// The shop row under the runner, on a fresh data folder: a level won by the autoplayer
// leaves money and a board; the next start (the shop enabled from the first hook level,
// every tier but the free one sold for money) opens the shop, the one after buys an offer,
// and the start after that finds the shop cells as stored, the bought one paid and
// waiting, and the balances less its price. One script also taps the level-end chest empty
// before the buy, and the next start shows both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The saved board is placed, and with it the shop started, by then.
constexpr int kBuyFrame = 240;
constexpr int kPrice = 10;

class BoardShopRunTest : public run_test::RunTest {
protected:
    BoardShopRunTest() : RunTest("throwline_board_shop") {}

    json Run(const std::vector<std::string>& extra, const std::string& script = "") {
        std::vector<std::string> args{"--headless", "--seed", "7", "--dump-state", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!script.empty()) args.insert(args.end(), {"--script", ScriptFile(script)});
        return RunAutoplay(args);
    }
    // The shop from the first hook level on, all five cells open, every tier a hook for kPrice
    // but the free cell's (Tier5); more remote values from extra.
    std::string ShopRemote(json extra = json::object()) const {
        json tiers = {{"tierProbabilityList", json::array({{{"level", 2}, {"gridObjectType", 0}, {"probability", 1.0}}})},
                      {"gridUnlockLevels", {1, 1, 1, 1, 1}},
                      {"tierDataList", json::array()}};
        for (int tier = 1; tier <= 5; ++tier)
            tiers["tierDataList"].push_back({{"tier", tier},
                                             {"costType", tier == 5 ? 6 : 1},
                                             {"costAmount", tier == 5 ? 0 : kPrice},
                                             {"tierRandomList", json::array({{{"level", 1}, {"gridObjectType", 0}, {"probability", 100}}})}});
        const fs::path path = dir / "remote.json";
        extra["shop_enabled_level_v0.1.0"] = 1;
        extra["tier_data_v0.1.0"] = tiers.dump();
        std::ofstream(path) << extra.dump();
        return path.string();
    }
};

TEST_F(BoardShopRunTest, AShopOfferBoughtIsStoredPaidAndTheNextStartShowsTheCellsAndTheBalances) {
    const json won = Run({"--autoplay", "--autoplay-levels", "1"});
    ASSERT_EQ(won["autoplay"]["levels"].size(), 1u) << won["autoplay"].dump();
    const int money = won["money"].get<int>(), gold = won["gold"].get<int>();
    ASSERT_GE(money, kPrice);
    EXPECT_EQ(won["shop"]["active"], false) << "the shop waits for the best hook to reach its level";

    const std::string remote = ShopRemote();
    const json seen = Run({"--frames", "240", "--remote-config", remote});
    ASSERT_EQ(seen["shop"]["active"], true) << "the saved board's placement starts it: " << seen["shop"].dump();
    int buy = -1;
    for (const auto& cell : seen["shop"]["cells"])
        if (buy < 0 && cell["CostType"] == 1) buy = cell["Index"].get<int>();
    ASSERT_GE(buy, 0) << seen["shop"].dump();

    const json bought = Run({"--frames", std::to_string(kBuyFrame + 60), "--remote-config", remote},
                            "@" + std::to_string(kBuyFrame) + " buy-shop " + std::to_string(buy) + "\n");
    ASSERT_EQ(bought["scriptErrors"], json::array());
    EXPECT_EQ(bought["money"], money - kPrice);

    const json again = Run({"--frames", "240", "--remote-config", remote});
    const json& cells = again["shop"]["cells"];
    ASSERT_EQ(cells.size(), 5u) << again["shop"].dump();
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        const json& cell = cells[i];
        const bool free = cell["CostType"] == 6;
        EXPECT_EQ(cell["Index"], i);
        EXPECT_EQ(cell["State"], int(i) == buy ? "paid" : "offered");
        EXPECT_EQ(cell["IsUsable"], int(i) == buy);
        EXPECT_EQ(cell["IsUsed"], false);
        EXPECT_EQ(cell["CostAmount"], free ? 0 : kPrice);
        ASSERT_TRUE(cell["holds"].is_object()) << "each cell's offer is spawned anew from the store";
        EXPECT_EQ(cell["holds"]["type"], "Hook");
        EXPECT_EQ(cell["holds"]["level"], cell["ObjectDefinition"]["ObjectLevel"]);
        // The offers were stored: none was drawn again.
        EXPECT_EQ(cell["ObjectDefinition"], seen["shop"]["cells"][i]["ObjectDefinition"]);
        EXPECT_EQ(cell["Tier"], seen["shop"]["cells"][i]["Tier"]);
    }
    EXPECT_EQ(again["money"], money - kPrice);
    EXPECT_EQ(again["gold"], gold);
    EXPECT_EQ(again["board"], bought["board"]) << "the shop's objects are not board objects";
    EXPECT_LT(again["shop"]["refreshSecondsLeft"].get<int>(), bought["shop"]["refreshSecondsLeft"].get<int>())
        << "the refresh timer goes on from where the last run left it";
}

// Every chest prize a hook of the upper roll. The default table's hook without it is one
// level below the best hook the player has had: nothing for a player whose best is level 1,
// and such a tap keeps its prize. Which taps those are hangs on the random stream, which the
// shop's draws move, so with it a tap per prize empties the chest.
json HookPrizes() {
    json rows = json::array();
    for (int level = 1; level <= 3; ++level)
        rows.push_back({{"chestLevel", level}, {"cashProbability", 0}, {"upperLevelProbability", 100}, {"hookLevel", 0}});
    return {{"chest_reward_probability_v0.1.0", json{{"chestPrizeDataList", rows}}.dump()}};
}

int HookCount(const std::vector<run_test::Placed>& objects) {
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o.type == "Hook"; }));
}

// One script on a fresh player's board: the level-end chest tapped until it is empty, then a
// shop offer bought; the next start shows every prize on the board, the chest gone, the bought
// cell paid and the balances less its price (prizes are board objects, no cash is collected).
TEST_F(BoardShopRunTest, OneScriptEmptiesABoardChestAndBuysAnOfferAndTheNextStartShowsBoth) {
    const json won = Run({"--autoplay", "--autoplay-levels", "1"});
    ASSERT_EQ(won["autoplay"]["levels"].size(), 1u) << won["autoplay"].dump();
    const int money = won["money"].get<int>(), gold = won["gold"].get<int>();
    ASSERT_GE(money, kPrice);
    const std::vector<run_test::Placed> before = run_test::BoardObjects(won);
    const auto chest = std::find_if(before.begin(), before.end(), [](const auto& o) { return o.type == "Chest"; });
    ASSERT_NE(chest, before.end()) << "the level-end chest lies on the board: " << won["board"].dump();
    const int col = chest->col, row = chest->row;
    const int prizes = (*run_test::ChestAt(won, col, row))["prizesLeft"].get<int>();
    ASSERT_GE(prizes, 2) << "one prize into a free cell, the last into the chest's own";

    // A player who has dismissed the shop's card once, so no card covers the board.
    run_test::TutorialCardSeen(dir / "data", TutorialPopUpType::Shop);
    const std::string remote = ShopRemote(HookPrizes());
    const json seen = Run({"--frames", "240", "--remote-config", remote});
    ASSERT_EQ(seen["shop"]["active"], true) << seen["shop"].dump();
    int buy = -1;
    for (const auto& cell : seen["shop"]["cells"])
        if (buy < 0 && cell["CostType"] == 1) buy = cell["Index"].get<int>();
    ASSERT_GE(buy, 0) << seen["shop"].dump();

    // The taps, then the buy.
    const int buyFrame = kBuyFrame + prizes * run_test::kTapGapFrames;
    const std::string script = run_test::TapCellScript(col, row, prizes, kBuyFrame) + "@" + std::to_string(buyFrame) +
                               " buy-shop " + std::to_string(buy) + "\n";
    const json played = Run({"--frames", std::to_string(buyFrame + 60), "--remote-config", remote}, script);
    ASSERT_EQ(played["scriptErrors"], json::array());

    const json again = Run({"--frames", "240", "--remote-config", remote});
    const std::vector<run_test::Placed> after = run_test::BoardObjects(again);
    EXPECT_EQ(after.size(), before.size() - 1 + static_cast<size_t>(prizes)) << again["board"].dump();
    EXPECT_EQ(HookCount(after), HookCount(before) + prizes) << again["board"].dump();
    for (const auto& o : after) {
        EXPECT_NE(o.type, "Chest") << again["board"].dump();
        if (o.col == col && o.row == row) {
            EXPECT_EQ(o.type, "Hook") << "the last prize took the chest's cell";
        }
    }
    EXPECT_EQ(again["board"], played["board"]);
    ASSERT_EQ(again["shop"]["cells"].size(), 5u) << again["shop"].dump();
    EXPECT_EQ(again["shop"]["cells"][buy]["State"], "paid");
    EXPECT_EQ(again["shop"]["cells"][buy]["IsUsable"], true) << "bought and waiting to be dragged onto the board";
    EXPECT_EQ(again["money"], money - kPrice);
    EXPECT_EQ(again["gold"], gold);
}

}  // namespace
