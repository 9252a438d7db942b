#pragma once
// The game's command-line runner: parses the options, sets up the engine services, plays
// the game frame by frame (headless: fixed 1/60 s steps; in the window: real deltas at the
// display's rate), plays a script, and prints the state dump at exit.
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/launch_options.h"

namespace engine {
class World;
}
namespace CLI {
class App;
}

struct RunnerOptions {
    engine::LaunchOptions launch;
    std::optional<int64_t> frames;
    std::string scriptPath;
    std::string remoteConfigPath;
    std::string screenshotPath;
    // Shifts the wall clock (engine::Clock) for the run: "a day later" without waiting a day.
    std::chrono::seconds clockOffset{0};
    // A test seam: the process ends itself with SIGKILL before this frame is stepped.
    std::optional<int64_t> killAtFrame;
    bool dumpState = false;
    bool resourcesGiven = false;
};

// A part a subsystem plugs into the runner: options on the runner's own command line and
// what it does with them in a run.
class RunnerExtension {
public:
    virtual ~RunnerExtension() = default;
    // Adds its options to the parser: --help lists them, and a value the parser refuses
    // stops the runner with exit code 2 before anything runs. Called before every parse.
    virtual void AddOptions(CLI::App& app) = 0;
    // The run goes ahead: called after the runner's own dump keys are registered (so the
    // extension's come after them), before the first frame. True when the extension ends
    // the run itself: a headless run without --frames or a quit line then does not stop at
    // Runner::kDefaultHeadlessFrames.
    virtual bool Start(engine::World& world) = 0;
    // Before each frame is stepped, after the script's lines, before the frame hooks.
    virtual void BeforeFrame(engine::World& world, int64_t frame) = 0;
    // After the run and its dump.
    virtual void Stop() = 0;
};

// The --remote-config file's object, or nullopt with the problem. The values are kept under
// the names given; a name no key reads is warned about, once.
std::optional<nlohmann::json> ReadRemoteConfig(const std::string& path, std::string& problem);

// "--clock-offset" text: a whole number of seconds, or of the unit after it (s, m, h, d);
// nullopt when it is not one or does not fit a hundred years.
std::optional<std::chrono::seconds> ParseClockOffset(const std::string& text);

class Runner {
public:
    // Registers the scenes of the game (or of a test) on the run's World.
    using SceneSetup = std::function<void(engine::World&)>;
    // Runs before each frame is stepped (after the script's actions for that frame), with
    // the number of the frame about to be stepped, counting from 1.
    using FrameHook = std::function<void(engine::World&, int64_t frame)>;

    static constexpr int kExitOk = 0;
    // The run went ahead but its output could not be written (the screenshot).
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;
    // Headless runs without --frames and without a quit line stop after this many frames.
    static constexpr int64_t kDefaultHeadlessFrames = 600;
    static constexpr float kFrameSeconds = 1.f / 60.f;

    explicit Runner(SceneSetup setup);

    // Hooks run in the order added; add them before Main.
    void AddFrameHook(FrameHook hook);
    // Extensions are asked in the order added; add them before Main.
    void AddExtension(std::unique_ptr<RunnerExtension> extension);

    // Parses argv and runs; returns the process exit code. The dump goes to out, usage
    // errors to err; engine logs keep going to the log's own sink (stderr).
    int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

    // Parsing only (the extensions' options too): nullopt with exitCode set when the run
    // must stop (help: 0, errors: 2).
    std::optional<RunnerOptions> ParseOptions(int argc, const char* const* argv, std::ostream& out,
                                              std::ostream& err, int& exitCode);

private:
    int Run(RunnerOptions options, std::ostream& out, std::ostream& err);

    SceneSetup setup_;
    std::vector<FrameHook> frameHooks_;
    std::vector<std::unique_ptr<RunnerExtension>> extensions_;
};
