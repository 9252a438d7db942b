// The level road under the runner, played only through input as a finger would: the bought
// hook is merged with the first one and stood under level 1's level-end chest, the throw
// wins, the success screen's claim pays the level-1 reward (its fly-in only shows it), a quit
// while it flies in keeps it, and level 2 comes up; there the hook stands in a lane without a
// chest, the throw is lost and level 2 is played again in place. The dump's screen log tells
// the screens in order with the balances of each moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"
#include "engine/resources.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The loader has handed over and the saved board is placed by the first one.
constexpr int kBuyFrame = 240;
constexpr int kMergeFrame = 300;
constexpr int kPlaceFrame = 360;
constexpr int kThrowFrame = 420;
// Level 1's throw has ended, the success screen is up and its plain claim is on.
constexpr int kClaimFrame = 1800;
// The tap hint has been up since 10 s into the game; the player taps it away before
// reaching for the board below it.
constexpr int kHintFrame = 1880;
constexpr int kMoveFrame = 1900;
constexpr int kSecondThrowFrame = 1960;
// Level 2's throw has ended and the level is built again.
constexpr int kEndFrame = 2700;

constexpr int kColumns = 5;

// Column c of the board throws into the lane at x = 4 - 2c.
int ColumnOfLane(float x) { return static_cast<int>(std::lround((4.f - x) / 2.f)); }
float LaneOfColumn(int column) { return 4.f - 2.f * static_cast<float>(column); }

using run_test::Cell;

std::string Line(int frame, const std::string& command) { return "@" + std::to_string(frame) + " " + command + "\n"; }
std::string DragCell(int frame, Cell from, Cell to) {
    return Line(frame, "drag-cell " + std::to_string(from.col) + " " + std::to_string(from.row) + " " +
                           std::to_string(to.col) + " " + std::to_string(to.row));
}

// The level-end reward of `level` from the table the success screen reads: the start amount,
// grown by the increase once every `frequency` levels.
int Reward(const json& table, const char* start, const char* increase, const char* frequency, int level) {
    const int every = table[frequency].get<int>();
    return table[start].get<int>() + (every == 0 ? 0 : table[increase].get<int>() * (level / every));
}

class LevelRoadRunTest : public run_test::RunTest {
protected:
    LevelRoadRunTest() : RunTest("throwline_road") {}

    // The dump of a headless run of the game in a fresh data folder `data`.
    json Run(const std::string& data, int frames, const std::string& script) {
        const fs::path path = dir / (data + ".script");
        std::ofstream(path) << script;
        run_test::TutorialSeen(dir / data);
        return RunGame({"--headless", "--seed", "7", "--frames", std::to_string(frames), "--dump-state", "--data-dir",
                        (dir / data).string(), "--script", path.string()});
    }

    static std::vector<Cell> Hooks(const json& dump, int level) { return run_test::HooksOfLevel(dump, level); }
    static bool Free(const json& dump, Cell cell) {
        for (const auto& c : dump["board"])
            if (c["col"] == cell.col && c["row"] == cell.row) return c["object"].is_null() && !c["locked"].get<bool>();
        return false;
    }
    // The lane x of the current level's level-end chest.
    static std::optional<float> ChestLane(const json& dump) {
        for (const auto& o : dump["lane"]["objects"])
            if (o["kind"] == "LevelEnd") return o["position"][0].get<float>();
        return std::nullopt;
    }
    // A column whose lane holds nothing in the current level and whose first cell is free.
    static std::optional<int> EmptyColumn(const json& dump) {
        for (int c = 0; c < kColumns; ++c) {
            const bool laneEmpty = std::none_of(dump["lane"]["objects"].begin(), dump["lane"]["objects"].end(),
                                                [&](const json& o) { return o["position"][0] == LaneOfColumn(c); });
            if (laneEmpty && Free(dump, {c, 0})) return c;
        }
        return std::nullopt;
    }
    // Indices of the screen log's entries for that screen.
    static std::vector<size_t> Shown(const json& dump, const std::string& screen) {
        std::vector<size_t> out;
        for (size_t i = 0; i < dump["screenLog"].size(); ++i)
            if (dump["screenLog"][i]["screen"] == screen) out.push_back(i);
        return out;
    }
};

