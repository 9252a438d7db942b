// The board's prizes under the runner, on a fresh data folder: a level won by the autoplayer
// leaves its level-end chest on the board; later runs tap it (tap-cell) until it is empty,
// with a restart in between, and the dump of each start shows the prizes on the board, the
// prizes the chest has left, the balances and, at the end, the chest gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"

namespace {

using nlohmann::json;

// The saved board is placed and the screens are up by then.
constexpr int kFirstTapFrame = 240;
using run_test::kTapGapFrames;

using run_test::ChestAt;
using run_test::Placed;

class BoardPrizesRunTest : public run_test::RunTest {
protected:
    BoardPrizesRunTest() : RunTest("throwline_board_prizes") {}

    json Run(const std::vector<std::string>& extra, const std::string& script = "") {
        std::vector<std::string> args{"--headless", "--seed", "7", "--dump-state", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!script.empty()) args.insert(args.end(), {"--script", ScriptFile(script)});
        return RunAutoplay(args, true);
    }
    // taps of the cell's object, kTapGapFrames apart, then the run ends.
    json TapRun(int col, int row, int taps) {
        return Run({"--frames", std::to_string(kFirstTapFrame + taps * kTapGapFrames + 30)},
                   run_test::TapCellScript(col, row, taps, kFirstTapFrame));
    }

    static std::vector<Placed> Objects(const json& dump) { return run_test::BoardObjects(dump); }
    static std::string Board(const json& dump) { return dump["board"].dump(); }
};

TEST_F(BoardPrizesRunTest, ABoardChestTappedUntilEmptyLeavesItsPrizesAndIsGoneAfterARestart) {
    const json won = Run({"--autoplay", "--autoplay-levels", "1"});
    ASSERT_EQ(won["autoplay"]["levels"].size(), 1u) << won["autoplay"].dump();
    const std::vector<Placed> before = Objects(won);
    const Placed* chest = nullptr;
    for (const auto& o : before)
        if (o.type == "Chest") chest = &o;
    ASSERT_NE(chest, nullptr) << "the level-end chest lies on the board: " << Board(won);
    const int col = chest->col, row = chest->row;
    const int prizes = (*ChestAt(won, col, row))["prizesLeft"].get<int>();
    ASSERT_GE(prizes, 2) << Board(won);
    const int money = won["money"].get<int>(), gold = won["gold"].get<int>();

    // One tap, then the app closes: the chest keeps one prize fewer, never refilled.
    const json first = TapRun(col, row, 1);
    ASSERT_EQ(first["scriptErrors"], json::array());
    const json* left = ChestAt(first, col, row);
    ASSERT_NE(left, nullptr) << Board(first);
    EXPECT_EQ((*left)["prizesLeft"], prizes - 1);
    EXPECT_EQ(Objects(first).size(), before.size() + 1) << "one prize in a free cell";

    const json restarted = TapRun(col, row, prizes - 1);
    ASSERT_EQ(restarted["scriptErrors"], json::array());
    EXPECT_EQ(ChestAt(restarted, col, row), nullptr) << "the last prize took the chest's cell: " << Board(restarted);

    // The next start finds the prizes where they were given and the chest gone.
    const json again = Run({"--frames", "240"});
    const std::vector<Placed> after = Objects(again);
    EXPECT_EQ(after.size(), before.size() - 1 + static_cast<size_t>(prizes)) << Board(again);
    for (const auto& o : after) {
        EXPECT_NE(o.type, "Chest") << Board(again);
        if (o.col == col && o.row == row) {
            EXPECT_TRUE(o.type == "Hook" || o.type == "Cash") << Board(again);
        }
    }
    EXPECT_EQ(Board(again), Board(restarted));
    EXPECT_EQ(again["money"], money) << "prizes are board objects; no cash was collected";
    EXPECT_EQ(again["gold"], gold);
}

}  // namespace
