/*
 * Runs Runner::Main inside the test process with small scenes, then checks the exit code, the two
 * output streams and what components in the game saw. RunnerTest::Run builds the command line and
 * collects the output, and Dump parses the state dump from it. The scenes report through the
 * global g_seen, which SetUp clears; it adds up over several runs in one test unless the test
 * clears it again. LaunchOptions are reset in TearDown, so a test can still read them after its
 * run.
 */
#include "app/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "engine/canvas.h"
#include "engine/clock.h"
#include "engine/testing/log_capture.h"
#include "engine/input.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/rect_transform.h"
#include "engine/state_dump.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/world.h"

namespace {

namespace fs = std::filesystem;
using engine::Component;
using engine::World;
using nlohmann::ordered_json;

// What the test scenes saw.
struct Seen {
    // Stays 0 when the runner refuses its options, which the tests use as proof that no run began.
    int scene0Loads = 0;
    std::vector<int64_t> updateFrames;
    // First number drawn from the world's generator, to compare with a std::mt19937 of the same
    // seed.
    uint32_t firstDraw = 0;
    int64_t clockAtLoad = 0;  // engine::Clock's UTC, unix seconds
};
// Global because TestScenes is a plain function and Probe is created inside it, so neither holds a
// reference to the test.
Seen g_seen;

// Counts frames from inside the game and writes a preference at quit, as game code would.
struct Probe : Component {
    void Update() override { g_seen.updateFrames.push_back(engine::Time::frameCount()); }
    // Written to the process-wide store; a test later reopens the database file to see that the
    // value reached the disk.
    void OnApplicationQuit() override { engine::PrefsStore::Instance().SetInt("probe.quit", 1); }
};

// Scene 0 moves on to an empty scene 1 on its first frame, like the game's loader; the
// probe survives the load.
void TestScenes(World& world) {
    world.RegisterScene(0, [](World& w) {
        ++g_seen.scene0Loads;
        // Must stay the first draw in the scene, since the seed test compares it with the first
        // output of a fresh generator.
        g_seen.firstDraw = w.random()();
        g_seen.clockAtLoad = engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
        auto* go = w.CreateGameObject("Probe");
        go->AddComponent<Probe>();
        w.DontDestroyOnLoad(go);
        // The change of scene takes effect at the end of frame 1, so a run of 0 frames still dumps
        // scene 0.
        w.LoadScene(1);
    });
    world.RegisterScene(1, [](World&) {});
}

// The primary pointer as game code sees it, frame by frame.
struct PointerFrame {
    int64_t frame;
    // A press has down and held set together; on the release frame only up is set.
    bool down, held, up;
    glm::vec2 position;
    // Compares the positions as exact floats, with no tolerance.
    bool operator==(const PointerFrame&) const = default;
};
// Lets GoogleTest print readable values when a comparison of pointer frames fails.
std::ostream& operator<<(std::ostream& os, const PointerFrame& f) {
    return os << "{frame " << f.frame << (f.down ? " down" : "") << (f.held ? " held" : "")
              << (f.up ? " up" : "") << " at " << f.position.x << "," << f.position.y << "}";
}

struct PointerProbe : Component {
    // Points into the ButtonScene that built this probe and must be set before the first Update
    // that sees a press.
    std::vector<PointerFrame>* frames = nullptr;
    void Update() override {
        using engine::Input;
        // Idle frames leave no entry. The test for the release is needed because the button no
        // longer counts as held on that frame.
        if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0))
            frames->push_back({engine::Time::frameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                               Input::GetMouseButtonUp(0), Input::mousePosition()});
    }
};

// A full-screen canvas with one button off the centre.
struct ButtonScene {
    // The listeners and the setup function capture this object by pointer, so it must stay in
    // place and outlive the run. The tests keep it as a local variable declared before the call to
    // Run.
    std::vector<int64_t> pressed, clicked;
    std::vector<PointerFrame> pointer;

