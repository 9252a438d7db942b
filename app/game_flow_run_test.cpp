// The game's own scenes under the runner: the loader moves on to the game after the
// minimum loader time, and a fresh player starts on level 1 in the Start state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_scenes.h"
#include "app/run_test_support.h"
#include "app/runner.h"
#include "engine/launch_options.h"

namespace {

namespace fs = std::filesystem;

class GameFlowRunTest : public run_test::RunTest {
protected:
    GameFlowRunTest() : RunTest("throwline_flow") {}

    // The dump of a headless run of the game in a fresh data folder.
    nlohmann::json Run(int frames, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--frames", std::to_string(frames), "--dump-state",
                                      "--data-dir", (dir / ("data" + std::to_string(runs++))).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }

    int runs = 0;
};

TEST_F(GameFlowRunTest, FreshPlayerStartsOnLevelOneWithTheStartingBalances) {
    auto dump = Run(600);
    EXPECT_EQ(dump["frame"], 600);
    EXPECT_EQ(dump["scene"], 1);
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["gameState"], "Start");
    // A new player starts with exactly the price of the first hook.
    EXPECT_EQ(dump["hookLevel"], 1);
    EXPECT_GT(dump["hookPrice"].get<int>(), 0);
    EXPECT_EQ(dump["money"], dump["hookPrice"]);
    EXPECT_EQ(dump["gold"], 0);
    EXPECT_EQ(dump["inLevelMoney"], 0);
    auto shown = dump["screensShown"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "TopBarCanvasController"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "SuccessCanvasController"), shown.end());
}

TEST_F(GameFlowRunTest, LoaderWaitsTheMinimumLoaderTime) {
    struct Case {
        const char* remote;  // null: the default 2.5 s
        int frames;
        int scene;
    };
    const Case cases[] = {{nullptr, 149, 0}, {nullptr, 150, 1}, {"1", 59, 0}, {"1", 60, 1}};
    for (const auto& c : cases) {
        std::vector<std::string> extra;
        if (c.remote) {
            const auto path = (dir / "remote.json").string();
            std::ofstream(path) << nlohmann::json{{"min_loader_time", c.remote}}.dump();
            extra = {"--remote-config", path};
        }
        auto dump = Run(c.frames, extra);
        EXPECT_EQ(dump["scene"], c.scene) << c.frames << " frames, remote " << (c.remote ? c.remote : "default");
        EXPECT_EQ(dump.contains("gameState"), c.scene == 1);
    }
}

}  // namespace