TEST_F(LevelRoadRunTest, LevelOneIsWonAndClaimedThenLevelTwoIsLostAndPlayedAgain) {
    // Where the seed puts the bought hook, and where level 1's chest stands.
    const std::string buy = Line(kBuyFrame, "click BuyHarpoonButton");
    const json bought = Run("bought", kMergeFrame, buy);
    ASSERT_EQ(bought["scriptErrors"], json::array());
    const std::vector<Cell> pair = Hooks(bought, 1);
    ASSERT_EQ(pair.size(), 2u) << bought["board"].dump();
    ASSERT_EQ(bought["lane"]["levelId"], 1);
    const std::optional<float> chestLane = ChestLane(bought);
    ASSERT_TRUE(chestLane) << bought["lane"].dump();
    const Cell underChest{ColumnOfLane(*chestLane), 0};

    std::string winning = buy + DragCell(kMergeFrame, pair[0], pair[1]);
    if (pair[1] != underChest) {
        ASSERT_TRUE(Free(bought, underChest) || pair[0] == underChest) << bought["board"].dump();
        winning += DragCell(kPlaceFrame, pair[1], underChest);
    }
    winning += Line(kThrowFrame, "click ThrowButton") + Line(kClaimFrame, "click SuccessClaimButton");

    // Level 2 as it comes up after the claim: a lane without objects for the hook.
    const json claimed = Run("claimed", kHintFrame - 1, winning);
    ASSERT_EQ(claimed["scriptErrors"], json::array());
    ASSERT_EQ(Hooks(claimed, 2), (std::vector<Cell>{underChest})) << claimed["board"].dump();
    ASSERT_EQ(claimed["lane"]["levelId"], 2) << "level 1 was not won by the hook under its chest";
    const std::optional<int> empty = EmptyColumn(claimed);
    ASSERT_TRUE(empty) << claimed["lane"].dump() << claimed["board"].dump();

    const std::string road = winning + Line(kHintFrame, "click IntroTapButton") +
                             DragCell(kMoveFrame, underChest, {*empty, 0}) +
                             Line(kSecondThrowFrame, "click ThrowButton");
    const json played = Run("player", kEndFrame, road);
    ASSERT_EQ(played["scriptErrors"], json::array());

    // Level 1 won: the level moved on to 2; level 2 lost: it is current again, rebuilt as it
    // was before its throw, and the board is back for the next try.
    EXPECT_EQ(played["level"], 2);
    EXPECT_EQ(played["gameState"], "Start");
    EXPECT_EQ(played["lane"]["levelId"], 2);
    EXPECT_EQ(played["lane"]["objective"]["collected"], 0);
    EXPECT_EQ(played["lane"]["objects"], claimed["lane"]["objects"]);
    EXPECT_EQ(Hooks(played, 2), (std::vector<Cell>{{*empty, 0}}));

    // One success screen, after level 1's screens and before level 2's: the top bar comes up
    // for level 2 and again for its retry, and no second success screen comes.
    const json& log = played["screenLog"];
    const std::vector<size_t> success = Shown(played, "SuccessCanvasController");
    ASSERT_EQ(success.size(), 1u) << log.dump();
    const size_t s = success[0];
    const std::vector<size_t> topBars = Shown(played, "TopBarCanvasController");
    ASSERT_FALSE(topBars.empty());
    EXPECT_LT(topBars.front(), s) << "level 1 shows its top bar before it is won";
    const auto afterSuccess = std::count_if(topBars.begin(), topBars.end(), [s](size_t i) { return i > s; });
    EXPECT_EQ(afterSuccess, 2) << log.dump();
    const std::vector<size_t> flyIns = Shown(played, "ResourcesAnimationController");
    EXPECT_TRUE(std::any_of(flyIns.begin(), flyIns.end(), [s](size_t i) { return i > s; }))
        << "the claimed reward flies to the counters: " << log.dump();

    // The claim pays the level-1 reward of the table: the balances before the claim are the
    // success screen's; nothing is bought on level 2 and its throw strikes nothing.
    const auto table = engine::Resources::LoadText("LEVEL_END_MONEY_DATA");
    ASSERT_TRUE(table);
    const json rewards = json::parse(*table);
    const int money = Reward(rewards, "StartMoney", "MoneyIncrease", "LevelFrequency", 1);
    const int gold = Reward(rewards, "StartGold", "GoldIncrease", "GoldFrequency", 1);
    const json& before = log[s];
    // Level 2 comes up at the press with the reward paid in the same frame; the fly-in only
    // shows it arriving.
    const json& levelTwo = log[*std::find_if(topBars.begin(), topBars.end(), [s](size_t i) { return i > s; })];
    EXPECT_EQ(levelTwo["money"], before["money"].get<int>() + money) << log.dump();
    EXPECT_EQ(levelTwo["gold"], before["gold"].get<int>() + gold) << log.dump();
    const json& retry = log[topBars.back()];
    EXPECT_EQ(retry["money"], before["money"].get<int>() + money) << log.dump();
    EXPECT_EQ(retry["gold"], before["gold"].get<int>() + gold) << log.dump();
    EXPECT_EQ(played["money"], retry["money"]);
    EXPECT_EQ(played["gold"], retry["gold"]);
    EXPECT_EQ(played["shownMoney"], played["money"]) << "the fly-in has long landed";
    EXPECT_EQ(played["shownGold"], played["gold"]);

    // The "claimed" run quit while the reward was still flying in: the top bar had not
    // counted it yet, the save had, and the next start has it.
    EXPECT_LT(claimed["shownMoney"], claimed["money"]);
    EXPECT_LT(claimed["shownGold"], claimed["gold"]);
    EXPECT_EQ(claimed["money"], before["money"].get<int>() + money);
    EXPECT_EQ(claimed["gold"], before["gold"].get<int>() + gold);
    const json restarted = Run("claimed", kBuyFrame, "");
    EXPECT_EQ(restarted["level"], 2);
    EXPECT_EQ(restarted["money"], claimed["money"]);
    EXPECT_EQ(restarted["gold"], claimed["gold"]);
    EXPECT_EQ(restarted["shownMoney"], restarted["money"]);
}

}  // namespace
