// A new player under the runner, scripted only with taps on what the screens show and a drag
// of the hooks the finger points at: the first-run tutorial runs through, its steps are in
// the dump's screen log, and the same data folder started again shows no tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The throw step's spotlight is up and the buttons take taps by then; the buy step follows
// the first (lost) level; the drag finger 0.1 s after the purchase.
constexpr int kThrowFrame = 300;
constexpr int kBuyFrame = 1000;
constexpr int kDragFrame = 1100;

class TutorialRunTest : public run_test::RunTest {
protected:
    TutorialRunTest() : RunTest("throwline_tutorial") {}

    json Run(int frames, const std::string& script) {
        return RunGame({"--headless", "--seed", "7", "--frames", std::to_string(frames), "--dump-state", "--data-dir",
                        (dir / "data").string(), "--script", ScriptFile(script)});
    }
    static std::vector<std::string> Screens(const json& dump) {
        std::vector<std::string> out;
        for (const auto& e : dump["screenLog"]) out.push_back(e["screen"]);
        return out;
    }
};

TEST_F(TutorialRunTest, ANewPlayerIsLedThroughThrowBuyAndMergeOnce) {
    const std::string taps = "@" + std::to_string(kThrowFrame) + " click CutOutMaskButton\n@" + std::to_string(kBuyFrame) +
                             " click CutOutMaskButton\n";
    // Up to the drag finger: where the two hooks it points at lie.
    json seen = Run(kDragFrame, taps);
    ASSERT_EQ(seen["scriptErrors"], json::array());
    ASSERT_EQ(seen["tutorial"]["steps"], json::parse(R"(["throw","buy","merge"])"));
    const std::vector<run_test::Cell> pair = run_test::HooksOfLevel(seen, 1);
    ASSERT_EQ(pair.size(), 2u) << seen["board"].dump();
    fs::remove_all(dir / "data");

    const std::string drag = "@" + std::to_string(kDragFrame) + " drag-cell " + std::to_string(pair[0].col) + " " +
                             std::to_string(pair[0].row) + " " + std::to_string(pair[1].col) + " " +
                             std::to_string(pair[1].row) + "\n";
    const json played = Run(kDragFrame + 120, taps + drag);
    ASSERT_EQ(played["scriptErrors"], json::array());
    EXPECT_EQ(played["tutorial"]["steps"], json::parse(R"(["throw","buy","merge","done"])"));
    EXPECT_EQ(played["tutorial"]["shownPref"], 1);
    EXPECT_EQ(run_test::HooksOfLevel(played, 2).size(), 1u) << played["board"].dump();
    // Each step's screens, in order: finger and spotlight on the throw, then on the buy, then
    // the drag finger.
    std::vector<std::string> tutorialScreens;
    for (const std::string& s : Screens(played))
        if (s == "TutorialCanvasController" || s == "CutOutMaskController") tutorialScreens.push_back(s);
    EXPECT_EQ(tutorialScreens, (std::vector<std::string>{"TutorialCanvasController", "CutOutMaskController",
                                                         "TutorialCanvasController", "CutOutMaskController",
                                                         "TutorialCanvasController"}));

    // Started again: no tutorial.
    const json again = Run(kBuyFrame, "");
    EXPECT_EQ(again["tutorial"]["due"], false);
    EXPECT_EQ(again["tutorial"]["shownPref"], 1);
    for (const std::string& s : Screens(again)) {
        EXPECT_NE(s, "TutorialCanvasController");
        EXPECT_NE(s, "CutOutMaskController");
    }
}

}  // namespace
