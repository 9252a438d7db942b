// The developer console under the runner: a script enables it with a remote config, jumps,
// pays and completes a level through `console` lines; without the switch every line fails.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"
#include "engine/testing/log_capture.h"

namespace {

// Runs the game headless on timed scripts with a remote config that turns the console on or off,
// and judges each run by its state dump, its script errors and its log. One helper plays a fixed
// scenario with the switch as given; the other turns a list of console lines into a script, for
// the table of single actions. Both write the script and the remote file and prepare the data
// folder before they start the game, which takes their paths as arguments.
class ConsoleRunTest : public run_test::RunTest {
protected:
    ConsoleRunTest() : RunTest("throwline_console") {}

    // A fresh game with the console on, these lines from frame 200 (after the loader), one a
    // frame apart, then 240 more frames (a reloaded scene is up again by then).
    nlohmann::json Lines(const std::vector<std::string>& lines) {
        const std::string script = (dir / "lines.txt").string(), remote = (dir / "on.json").string();
        std::ofstream out(script);
        // Two lines run at frames 200 and 201, which leaves the counter at 202 and puts the quit
        // at frame 442.
        int frame = 200;
        for (const auto& line : lines) out << "@" << frame++ << " " << line << "\n";
        out << "@" << frame + 240 << " quit\n";
        // The text may still sit in the stream's buffer, so the file is closed before the game
        // reads it. The one-line writes to temporary streams close at the end of their statement.
        out.close();
        std::ofstream(remote) << R"({"dev_console_enabled_v0.1.0": true})";
        // The counter gives each call its own folder (data0, data1 and so on), so no case starts
        // from the progress another one saved.
        const auto data = dir / ("data" + std::to_string(runs++));
        run_test::TutorialSeen(data);
        return RunGame({"--headless", "--dump-state", "--data-dir", data.string(), "--script", script, "--remote-config", remote});
    }
    int runs = 0;

