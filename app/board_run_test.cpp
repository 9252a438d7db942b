// The merge board under the runner, played as a finger would: hooks are bought with the buy
// button, two level-1 hooks are merged by dragging one onto the other, and a restart on the
// same data folder finds the merged hook where it was left and the money spent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"

namespace {

using nlohmann::json;

// The loader has handed over to the game and the saved board is placed by then.
constexpr int kBuyFrame = 240;
constexpr int kDragFrame = 300;

using run_test::Cell;

class BoardRunTest : public run_test::RunTest {
protected:
    BoardRunTest() : RunTest("throwline_board") {}

    // The dump of a headless run on data folder `data`, with the script when one is given.
    json Run(const std::string& data, int frames, const std::string& script = "") {
        run_test::TutorialSeen(dir / data);
        std::vector<std::string> args{"--headless", "--seed", "7", "--frames", std::to_string(frames),
                                      "--dump-state", "--data-dir", (dir / data).string()};
        if (!script.empty()) args.insert(args.end(), {"--script", ScriptFile(script)});
        return RunGame(args);
    }

    static std::vector<Cell> Hooks(const json& dump, int level) { return run_test::HooksOfLevel(dump, level); }
};

TEST_F(BoardRunTest, BoughtHooksMergedByDragAreThereAfterARestart) {
    const std::string buy = "@" + std::to_string(kBuyFrame) + " click BuyHarpoonButton\n";

    // Where the seed puts the first hook and the bought one (a run of its own, thrown away).
    json seen = Run("probe", kDragFrame);
    ASSERT_EQ(seen["scriptErrors"], json::array());
    const int price = seen["hookPrice"].get<int>();
    EXPECT_EQ(seen["money"], price) << "a new player has the first hook's price";
    seen = Run("probe2", kDragFrame, buy);
    ASSERT_EQ(seen["scriptErrors"], json::array());
    const std::vector<Cell> pair = Hooks(seen, 1);
    ASSERT_EQ(pair.size(), 2u) << seen["board"].dump();
    EXPECT_EQ(seen["money"], 0);

    const std::string drag = "@" + std::to_string(kDragFrame) + " drag-cell " + std::to_string(pair[0].col) + " " +
                             std::to_string(pair[0].row) + " " + std::to_string(pair[1].col) + " " +
                             std::to_string(pair[1].row) + "\n";
    json played = Run("player", kDragFrame + 60, buy + drag);
    ASSERT_EQ(played["scriptErrors"], json::array());
    EXPECT_EQ(Hooks(played, 1), std::vector<Cell>{});
    EXPECT_EQ(Hooks(played, 2), std::vector<Cell>{pair[1]});

    // The app starts again on the same data folder.
    json again = Run("player", 240);
    EXPECT_EQ(Hooks(again, 1), std::vector<Cell>{});
    EXPECT_EQ(Hooks(again, 2), std::vector<Cell>{pair[1]});
    EXPECT_EQ(again["money"], 0) << "the start money went on the bought hook and is not given again";
    EXPECT_EQ(again["hookLevel"], 1);
    EXPECT_EQ(again["hookPrice"], price);
}

}  // namespace
