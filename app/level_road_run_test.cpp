#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_scenes.h"
#include "app/runner.h"
#include "engine/launch_options.h"
#include "engine/state_dump.h"
#include "merge_board/board_script_commands.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelRoadRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = fs::temp_directory_path() / ("throwline_road_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine::LaunchOptions::Reset();
        engine::StateDump::Clear();
        fs::remove_all(dir);
    }

    json Run(const std::string& data, int frames, const std::string& script) {
        std::vector<std::string> args{"throwline", "--headless", "--seed", "7", "--frames", std::to_string(frames),
                                      "--dump-state", "--data-dir", (dir / data).string()};
        const fs::path path = dir / ("script" + std::to_string(scripts++) + ".txt");
        std::ofstream(path) << script;
        args.insert(args.end(), {"--script", path.string()});
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        Runner runner([](engine::World& world) {
            RegisterGameScenes(world);
            RegisterBoardScriptCommands();
        });
        EXPECT_EQ(runner.Main(static_cast<int>(argv.size()), argv.data(), out, err), Runner::kExitOk) << err.str();
        return json::parse(out.str());
    }

    fs::path dir;
    int scripts = 0;
};

TEST_F(LevelRoadRunTest, Probe) {
    const char* s = std::getenv("ROAD_SCRIPT");
    const char* f = std::getenv("ROAD_FRAMES");
    if (!s) GTEST_SKIP();
    std::ifstream in(s);
    std::stringstream ss;
    ss << in.rdbuf();
    json d = Run("probe", f ? std::atoi(f) : 600, ss.str());
    std::ofstream("/tmp/flowrun_exp/probe.json") << d.dump();
}

}  // namespace