    nlohmann::json Play(bool enabled) {
        const std::string script = (dir / "console.txt").string(), remote = (dir / "remote.json").string();
        std::ofstream(script) << "@200 console-set Level 9\n"
                                 "@201 console \"1.Level/Jump To Level\"\n"
                                 "@230 console \"2.Currency/Add Currency 100K\"\n"
                                 "@231 console \"2.Currency/Add Gold 10K\"\n"
                                 "@260 console \"1.Level/Complete Level\"\n"
                                 "@520 click SuccessClaimButton\n"
                                 "@600 quit\n";
        // The key is written in both cases, so the disabled run tests an explicit false rather
        // than a missing value.
        std::ofstream(remote) << nlohmann::json{{"dev_console_enabled_v0.1.0", enabled}}.dump();
        run_test::TutorialSeen(dir / "data");
        return RunGame({"--headless", "--dump-state", "--data-dir", (dir / "data").string(), "--script", script,
                        "--remote-config", remote});
    }
};

TEST_F(ConsoleRunTest, AScriptJumpsPaysAndCompletesALevelThroughTheConsole) {
    const auto dump = Play(true);
    EXPECT_EQ(dump["scriptErrors"], nlohmann::json::array());
    EXPECT_EQ(dump["level"], 11) << "level 10 (the variable 9 as the zero-based index) was won and claimed";
    // Lower bounds, because the starting money and whatever the won level pays can come on top of
    // the amounts added here.
    EXPECT_GE(dump["money"].get<int>(), 100000);
    EXPECT_GE(dump["gold"].get<int>(), 10000);
    // The run goes on for 80 frames after the claim, so the log of screens is searched instead of
    // those still shown at the end.
    bool sawSuccess = false;
    for (const auto& entry : dump["screenLog"]) sawSuccess = sawSuccess || entry["screen"] == "SuccessCanvasController";
    EXPECT_TRUE(sawSuccess);
}

TEST_F(ConsoleRunTest, WithoutTheSwitchEveryConsoleLineFailsAndNothingChanges) {
    const auto dump = Play(false);
    // The five console lines, and the claim of a level never completed.
    ASSERT_EQ(dump["scriptErrors"].size(), 6u) << dump["scriptErrors"].dump();
    EXPECT_NE(dump["scriptErrors"][1]["message"].get<std::string>().find("not enabled"), std::string::npos);
    EXPECT_EQ(dump["level"], 1);
    // A new player already has some money, so the limit is the amount the script tried to add, not
    // zero.
    EXPECT_LT(dump["money"].get<int>(), 100000);
}

// Runs share the process in these tests: the remote switch of one run must not carry into
// the next, which has no remote file.
TEST_F(ConsoleRunTest, ALaterRunKeepsNoRemoteValueOfAnEarlierOne) {
    // The first run must really have had the console on; otherwise the refusal below would say
    // nothing about a value carried over.
    ASSERT_EQ(Play(true)["scriptErrors"], nlohmann::json::array());
    const std::string script = (dir / "later.txt").string();
    std::ofstream(script) << "@200 console \"2.Currency/Add Gold 10K\"\n@260 quit\n";
    const auto data = dir / "later";
    run_test::TutorialSeen(data);
    // No remote config is passed, so a console that is on in this run could not owe it to a file
    // of its own.
    const auto dump = RunGame({"--headless", "--dump-state", "--data-dir", data.string(), "--script", script});
    ASSERT_EQ(dump["scriptErrors"].size(), 1u) << dump["scriptErrors"].dump();
    EXPECT_NE(dump["scriptErrors"][0]["message"].get<std::string>().find("not enabled"), std::string::npos);
    EXPECT_LT(dump["gold"].get<int>(), 10000);
}

// Matches any part of a message, so callers need not know the text around the words they look for.
bool Logged(const engine::testing::LogCapture& log, const std::string& part) {
    for (const auto& m : log.messages)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

// Adds 1 for each matching cell. The object test comes first because a cell without an object has
// no type to look up, and indexing it by name would throw.
int Objects(const nlohmann::json& dump, const std::string& type) {
    int n = 0;
    for (const auto& c : dump["board"]) n += c["object"].is_object() && c["object"]["type"] == type;
    return n;
}

// The menu's actions, each on a fresh game, against what the game then shows.
TEST_F(ConsoleRunTest, EachActionActsOnTheGame) {
    // The lines run in order from frame 200, and the check gets the dump and the log of that one
    // run.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::function<void(const nlohmann::json&, const engine::testing::LogCapture&)> check;
    };
    // The level cases can be traced by hand. Two skips take a fresh game from level 1 to 3.
    // Variable 4 is zero-based and jumps to level 5, stepping back gives 4, and the restart stays
    // there.
    const Case cases[] = {
        {"skip twice", {R"(console "1.Level/Skip Level")", R"(console "1.Level/Skip Level")"},
         [](const nlohmann::json& d, const engine::testing::LogCapture&) { EXPECT_EQ(d["level"], 3); }},
        {"jump then back",
         {"console-set Level 4", R"(console "1.Level/Jump To Level")", R"(console "1.Level/Previous Level")",
          R"(console "1.Level/Restart Level")"},
         [](const nlohmann::json& d, const engine::testing::LogCapture&) { EXPECT_EQ(d["level"], 4); }},
        {"currencies with their sources",
         {R"(console "2.Currency/Add Currency 10K")", R"(console "2.Currency/Add Currency 1M")",
          R"(console "2.Currency/Add Gold 10K")"},
         [](const nlohmann::json& d, const engine::testing::LogCapture& log) {
             // 10,000 and 1,000,000 were added on top of the starting money, hence at least
             // 1,010,000. Gold starts at zero, so its check can be exact.
             EXPECT_GE(d["money"].get<int>(), 1010000);
             EXPECT_EQ(d["gold"], 10000);
             EXPECT_TRUE(Logged(log, "Source: Console_10k"));
             EXPECT_TRUE(Logged(log, "Source: Console_1M"));
         }},
        {"spawns",
         {"console-set Level 3", R"(console "7.Game/Spawn Hook")", R"(console "7.Game/Spawn Chest")",
          R"(console "7.Game/Spawn Cash")"},
         [](const nlohmann::json& d, const engine::testing::LogCapture&) {
             // The hook a new board starts with is level 1, so asking for level 3 counts just the
             // spawned one.
             EXPECT_EQ(run_test::HooksOfLevel(d, 3).size(), 1u);
             EXPECT_EQ(Objects(d, "Chest"), 1);
             EXPECT_EQ(Objects(d, "Cash"), 1);
         }},
        {"quality", {R"(console "8.Performance/Set Quality Low")", R"(console "8.Performance/Print Quality Type")"},
         [](const nlohmann::json&, const engine::testing::LogCapture& log) { EXPECT_TRUE(Logged(log, "Quality type: Low")); }},
        {"ads off then on", {R"(console "6.Monetization/Remove Ads")"},
         [](const nlohmann::json& d, const engine::testing::LogCapture&) { EXPECT_EQ(d["adManager"]["noAds"], true); }},
        {"ads back on", {R"(console "6.Monetization/Remove Ads")", R"(console "6.Monetization/Enable Ads")"},
         [](const nlohmann::json& d, const engine::testing::LogCapture&) { EXPECT_EQ(d["adManager"]["noAds"], false); }},
        {"screens hidden", {R"(console "4.Creative/HideUis")"},
         [](const nlohmann::json& d, const engine::testing::LogCapture&) { EXPECT_EQ(d["screensShown"], nlohmann::json::array()); }},
        {"prefs cleared",
         {R"(console "2.Currency/Add Currency 1B")", R"(console "1.Level/Skip Level")",
          R"(console "3.Progression/Clear Player Prefs")"},
         [](const nlohmann::json& d, const engine::testing::LogCapture&) {
             // The billion was granted before the clear, so any balance under a million shows it
             // is gone. Zero would be wrong to expect, as a new player starts with money.
             EXPECT_LT(d["money"].get<int>(), 1000000);
             EXPECT_EQ(d["level"], 1);
         }},
    };
    for (const auto& c : cases) {
        // Names the case in each failure, since the checks inside the table do not say which one
        // they belong to.
        SCOPED_TRACE(c.what);
        // Made before the run so that it hears all of it, and made anew for each case so that an
        // earlier message cannot satisfy a later check.
        engine::testing::LogCapture log(engine::LogType::Info);
        const auto dump = Lines(c.lines);
        // Needed besides the case's own check, which may also hold when nothing happened: ads
        // could be on at the end because both lines failed.
        EXPECT_EQ(dump["scriptErrors"], nlohmann::json::array());
        c.check(dump, log);
    }
}

}  // namespace