    void Build(World& w) {
        auto* canvas = w.CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        auto* go = w.CreateGameObject("PlayButton", &canvas->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        // The offset counts from the canvas centre at 540,960, which puts the button's centre at
        // 740,1260. With the size below it covers x 620 to 860 and y 1200 to 1320, clear of the
        // points used by the tap and drag test.
        rect->SetAnchoredPosition({200.f, 300.f});
        rect->SetSizeDelta({240.f, 120.f});
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        button->onPointerDown.AddListener([this] { pressed.push_back(engine::Time::frameCount()); });
        // Fires on the release, so a scripted click is recorded here one frame later than in
        // pressed.
        button->onClick.AddListener([this] { clicked.push_back(engine::Time::frameCount()); });
        w.CreateGameObject("Probe")->AddComponent<PointerProbe>()->frames = &pointer;
    }
    Runner::SceneSetup Setup() {
        return [this](World& world) { world.RegisterScene(0, [this](World& w) { Build(w); }); };
    }
};

struct RunOutput {
    int code;
    std::string out;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        g_seen = {};
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process.
        dir = fs::temp_directory_path() /
              ("throwline_runner_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        // An earlier process with the same id may have left a folder behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only named, not created: creating it is the runner's job, and one test checks that a
        // refused run leaves it absent.
        dataDir = (dir / "data").string();
    }
    void TearDown() override {
        // Done here rather than at the end of Run, because tests read LaunchOptions::Current()
        // after the run.
        engine::LaunchOptions::Reset();
        fs::remove_all(dir);
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the runner opens it. An existing file is overwritten, which lets loops reuse one name.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    // Runs with the test scenes, headless unless told, in this test's data folder unless args
    // name one.
    RunOutput Run(std::vector<std::string> args, Runner::SceneSetup setup = TestScenes, bool headless = true) {
        // Stands in the place of the program name, which is not parsed as an option.
        std::vector<std::string> all{"throwline"};
        if (headless) all.push_back("--headless");
        bool hasDataDir = false;
        for (auto& a : args) hasDataDir = hasDataDir || a == "--data-dir";
        // Added only when the test names no folder, so the option is not given twice.
        if (!hasDataDir) all.insert(all.end(), {"--data-dir", dataDir});
        all.insert(all.end(), args.begin(), args.end());
        std::vector<const char*> argv;
        // These pointers lead into the strings of all, so nothing may be added to that vector from
        // here on.
        for (auto& a : all) argv.push_back(a.c_str());
        std::ostringstream out, err;
        Runner runner(std::move(setup));
        int code = runner.Main(int(argv.size()), argv.data(), out, err);
        return {code, out.str(), err.str()};
    }

    // Expects a successful run with --dump-state. The ordered JSON type keeps the keys in the
    // order printed, which one test compares.
    ordered_json Dump(const RunOutput& r) {
        EXPECT_EQ(r.code, 0) << r.err;
        // Needed beside the next check: on empty output find gives npos and size() - 1 wraps round
        // to the same value, so that check alone would pass.
        EXPECT_FALSE(r.out.empty());
        // The first newline must also be the last character, which rules out a second line.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one JSON line: " << r.out;
        return ordered_json::parse(r.out);
    }

    fs::path dir;
    std::string dataDir;
};

TEST_F(RunnerTest, BadOptionsExitWithTwoAndSayWhy) {
    std::string missing = (dir / "missing.json").string();
    std::string array = WriteFile("array.json", "[1, 2]");
    std::string broken = WriteFile("broken.json", "{\"a\": ");
    std::string file = WriteFile("plain.txt", "x");
    // Well-formed JSON, but a thousand times deeper than the 100 levels named in the message; it
    // has to end in a usage error like the other cases.
    const int deep = 100000;
    std::string nested = WriteFile("nested.json", "{\"a\":" + std::string(deep, '[') + std::string(deep, ']') + "}");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The numeric cases sit just outside their ranges: 2147483648 is one past the largest signed
    // 32-bit value, 4294967296 one past the largest unsigned one. The --data-dir case cannot
    // succeed because its parent is a regular file.
    const Case cases[] = {
        {{"--frames", "2147483648"}, "--frames must be at most 2147483647"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--remote-config", nested}, "nests deeper than 100 levels"},
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-1"}, "--frames must be 0 or more"},
        {{"--seed", "-5"}, "--seed must be between 0 and 4294967295"},
        {{"--seed", "4294967296"}, "--seed must be between 0 and 4294967295"},
        {{"--remote-config", missing}, "--remote-config: cannot read"},
        {{"--remote-config", array}, "must hold a JSON object"},
        {{"--remote-config", broken}, "is not valid JSON"},
        {{"--screenshot", "shot.png"}, "--screenshot needs the game window"},
        {{"--resources", (dir / "nowhere").string()}, "--resources: no folder"},
        {{"--script", missing}, "--script: cannot read"},
        {{"--data-dir", file + "/data"}, "--data-dir: cannot create"},
        {{"--clock-offset", "1w"}, "--clock-offset: not a whole number"},
        {{"--clock-offset", "1.5d"}, "--clock-offset: not a whole number"},
        {{"--kill-at-frame", "0"}, "--kill-at-frame must be between 1 and 2147483647"},
        {{"--kill-at-frame", "2147483648"}, "--kill-at-frame must be between 1 and 2147483647"},
    };
    for (const auto& c : cases) {
        // Run adds --headless here, which is why --screenshot is refused for want of a window.
        RunOutput r = Run(c.args);
        EXPECT_EQ(r.code, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << "stderr: " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args[0];
    }
    // The counter is not cleared between cases, so this one check covers the whole table.
    EXPECT_EQ(g_seen.scene0Loads, 0) << "no run may start";
}

TEST_F(RunnerTest, HelpExitsWithZero) {
    RunOutput r = Run({"--help"});
    EXPECT_EQ(r.code, 0);
    // Help text goes to the output stream, unlike usage errors.
    EXPECT_NE(r.out.find("--script"), std::string::npos);
    EXPECT_EQ(g_seen.scene0Loads, 0);
}

TEST_F(RunnerTest, BadScriptLineStopsBeforeTheFirstFrameNamingTheLine) {
    std::string script = WriteFile("play.txt", "# warm-up\n@5 tap 10 10\n@6 tap 10\n@7 quit\n");
    RunOutput r = Run({"--script", script, "--dump-state"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(script + ":3: tap: expects X Y"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(":2:"), std::string::npos) << "good lines are not reported";
    EXPECT_TRUE(r.out.empty()) << "no dump without a run";
    EXPECT_EQ(g_seen.scene0Loads, 0);
    EXPECT_FALSE(fs::exists(dataDir)) << "nothing is touched before the run";
}

// A gesture is scheduled frame by frame when its line acts, so its length is bounded when
// the script is read, before anything runs.
TEST_F(RunnerTest, GesturesBeyondTheLongestAreRefusedBeforeTheFirstFrame) {
    struct Case {
        const char* line;
        bool ok;
    };
    // The longest drag accepted is 3600 frames. The drag starting at frame 2147483647 would end
    // past the last frame number, yet its line is valid, and a run of 2 frames never gets to it.
    const Case cases[] = {
        {"@1 drag 10 10 20 20 3600", true},
        {"@1 drag 10 10 20 20 3601", false},
        {"@1 drag 10 10 20 20 1000000000", false},
        {"@1 drag 10 10 20 20 2147483647", false},
        {"@2147483647 drag 10 10 20 20 5", true},
        {"@2147483648 tap 10 10", false},
    };
    for (const auto& c : cases) {
        std::string script = WriteFile("gesture.txt", std::string(c.line) + "\n");
        // Two frames are enough, as the test is about accepting the script and not about finishing
        // the gesture.
        RunOutput r = Run({"--script", script, "--frames", "2"});
        EXPECT_EQ(r.code, c.ok ? 0 : 2) << c.line << ": " << r.err;
    }
    EXPECT_EQ(g_seen.scene0Loads, 2) << "only the good scripts run";
}

TEST_F(RunnerTest, FrameLimitComesFromFramesQuitOrTheDefault) {
    struct Case {
        std::vector<std::string> args;
        const char* script;  // nullptr: none
        int64_t frames;
    };
    // With both a frame limit and a quit line, the earlier one ends the run: 5 against 12 gives 5,
    // and 30 against 12 gives 12. A script without a quit line leaves the default in force.
    const Case cases[] = {
        {{"--frames", "0"}, nullptr, 0},
        {{"--frames", "7"}, nullptr, 7},
        {{}, "@12 quit\n", 12},
        {{"--frames", "5"}, "@12 quit\n", 5},
        {{"--frames", "30"}, "@12 quit\n", 12},
        {{}, nullptr, Runner::kDefaultHeadlessFrames},
        {{}, "@3 tap 10 10\n", Runner::kDefaultHeadlessFrames},
    };
    for (const auto& c : cases) {
        // updateFrames would otherwise carry over from the case before and spoil the count.
        g_seen = {};
        std::vector<std::string> args = c.args;
        args.push_back("--dump-state");
        if (c.script) args.insert(args.end(), {"--script", WriteFile("frames.txt", c.script)});
        SCOPED_TRACE(std::string(c.script ? c.script : "no script") + (c.args.empty() ? "" : " --frames " + c.args[1]));
        ordered_json dump = Dump(Run(args));
        // A quit line acts before its frame is stepped, but that frame still runs: "@12 quit"
        // gives 12 updates, not 11.
        EXPECT_EQ(dump["frame"], c.frames);
        EXPECT_EQ(int64_t(g_seen.updateFrames.size()), c.frames) << "Update runs once per frame";
        // With 0 frames the vector is empty and back() would be undefined.
        if (c.frames > 0) {
            EXPECT_EQ(g_seen.updateFrames.back(), c.frames);
        }
        EXPECT_EQ(dump["scene"], c.frames == 0 ? 0 : 1) << "scene 0 loads scene 1 at the end of frame 1";
    }
}

TEST_F(RunnerTest, DumpStartsWithTheRunnerKeysAndListsScriptProblems) {
    auto setup = [](World& world) {
        TestScenes(world);
        engine::StateDump::Register("probeUpdates",
                                    [] { return ordered_json(g_seen.updateFrames.size()); });
    };
    std::string script = WriteFile("play.txt", "@2 tap 10 10\n\n@4 click \"No Such Button\"\n@5 click Probe\n");
    // The two failing clicks are found only while the script plays. They are listed in the dump
    // and leave the exit code at 0, which Dump checks.
    ordered_json dump = Dump(Run({"--frames", "10", "--dump-state", "--script", script}, setup));
    // The registration is shared by the whole process; left in place, the key would turn up in the
    // dumps of later tests.
    engine::StateDump::Unregister("probeUpdates");

    std::vector<std::string> keys;
    for (auto& [k, v] : dump.items()) keys.push_back(k);
    // Guards the iterator arithmetic below, which needs at least three keys.
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
              (std::vector<std::string>{"frame", "scene", "scriptErrors"}));
    EXPECT_EQ(dump["probeUpdates"], 10);
    EXPECT_EQ(dump["scriptErrors"],
              ordered_json::parse(R"([{"line":3,"frame":4,"message":"click: no active object named No Such Button"},
                                      {"line":4,"frame":5,"message":"click: Probe is not on the screen"}])"));
    EXPECT_FALSE(engine::StateDump::Has("frame")) << "the runner's keys go with its run";
}

TEST_F(RunnerTest, ClickPressesTheButtonOnItsFrameAndReleasesOnTheNext) {
    ButtonScene scene;
    std::string script = WriteFile("click.txt", "@5 click PlayButton\n@9 click PlayButton\n");
    ordered_json dump = Dump(Run({"--frames", "12", "--dump-state", "--script", script}, scene.Setup()));
    // The press lands on the script line's own frame and the click follows with the release: 5 and
    // 6, then 9 and 10.
    EXPECT_EQ(scene.pressed, (std::vector<int64_t>{5, 9}));
    EXPECT_EQ(scene.clicked, (std::vector<int64_t>{6, 10}));
    EXPECT_EQ(dump["scriptErrors"], ordered_json::array());
    ASSERT_FALSE(scene.pointer.empty());
    // Canvas centre plus the button's anchored offset, which gives 740,1260.
    glm::vec2 centre{540.f + 200.f, 960.f + 300.f};
    EXPECT_EQ(scene.pointer.front(), (PointerFrame{5, true, true, false, centre}));
}

TEST_F(RunnerTest, TapAndDragInjectOnTheirFrames) {
    ButtonScene scene;
    std::string script = WriteFile("input.txt",
                                   "@3 tap 540 960           # empty canvas space\n"
                                   "@10 drag 100 200 400 800 3\n");
    Dump(Run({"--frames", "20", "--dump-state", "--script", script}, scene.Setup()));
    // A drag presses at its start point on its first frame, moves in equal steps and releases on
    // the frame after the last step. From 100,200 to 400,800 in 3 steps that is 100,200 more on
    // each of frames 11 to 13, with the release on 14. The tap takes two frames, 3 and 4.
    EXPECT_EQ(scene.pointer, (std::vector<PointerFrame>{
                                 {3, true, true, false, {540, 960}},
                                 {4, false, false, true, {540, 960}},
                                 {10, true, true, false, {100, 200}},
                                 {11, false, true, false, {200, 400}},
                                 {12, false, true, false, {300, 600}},
                                 {13, false, true, false, {400, 800}},
                                 {14, false, false, true, {400, 800}},
                             }));
    EXPECT_TRUE(scene.pressed.empty()) << "neither touched the button";
}

TEST_F(RunnerTest, NoDumpWithoutTheFlag) {
    RunOutput r = Run({"--frames", "2"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST_F(RunnerTest, SeedFeedsTheWorldGenerator) {
    Dump(Run({"--frames", "1", "--seed", "42", "--dump-state"}));
    // Holds only while the world uses this generator type, seeds it directly with the option's
    // value and draws nothing before scene 0 loads.
    EXPECT_EQ(g_seen.firstDraw, std::mt19937(42u)());
    EXPECT_EQ(engine::LaunchOptions::Current().seed, 42u);
    Dump(Run({"--frames", "1", "--seed", "7", "--dump-state"}));
    EXPECT_EQ(g_seen.firstDraw, std::mt19937(7u)());
}

TEST(ClockOffsetTest, TextsReadAsSecondsOrRefused) {
    struct Case {
        const char* text;
        // nullopt means that the text must be refused.
        std::optional<int64_t> seconds;
    };
    // The upper limit lies between 36600 and 36700 days. The LL suffix is needed because 36600 *
    // 86400 is 3162240000, too large for a 32-bit int.
    const Case cases[] = {
        {"86400", 86400}, {"1d", 86400}, {"-2h", -7200}, {"+90m", 5400}, {"30s", 30}, {"0", 0},
        {"36600d", 36600 * 86400LL}, {"36700d", std::nullopt}, {"", std::nullopt}, {"d", std::nullopt},
        {" 5", std::nullopt}, {"5 d", std::nullopt}, {"1w", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = ParseClockOffset(c.text);
        // Stops the test on a mismatch, so the value is not compared when only one side has one.
        ASSERT_EQ(got.has_value(), c.seconds.has_value()) << '"' << c.text << '"';
        if (got) {
            EXPECT_EQ(got->count(), *c.seconds) << c.text;
        }
    }
}

TEST_F(RunnerTest, ClockOffsetShiftsTheWallClockForTheRunOnly) {
    // Read before and after the run, these two times enclose the moment scene 0 loads. The shifted
    // clock must therefore lie between them plus 86400 seconds, however slow the run is.
    const int64_t before = engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
    ASSERT_EQ(Run({"--frames", "1", "--clock-offset", "1d"}).code, 0);
    const int64_t after = engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
    EXPECT_GE(g_seen.clockAtLoad, before + 86400);
    EXPECT_LE(g_seen.clockAtLoad, after + 86400);
    // Had the offset stayed in force, the difference would be about 86400 seconds; an hour leaves
    // ample room for a slow machine.
    EXPECT_LE(after - before, 3600) << "the clock is back to the system's after the run";
}

TEST_F(RunnerTest, LaunchOptionsHoldWhatTheGameReads) {
    std::string remote = WriteFile("remote.json", R"({"hook_price": 20, "lanes": [1, 2], "title": "x"})");
    std::string resources = (dir / "res").string();
    // Must exist before the run, as the runner refuses a --resources folder that is not there.
    fs::create_directories(resources);
    RunOutput r = Run({"--frames", "1", "--remote-config", remote, "--resources", resources});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto& o = engine::LaunchOptions::Current();
    EXPECT_EQ(o.remoteConfig, nlohmann::json::parse(R"({"hook_price": 20, "lanes": [1, 2], "title": "x"})"));
    EXPECT_EQ(o.dataDir, dataDir);
    EXPECT_EQ(o.resourcesDir, resources);
    EXPECT_TRUE(o.headless);
    // Without --seed the option stays empty instead of holding a default number.
    EXPECT_FALSE(o.seed.has_value());
}

// Unsets environment variables for a scope, then puts them back.
class UnsetEnv {
public:
    explicit UnsetEnv(std::vector<std::string> names) {
        for (auto& name : names) {
            const char* value = std::getenv(name.c_str());
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // The empty optional tells a variable that was not set from one set to an empty text.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name.c_str());
        }
    }
    ~UnsetEnv() {
        // Variables that were not set before are left unset.
        for (auto& [name, value] : saved_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Stops a run that would otherwise go on for ever.
struct StopAfter : Component {
    // Set right after the component is added; left at 0, it would ask to quit on the first update.
    int64_t frames = 0;
    void Update() override {
        if (engine::Time::frameCount() >= frames) World::CurrentOrNull()->RequestQuit();
    }
};

// SDL would open an invisible window with no display; the runner does not.
TEST_F(RunnerTest, WithoutADisplayARunFallsBackToHeadlessAndAScreenshotIsRefused) {
#ifndef THROWLINE_WINDOW
    // Returns from the test, so in such a build nothing below runs.
    GTEST_SKIP() << "a build without the window always runs headless";
#endif
    // Has to live until the end of the test, because both runs below depend on the missing
    // display.
    UnsetEnv noDisplay({"DISPLAY", "WAYLAND_DISPLAY"});
    // Frame 700, which is 100 past the headless default. A run that falls back stops at 600 before
    // the guard acts; a window run, which has no such default, would end at 700 and fail the frame
    // check instead of hanging.
    constexpr int64_t kGuard = Runner::kDefaultHeadlessFrames + 100;
    auto guarded = [](World& world) {
        TestScenes(world);
        // Registers scene 1 again, this time with the guard in it. The lambda can read kGuard
        // without capturing it because it is constexpr.
        world.RegisterScene(1, [](World& w) { w.CreateGameObject("Guard")->AddComponent<StopAfter>()->frames = kGuard; });
    };
    // Created before the run so that it receives the warnings logged during it.
    engine::testing::LogCapture warnings(engine::LogType::Warning);
    // The last argument leaves out --headless, so the runner has to find out by itself that there
    // is no display.
    ordered_json dump = Dump(Run({"--dump-state"}, guarded, false));
    EXPECT_EQ(dump["frame"], Runner::kDefaultHeadlessFrames) << "the headless default, not a window run";
    EXPECT_TRUE(engine::LaunchOptions::Current().headless);
    EXPECT_EQ(std::count_if(warnings.messages.begin(), warnings.messages.end(),
                            [](const std::string& m) { return m.find("no display") != std::string::npos &&
                                                              m.find("running headless") != std::string::npos; }),
              1)
        << testing::PrintToString(warnings.messages);

    // The first run loaded scene 0, which would defeat the final check.
    g_seen = {};
    const std::string shot = (dir / "shot.png").string();
    // A screenshot cannot be made headless, so here the missing display is a usage error and not a
    // reason to fall back.
    RunOutput r = Run({"--screenshot", shot, "--frames", "5"}, guarded, false);
    EXPECT_EQ(r.code, Runner::kExitUsage);
    EXPECT_NE(r.err.find("--screenshot needs the game window: no display"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_EQ(g_seen.scene0Loads, 0) << "nothing runs";
}

// Names are used as the remote service sends them; one that no key reads is kept but
// warned about, once.
TEST_F(RunnerTest, RemoteConfigNamesNoKeyReadsAreWarnedAboutOnceEach) {
    // Names must match exactly: BUTTON_DELAY differs from a known name only in case, and
    // boss_levels lacks the suffix of the known one.
    const std::string remote = WriteFile("remote.json", R"({"button_delay": 1, "boss_levels_v0.1.0": "[]",
        "enable_interstitials_os_ios": false, "BUTTON_DELAY": 3, "boss_levels": "[]", "hook_price": 20})");
    engine::testing::LogCapture warnings(engine::LogType::Warning);
    RunOutput r = Run({"--frames", "2", "--remote-config", remote});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> remoteWarnings;
    // Keeps the messages that start with this prefix, since other warnings may be logged in the
    // same run.
    for (auto& m : warnings.messages)
        if (m.rfind("--remote-config: ", 0) == 0) remoteWarnings.push_back(m);
    ASSERT_EQ(remoteWarnings.size(), 3u) << testing::PrintToString(warnings.messages);
    // The quotes belong to the search text. Without them, a search for boss_levels would also
    // match a warning about boss_levels_v0.1.0.
    for (const char* name : {"\"BUTTON_DELAY\"", "\"boss_levels\"", "\"hook_price\""})
        EXPECT_EQ(std::count_if(remoteWarnings.begin(), remoteWarnings.end(),
                                [&](const std::string& m) { return m.find(name) != std::string::npos; }),
                  1)
            << name;
    EXPECT_EQ(engine::LaunchOptions::Current().remoteConfig.size(), 6u) << "every value is still given to the game";
}

// Names the game reads itself rather than through a key row are used too; a misspelling
// of one is still warned about.
TEST_F(RunnerTest, RemoteConfigNamesReadByNameDrawNoWarning) {
    // Four of the six names are known. The other two are a misspelling with a doubled last letter
    // and the bare is_vlogger_, which needs a name after it to count as read.
    const std::string remote = WriteFile("remote.json", R"({"kelvash_ads_interstitial_display_interval": 30,
        "ad_free_days": 0, "min_loader_time": 1, "is_vlogger_LevelManager": "false",
        "kelvash_ads_interstitial_display_intervall": 30, "is_vlogger_": "true"})");
    engine::testing::LogCapture warnings(engine::LogType::Warning);
    RunOutput r = Run({"--frames", "2", "--remote-config", remote});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> remoteWarnings;
    for (auto& m : warnings.messages)
        if (m.rfind("--remote-config: ", 0) == 0) remoteWarnings.push_back(m);
    ASSERT_EQ(remoteWarnings.size(), 2u) << testing::PrintToString(warnings.messages);
    // The closing quote matters again, as the correct name is the beginning of the misspelled one.
    for (const char* name : {"\"kelvash_ads_interstitial_display_intervall\"", "\"is_vlogger_\""})
        EXPECT_EQ(std::count_if(remoteWarnings.begin(), remoteWarnings.end(),
                                [&](const std::string& m) { return m.find(name) != std::string::npos; }),
                  1)
            << name;
}

TEST_F(RunnerTest, QuitSavesPreferencesInTheCreatedDataFolder) {
    // Neither folder exists yet, so the runner has to create both levels.
    std::string nested = (dir / "a" / "b").string();
    RunOutput r = Run({"--frames", "3", "--data-dir", nested});
    ASSERT_EQ(r.code, 0) << r.err;
    // A separate store opened on the file, so the value cannot come from what
    // PrefsStore::Instance() still holds in memory.
    engine::PrefsStore reopened;
    ASSERT_TRUE(reopened.Open((fs::path(nested) / "prefs.sqlite3").string()));
    EXPECT_EQ(reopened.GetInt("probe.quit"), 1) << "OnApplicationQuit ran and its write was committed";
}

}  // namespace
