#pragma once
// Headless runs of the game with the autoplayer, for the runner's tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/run_test_support.h"
#include "app/runner.h"
#include "engine/log.h"
#include "engine/state_dump.h"
#include "game/game_scenes.h"

namespace autoplay_test {

// A headless run of the game with the autoplayer on data folder `data`, as it is; the dump.
inline nlohmann::json PlayFrom(const std::filesystem::path& data, int levels, int64_t frames) {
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
    EXPECT_EQ(code, Runner::kExitOk) << err.str();
    auto dump = nlohmann::json::parse(out.str(), nullptr, false);
    if (dump.is_discarded() || !dump.contains("autoplay")) {
        ADD_FAILURE() << "no autoplay dump in: " << out.str().substr(0, 400);
        return {};
    }
    return dump;
}

// The same from a new player; the "autoplay" part of its dump.
inline nlohmann::json Autoplay(int levels, int64_t frames, const std::string& dataName) {
    namespace fs = std::filesystem;
    // One folder per process: two runs of the same test at once must not share it.
    const fs::path data = run_test::FastTempRoot() / (dataName + "_" + std::to_string(getpid()));
    fs::remove_all(data);
    const nlohmann::json dump = PlayFrom(data, levels, frames);
    fs::remove_all(data);
    return dump.is_object() ? dump["autoplay"] : nlohmann::json();
}

}  // namespace autoplay_test
