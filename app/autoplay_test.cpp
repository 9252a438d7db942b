#include "app/autoplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_scenes.h"
#include "app/runner.h"
#include "engine/application.h"
#include "engine/json_record.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/state_dump.h"
#include "foundation/currency_manager.h"
#include "foundation/vesk_game_manager.h"
#include "merge_board/grid_manager.h"
#include "merge_board/harpoon_serializable.h"
#include "merge_board/incremental/incremental_manager.h"
#include "presentation/screens/intro_canvas_controller.h"
#include "presentation/tutorials/tutorial_controller.h"

#include "app/autoplay_test_support.h"

namespace {

namespace fs = std::filesystem;
using autoplay_test::Autoplay;
using autoplay_test::PlayFrom;

struct RunOutput {
    int code;
    std::string out, err;
};

// Runs the game as the throwline binary does; what one run registers does not reach the next.
class AutoplayRunTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::LaunchOptions::Reset();
        engine::StateDump::Clear();
        fs::remove_all(data);
    }
    RunOutput RunWithAutoplay(const std::vector<std::string>& options) const;

    const fs::path data = fs::temp_directory_path() / ("throwline-autoplay-run-" + std::to_string(getpid()));
};

// Headless, with the autoplay options registered.
RunOutput AutoplayRunTest::RunWithAutoplay(const std::vector<std::string>& options) const {
    fs::remove_all(data);
    Runner runner(RegisterGameScenes);
    RegisterAutoplay(runner);
    std::vector<std::string> args = {"throwline", "--headless", "--data-dir", data.string()};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    engine::Log::SetStderrEnabled(false);
    const int code = runner.Main(static_cast<int>(argv.size()), argv.data(), out, err);
    engine::Log::SetStderrEnabled(true);
    return {code, out.str(), err.str()};
}

