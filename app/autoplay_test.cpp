#include "app/autoplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "app/runner.h"
#include "engine/launch_options.h"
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
    RegisterAutoplay(runner);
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
