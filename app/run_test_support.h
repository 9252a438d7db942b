#pragma once
// Run tests play the game in-process, as the throwline binary would, each in its own
// temporary folder, and read the state dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_scenes.h"
#include "app/autoplay.h"
#include "app/runner.h"
#include "engine/log.h"
#include "engine/launch_options.h"
#include "engine/prefs_store.h"
#include "engine/state_dump.h"
#include "presentation/tutorials/tutorial_controller.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"

namespace run_test {

// Where long runs keep a player's data: a memory file system when there is one, as the
// level ends' synced commits on a disk make such a run many times slower.
inline std::filesystem::path FastTempRoot() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                        : std::filesystem::temp_directory_path();
}

// A board cell by array column and row.
struct Cell {
    int col, row;
    bool operator==(const Cell&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << "(" << c.col << "," << c.row << ")"; }

// The cells of the dump's board holding a hook of that level.
inline std::vector<Cell> HooksOfLevel(const nlohmann::json& dump, int level) {
    std::vector<Cell> out;
    for (const auto& c : dump["board"])
        if (c["object"].is_object() && c["object"]["type"] == "Hook" && c["object"]["level"] == level)
            out.push_back({c["col"].get<int>(), c["row"].get<int>()});
    return out;
}

// An object on the dump's board and its cell.
struct Placed {
    std::string type;
    int level;
    int col, row;
};

// Every object on the dump's board, in the dump's cell order.
inline std::vector<Placed> BoardObjects(const nlohmann::json& dump) {
    std::vector<Placed> out;
    for (const auto& c : dump["board"])
        if (c["object"].is_object())
            out.push_back({c["object"]["type"].get<std::string>(), c["object"]["level"].get<int>(), c["col"].get<int>(),
                           c["row"].get<int>()});
    return out;
}

// The dump of the chest in that cell (its prizesLeft), else null.
inline const nlohmann::json* ChestAt(const nlohmann::json& dump, int col, int row) {
    for (const auto& c : dump["board"])
        if (c["col"] == col && c["row"] == row && c["object"].is_object() && c["object"]["type"] == "Chest")
            return &c["object"];
    return nullptr;
}

// More than a chest's 0.2 s double-touch guard, in 60 Hz frames.
inline constexpr int kTapGapFrames = 30;

// A script of taps on the object of a cell, the first at frame first, kTapGapFrames apart.
inline std::string TapCellScript(int col, int row, int taps, int first) {
    std::string script;
    for (int i = 0; i < taps; ++i)
        script += "@" + std::to_string(first + i * kTapGapFrames) + " tap-cell " + std::to_string(col) + " " +
                  std::to_string(row) + "\n";
    return script;
}

// A player who has been through the first-run tutorial, for runs that test something else
// with buttons the tutorial would hold back.
inline void TutorialSeen(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open((dataDir / "prefs.sqlite3").string()));
    store.SetInt(TutorialController::HAS_TUTORIAL_SHOWN, 1);
    store.Close();
}

// A player who has dismissed that tutorial card once, so it covers nothing.
inline void TutorialCardSeen(const std::filesystem::path& dataDir, TutorialPopUpType type) {
    std::filesystem::create_directories(dataDir);
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open((dataDir / "prefs.sqlite3").string()));
    store.SetInt(TutorialPopUpManager::GetPrefKey(type), 1);
    store.Close();
}

// A fresh temporary folder per test, removed with the runner's global state afterwards.
class RunTest : public ::testing::Test {
protected:
    explicit RunTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              (prefix_ + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::LaunchOptions::Reset();
        engine::StateDump::Clear();
        std::filesystem::remove_all(dir);
    }

    // The dump of one run with these arguments (without the program name); the run must end
    // with exit code 0.
    static nlohmann::json RunGame(const std::vector<std::string>& options) {
        std::vector<std::string> args{"throwline"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        Runner runner(RegisterGameScenes);
        EXPECT_EQ(runner.Main(static_cast<int>(argv.size()), argv.data(), out, err), Runner::kExitOk) << err.str();
        return nlohmann::json::parse(out.str());
    }

    // The dump of one run with the autoplayer's options too (without the program name); the
    // run must end with exit code 0. An empty object when the dump is not one. quiet keeps
    // the game's log off stderr for a long run.
    static nlohmann::json RunAutoplay(const std::vector<std::string>& options, bool quiet = false) {
        std::vector<std::string> args{"throwline"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        Runner runner(RegisterGameScenes);
        RegisterAutoplay(runner);
        if (quiet) engine::Log::SetStderrEnabled(false);
        const int code = runner.Main(static_cast<int>(argv.size()), argv.data(), out, err);
        if (quiet) engine::Log::SetStderrEnabled(true);
        engine::StateDump::Unregister("autoplay");
        EXPECT_EQ(code, Runner::kExitOk) << err.str();
        auto dump = nlohmann::json::parse(out.str(), nullptr, false);
        EXPECT_TRUE(dump.is_object()) << out.str().substr(0, 300);
        return dump.is_object() ? dump : nlohmann::json::object();
    }

    // The script written to a file of its own in the test's folder; its path.
    std::string ScriptFile(const std::string& text) {
        const std::filesystem::path path = dir / ("script" + std::to_string(scripts_++) + ".txt");
        std::ofstream(path) << text;
        return path.string();
    }

    std::filesystem::path dir;

private:
    std::string prefix_;
    int scripts_ = 0;
};

}  // namespace run_test