TEST_F(AutoplayRunTest, OptionsAreListedByHelpAndABadLevelCountIsRefusedBeforeTheRun) {
    const RunOutput help = RunWithAutoplay({"--help"});
    EXPECT_EQ(help.code, Runner::kExitOk);
    EXPECT_NE(help.out.find("--autoplay "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--autoplay-levels"), std::string::npos) << help.out;
    for (const char* bad : {"abc", "0", "-3", "2.5", "3x"}) {
        SCOPED_TRACE(bad);
        const RunOutput r = RunWithAutoplay({"--autoplay", "--autoplay-levels", bad, "--dump-state"});
        EXPECT_EQ(r.code, Runner::kExitUsage);
        EXPECT_NE(r.err.find("--autoplay-levels"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(fs::exists(data)) << "nothing runs";
    }
}

// Without --frames the run is not cut at the headless default: it ends once the levels are
// won. The runner's keys lead the dump, the player's follow.
TEST_F(AutoplayRunTest, LevelCountWithoutFramesPlaysUntilThoseLevelsAreWon) {
    const RunOutput r = RunWithAutoplay({"--seed", "7", "--dump-state", "--autoplay", "--autoplay-levels", "2"});
    ASSERT_EQ(r.code, Runner::kExitOk) << r.err;
    const auto dump = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (auto& [k, v] : dump.items()) keys.push_back(k);
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
              (std::vector<std::string>{"frame", "scene", "scriptErrors"}));
    ASSERT_TRUE(dump.contains("autoplay")) << r.out.substr(0, 400);
    const auto& levels = dump["autoplay"]["levels"];
    ASSERT_EQ(levels.size(), 2u) << dump["autoplay"].dump();
    for (const auto& l : levels) EXPECT_EQ(l["result"], "won") << l.dump();
    EXPECT_GT(dump["frame"].get<int64_t>(), Runner::kDefaultHeadlessFrames);
    EXPECT_FALSE(engine::StateDump::Has("autoplay")) << "the player's key goes with its run";
}

// A saved player to start from, as the game stores one.
struct SavedPlayer {
    int level = 1;
    int gold = 0;
    int money = 0;
    std::vector<HarpoonSerializable> board;
};

void Save(const fs::path& data, const SavedPlayer& player) {
    fs::create_directories(data);
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open((data / "prefs.sqlite3").string()));
    store.SetInt(VeskGameManager::LevelSaveString, player.level - 1);
    store.SetInt(CurrencyManager::GOLD_PREF, player.gold);
    store.SetInt(CurrencyManager::MONEY_PREF, player.money);
    store.SetString(GridManager::PLAYERS_PREF, engine::ToJsonText(HarpoonSerializableList{player.board}));
    // A returning player: the first-run screens are behind it.
    store.SetInt(IntroCanvasController::Pref, 1);
    store.SetInt(IncrementalManager::IsFirstPref, 1);
    store.SetInt(TutorialController::HAS_TUTORIAL_SHOWN, 1);
    store.Close();
}

int CountOnBoard(const nlohmann::json& dump, const char* type, int level) {
    int n = 0;
    for (const auto& c : dump["board"])
        if (c["object"].is_object() && c["object"]["type"] == type && c["object"]["level"] == level) ++n;
    return n;
}

bool RowBought(const nlohmann::json& dump, int row) {
    for (const auto& c : dump["board"])
        if (c["row"] == row && c["buyable"] == true) return false;
    return true;
}

// Level 2 on a full open row: a hook away from the chest's column (the middle one) and four
// chests at the top level, which neither merge nor open. The player makes room and wins at
// once: the next row bought with the gold, or, without gold, chests sold for hooks.
TEST(AutoplayTest, AFullBoardOfChestsThatMergeNoFurtherIsClearedAndTheLevelWonAtOnce) {
    struct Case {
        const char* name;
        int gold;
        int money;
        bool rowBought;
        bool chestsSold;
    };
    const Case cases[] = {
        {"gold for the next row", 50, 0, true, false},
        {"no gold, money for hooks", 0, 1000, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = fs::temp_directory_path() / ("throwline-autoplay-full-" + std::to_string(getpid()));
        fs::remove_all(data);
        SavedPlayer player{2, c.gold, c.money, {{5, 0, 0, 0, GridObjectType::Hook}}};
        for (int x = 1; x < 5; ++x) player.board.push_back({3, x, 0, 0, GridObjectType::Chest});
        Save(data, player);
        const nlohmann::json dump = PlayFrom(data, 1, 20000);
        fs::remove_all(data);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["autoplay"]["levels"], nlohmann::json::parse(R"([{"level":2,"attempts":1,"result":"won"}])"));
        EXPECT_EQ(RowBought(dump, 1), c.rowBought);
        EXPECT_EQ(dump["gold"], c.rowBought ? 0 : c.gold);
        EXPECT_EQ(CountOnBoard(dump, "Chest", 3) < 4, c.chestsSold);
    }
}

// Two levels played with the remote sound switch on (the first reward lands in the second):
// the dump lists the hook buttons' clicks and the reward's chime under "sounds", the presses
// and the tips' hits under "haptics", each with its frame, in order.
TEST_F(AutoplayRunTest, TheDumpListsTheSoundsAndHapticsOfALevel) {
    fs::create_directories(data.parent_path());
    const fs::path remote = fs::temp_directory_path() / ("throwline-sound-remote-" + std::to_string(getpid()) + ".json");
    {
        std::ofstream f(remote);
        f << R"({"sound_enable_v)" << engine::Application::version() << R"(": "true"})";
    }
    const RunOutput r = RunWithAutoplay(
        {"--seed", "7", "--dump-state", "--autoplay", "--autoplay-levels", "2", "--remote-config", remote.string()});
    fs::remove(remote);
    ASSERT_EQ(r.code, Runner::kExitOk) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    auto names = [&](const char* key, const char* field) {
        std::vector<std::string> out;
        int64_t last = -1;
        for (const auto& e : dump[key]) {
            out.push_back(e[field]);
            EXPECT_GE(e["frame"].get<int64_t>(), last) << key << " in order";
            last = e["frame"];
        }
        return out;
    };
    const auto sounds = names("sounds", "sound");
    const auto haptics = names("haptics", "haptic");
    auto has = [](const std::vector<std::string>& v, const char* x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    EXPECT_TRUE(has(sounds, "Button")) << dump["sounds"].dump();
    EXPECT_TRUE(has(sounds, "WinSound")) << dump["sounds"].dump();
    EXPECT_TRUE(has(haptics, "HapticLight")) << dump["haptics"].dump();
    EXPECT_TRUE(has(haptics, "HapticMedium")) << dump["haptics"].dump();
}

}  // namespace
