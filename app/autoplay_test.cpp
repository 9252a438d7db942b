#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "app/runner.h"
#include "engine/log.h"
#include "engine/state_dump.h"

namespace {

namespace fs = std::filesystem;

// A headless run of the game with the autoplayer; the "autoplay" part of its dump.
nlohmann::json Autoplay(int levels, int64_t frames, const std::string& dataName) {
    const fs::path data = fs::temp_directory_path() / dataName;
    fs::remove_all(data);
    Runner runner(RegisterGameScenes);
    std::vector<std::string> args = {"throwline", "--headless",         "--frames", std::to_string(frames),
                                     "--seed",    "7",                  "--dump-state", "--data-dir",
                                     data.string(), "--autoplay", "--autoplay-levels", std::to_string(levels)};
    EXPECT_TRUE(RegisterAutoplay(runner, args));
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    engine::Log::SetStderrEnabled(false);
    const int code = runner.Main(static_cast<int>(argv.size()), argv.data(), out, err);
    engine::Log::SetStderrEnabled(true);
    engine::StateDump::Unregister("autoplay");
    fs::remove_all(data);
    EXPECT_EQ(code, Runner::kExitOk) << err.str();
    auto dump = nlohmann::json::parse(out.str(), nullptr, false);
    if (dump.is_discarded() || !dump.contains("autoplay")) {
        ADD_FAILURE() << "no autoplay dump in: " << out.str().substr(0, 400);
        return {};
    }
    return dump["autoplay"];
}

TEST(AutoplayTest, TakesItsOptionsOutOfTheCommandLine) {
    Runner runner(RegisterGameScenes);
    std::vector<std::string> plain = {"throwline", "--headless"};
    EXPECT_FALSE(RegisterAutoplay(runner, plain));
    EXPECT_EQ(plain.size(), 2u);
    std::vector<std::string> args = {"throwline", "--autoplay-levels", "3", "--headless", "--autoplay"};
    EXPECT_TRUE(RegisterAutoplay(runner, args));
    EXPECT_EQ(args, (std::vector<std::string>{"throwline", "--headless"}));
    engine::StateDump::Unregister("autoplay");
}

// The built-in settings: the first ten levels at the first attempt, every level up to 50
// within five.
TEST(AutoplayTest, CarefulPlayerWinsTheFirstLevelsAtOnceAndTheFirstFiftyWithinFiveAttempts) {
    const nlohmann::json played = Autoplay(50, 60 * 60 * 120, "throwline-autoplay-test");
    const auto& levels = played["levels"];
    ASSERT_GE(levels.size(), 50u) << played.dump();
    for (const auto& l : levels) {
        const int level = l["level"].get<int>();
        if (level > 50) break;
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(l["result"], "won");
        if (level <= 10) {
            EXPECT_EQ(l["attempts"], 1);
        }
        EXPECT_LE(l["attempts"].get<int>(), 5);
    }
}

}  // namespace
