/*
 * Runs the game from a command line: arguments become options, options become a prepared world,
 * and a loop steps that world frame by frame until a limit, a quit or a closed window ends it.
 * Before each step the script's due actions, the extensions and the frame hooks act on the world,
 * in that order, so the step sees what they did. Problems in the options end the run early with
 * the usage exit code, while problems in script actions are gathered into the state dump and the
 * run goes on. The prefs store, the remote values and the clock source belong to the process, so
 * they are closed, cleared or put back after a run, which lets tests play several in one process.
 */
#include "app/runner.h"

#include <CLI/CLI.hpp>
#include <signal.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/builtin_script_commands.h"
#include "app/runner_script.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/script_commands.h"
#include "engine/state_dump.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/remote_config.h"
#ifdef THROWLINE_WINDOW
#include "engine/sdl/game_window.h"
#endif

#ifndef THROWLINE_SOURCE_DIR
// Without a build definition the default resources folder is "./resources", looked up from the
// working directory.
#define THROWLINE_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

// The runner's rule, whatever video driver SDL would fall back to: a window needs an X or
// Wayland display.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        // A variable that is set but empty counts as no display, the same as an unset one.
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// Gives null when the file cannot be opened; an empty file gives an empty text, so a script file
// with nothing in it is accepted as input.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Reads a whole number with an optional unit s, m, h or d; no unit means seconds. "1d" leaves the
// rest "d" after the number and gives 1 * 86400 = 86400 seconds, while "1.5h" leaves ".5h" and is
// refused.
std::optional<std::chrono::seconds> ParseClockOffset(const std::string& text) {
    static constexpr int64_t kLimit = int64_t(100) * 366 * 86400;
    size_t used = 0;
    int64_t n = 0;
    try {
        // Throws on text without a leading number, the empty text included, and on a number too
        // large for the type; both end as null. Past this point the text has at least one
        // character, which the look at text[0] below relies on.
        n = std::stoll(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    int64_t unit = 1;
    const std::string rest = text.substr(used);
    if (rest == "m") unit = 60;
    else if (rest == "h") unit = 3600;
    else if (rest == "d") unit = 86400;
    else if (!rest.empty() && rest != "s") return std::nullopt;
    // stoll skips leading blanks, so " 5" gets this far; the first character must be a digit or a
    // sign for the text to count.
    if (!std::isdigit(static_cast<unsigned char>(text[0])) && text[0] != '-' && text[0] != '+') return std::nullopt;
    // Compared by division before the multiplication, so n * unit cannot overflow. For days the
    // bound is kLimit / 86400 = 36600: "36600d" passes and "36601d" is refused, and the same holds
    // below zero.
    if (n > kLimit / unit || n < -kLimit / unit) return std::nullopt;
    return std::chrono::seconds(n * unit);
}

// On null, problem holds the message for the user; otherwise it is left alone. Values are not
// checked here, just that the top level is an object.
std::optional<nlohmann::json> ReadRemoteConfig(const std::string& path, std::string& problem) {
    auto text = ReadFile(path);
    if (!text) {
        problem = "--remote-config: cannot read " + path;
        return std::nullopt;
    }
    nlohmann::json json;
    try {
        json = engine::ParseJson(*text);
    } catch (const engine::JsonError& e) {
        // A fault in the text is said by where it is; too deep a text by the limit.
        problem = "--remote-config: " + path + (e.byte() ? " is not valid JSON" : std::string(": ") + e.what());
        return std::nullopt;
    }
    if (!json.is_object()) {
        problem = "--remote-config: " + path + " must hold a JSON object of remote names to values";
        return std::nullopt;
    }
    for (auto& [name, value] : json.items()) {
        // A name the game does not read is worth a warning but not a refusal: it stays in the
        // returned object and the run goes on.
        const std::string unread = RemoteConfigUtility::UnreadNameProblem(name);
        if (!unread.empty()) engine::Log::Warning("--remote-config: " + unread + "; it is not used");
    }
    return json;
}

namespace {

// Plays the script's actions at their frames and collects the problems met on the way.
class ScriptPlayer : public engine::ScriptContext {
public:
    ScriptPlayer(engine::World& world, const RunnerScript& script) : world_(world) {
        // Lines are grouped by frame in the order the script gives them, so two lines for one
        // frame run in script order.
        for (auto& l : script.lines()) lines_[l.frame].push_back({l.line, l.frame, l.action});
    }

    // Runs what is due before `frame` is stepped: follow-ups of earlier lines, then new lines.
    void Before(int64_t frame) {
        frame_ = frame;
        // Follow-ups come first, so a step begun by an earlier line is finished before a new line
        // of the same frame starts.
        for (auto* due : {&later_, &lines_}) {
            auto it = due->find(frame);
            if (it == due->end()) continue;
            // The list is moved out and its entry erased before anything runs, because an action
            // may call Later and change the map. The local list also keeps current_ pointing at a
            // live entry throughout the call.
            auto actions = std::move(it->second);
            due->erase(it);
            for (auto& a : actions) {
                current_ = &a;
                // An exception from one action becomes a script error, and the frame's remaining
                // actions still run.
                try {
                    a.action(*this);
                } catch (const std::exception& e) {
                    Fail(e.what());
                }
                current_ = nullptr;
            }
        }
    }

    bool quitRequested() const { return quit_; }
    const nlohmann::ordered_json& errors() const { return errors_; }

    engine::World& world() override { return world_; }
    int64_t frame() const override { return frame_; }
    // Schedules an action relative to the current frame, under the line number of the action now
    // running, so an error in a follow-up is reported against its script line. From frame 500,
    // Later(30, ...) runs before frame 530 is stepped.
    void Later(int frames, engine::ScriptAction action) override {
        int line = current_ ? current_->line : 0;
        int64_t origin = current_ ? current_->origin : frame_;
        // At least one frame ahead: this frame's list has already been taken out, so an entry
        // added for it would never run.
        later_[frame_ + std::max(frames, 1)].push_back({line, origin, std::move(action)});
    }
    // Records the problem without stopping the run or changing the exit code. A caller that cares,
    // as the tests do, must look at scriptErrors in the dump.
    void Fail(const std::string& message) override {
        int line = current_ ? current_->line : 0;
        engine::Log::Error("script line " + std::to_string(line) + " (frame " + std::to_string(frame_) +
                           "): " + message);
        errors_.push_back({{"line", line}, {"frame", frame_}, {"message", message}});
    }
    // Just sets a flag: the other actions due in this frame still run and the frame is still
    // stepped before the loop looks at it.
    void Quit() override { quit_ = true; }

private:
    struct Pending {
        int line;
        int64_t origin;  // the frame of the script line that started it
        engine::ScriptAction action;
    };
    engine::World& world_;
    std::map<int64_t, std::vector<Pending>> lines_, later_;
    const Pending* current_ = nullptr;
    int64_t frame_ = 0;
    bool quit_ = false;
    nlohmann::ordered_json errors_ = nlohmann::ordered_json::array();
};

// The last frame to step, if any: --frames, else a script quit line ends the run; else an
// extension does; else a window run lasts until the player closes it and a headless one
// stops at the default.
std::optional<int64_t> FrameLimit(const RunnerOptions& o, const RunnerScript& script, bool extensionEndsRun) {
    std::optional<int64_t> limit = o.frames;
    // A headless run with nothing else to end it would go on forever, so it gets the default
    // limit. An empty result means no limit.
    if (!limit && !script.hasQuit() && !extensionEndsRun && o.launch.headless) limit = Runner::kDefaultHeadlessFrames;
    if (limit)
        for (auto& l : script.lines())
            if (l.frame > *limit)
                engine::Log::Warning("script line " + std::to_string(l.line) + " (@" + std::to_string(l.frame) +
                                     ") comes after the last frame " + std::to_string(*limit) + " and will not run");
    return limit;
}

// --kill-at-frame: what the store committed at the last frame's end is all that stays, as
// when a phone ends the app; the dump shows the state it was killed in.
[[noreturn]] void KillNow(const RunnerOptions& o, std::ostream& out) {
    // SIGKILL cannot be caught, so no destructor or exit handler runs afterwards; the dump must be
    // written and both the stream and the C buffers flushed first.
    if (o.dumpState) out << engine::StateDump::Collect().dump() << "\n";
    out.flush();
    std::fflush(nullptr);
    ::raise(SIGKILL);
    std::abort();
}

}  // namespace

// The setup runs once per Run, on that run's new world, before the script is parsed.
Runner::Runner(SceneSetup setup) : setup_(std::move(setup)) {}

void Runner::AddFrameHook(FrameHook hook) {
    if (hook) frameHooks_.push_back(std::move(hook));
}

// The runner owns the extension. Add it before Main, since its command-line options are declared
// while the arguments are parsed.
void Runner::AddExtension(std::unique_ptr<RunnerExtension> extension) {
    if (extension) extensions_.push_back(std::move(extension));
}

// Gives null when the process should end now, with exitCode telling why: OK after the help text,
// usage after a bad option.
std::optional<RunnerOptions> Runner::ParseOptions(int argc, const char* const* argv, std::ostream& out,
                                                  std::ostream& err, int& exitCode) {
    RunnerOptions o;
    o.launch.dataDir = "./throwline-data";
    o.launch.resourcesDir = std::string(THROWLINE_SOURCE_DIR) + "/resources";
    // Read into a signed 64-bit value, as the seed is, so negative or oversized input can be
    // refused by range before it is stored. Whether the option was given is told by its count, not
    // by the -1.
    int64_t frames = -1;
    int64_t seed = -1;

    CLI::App app{"throwline: runs the game; headless runs step fixed 1/60 s frames.", "throwline"};
    app.add_flag("--headless", o.launch.headless, "Run without a window");
    auto* framesOpt = app.add_option("--frames", frames,
                                     "Step N frames, then exit (headless default: until a script 'quit', "
                                     "else " + std::to_string(kDefaultHeadlessFrames) + ")");
    app.add_option("--data-dir", o.launch.dataDir, "Folder of the player's data (prefs.sqlite3); created if missing")
        ->capture_default_str();
    auto* seedOpt = app.add_option("--seed", seed, "Seed of every random source (0..4294967295)");
    app.add_option("--script", o.scriptPath, "Script of timed input commands");
    app.add_option("--remote-config", o.remoteConfigPath, "JSON object of remote names to values");
    app.add_flag("--dump-state", o.dumpState, "Print the state as one JSON object on stdout at exit");
    auto* resourcesOpt =
        app.add_option("--resources", o.launch.resourcesDir, "Resources folder")->capture_default_str();
    app.add_option("--screenshot", o.screenshotPath,
                   "Save the window's image as PNG after the last frame (with --frames N: after frame N)");
    app.add_option("--publisher-url", o.launch.publisherUrl,
                   "Publisher SDK backend (http://host:port); overrides the data folder's settings.json");
    std::string clockOffset;
    app.add_option("--clock-offset", clockOffset,
                   "Shift the wall clock by N seconds, or N with a unit s, m, h or d (1d: a day later; may be negative)");
    app.add_option("--social-url", o.launch.socialUrl,
                   "Social service (http(s)://host[:port]): starts the social layer; overrides settings.json");
    int64_t killAt = -1;
    auto* killOpt = app.add_option("--kill-at-frame", killAt,
                                   "Test seam: before frame N, print the dump (with --dump-state) and end with SIGKILL");
    for (auto& extension : extensions_) extension->AddOptions(app);

    try {
        // The help request is itself a kind of ParseError in CLI11, so its handler must stay ahead
        // of the general one or --help would end as a usage error.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        exitCode = kExitOk;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        err << "throwline: " << e.what() << "\n" << "Run with --help for the options.\n";
        exitCode = kExitUsage;
        return std::nullopt;
    }
    auto usage = [&](const std::string& msg) {
        err << "throwline: " << msg << "\n";
        exitCode = kExitUsage;
        return std::nullopt;
    };
    if (framesOpt->count() > 0) {
        if (frames < 0) return usage("--frames must be 0 or more");
        if (frames > engine::ScriptCommands::kMaxFrame)
            return usage("--frames must be at most " + std::to_string(engine::ScriptCommands::kMaxFrame));
        o.frames = frames;
    }
    if (killOpt->count() > 0) {
        if (killAt < 1 || killAt > engine::ScriptCommands::kMaxFrame)
            return usage("--kill-at-frame must be between 1 and " + std::to_string(engine::ScriptCommands::kMaxFrame));
        o.killAtFrame = killAt;
    }
    if (seedOpt->count() > 0) {
        if (seed < 0 || seed > int64_t(UINT32_MAX)) return usage("--seed must be between 0 and 4294967295");
        o.launch.seed = static_cast<uint32_t>(seed);
    }
    if (o.launch.dataDir.empty()) return usage("--data-dir must not be empty");
    if (!clockOffset.empty()) {
        auto offset = ParseClockOffset(clockOffset);
        if (!offset) return usage("--clock-offset: not a whole number of s, m, h or d: " + clockOffset);
        o.clockOffset = *offset;
    }
    // An explicitly given folder must exist, which Run checks; the default one is not checked
    // there.
    o.resourcesGiven = resourcesOpt->count() > 0;
    exitCode = kExitOk;
    return o;
}

int Runner::Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    int code = kExitOk;
    auto parsed = ParseOptions(argc, argv, out, err, code);
    if (!parsed) return code;
    code = Run(std::move(*parsed), out, err);
    // The store belongs to the process; a later run in the same process opens its own.
    engine::PrefsStore::Instance().Close();
    // So are the remote values: a later run starts from its own launch options and stored
    // response, as a new process would.
    RemoteConfig::GetInstance().Clear();
    return code;
}

int Runner::Run(RunnerOptions o, std::ostream& out, std::ostream& err) {
    auto usage = [&](const std::string& msg) {
        err << "throwline: " << msg << "\n";
        return kExitUsage;
    };

#ifndef THROWLINE_WINDOW
    if (!o.launch.headless) {
        engine::Log::Warning("this build has no window: running headless");
        o.launch.headless = true;
    }
#endif
    if (!o.launch.headless && !HasDisplay()) {
        const std::string why = "no display (DISPLAY and WAYLAND_DISPLAY are unset or empty)";
        if (!o.screenshotPath.empty()) return usage("--screenshot needs the game window: " + why);
        engine::Log::Warning(why + ": running headless");
        o.launch.headless = true;
    }
    // Asked after the fallbacks above, so a run that has just been turned headless is refused here
    // too.
    if (!o.screenshotPath.empty() && o.launch.headless)
        return usage("--screenshot needs the game window; headless runs cannot take one");

    if (!o.remoteConfigPath.empty()) {
        std::string problem;
        auto json = ReadRemoteConfig(o.remoteConfigPath, problem);
        if (!json) return usage(problem);
        o.launch.remoteConfig = std::move(*json);
    }
    if (o.resourcesGiven) {
        std::error_code ec;
        if (!fs::is_directory(o.launch.resourcesDir, ec)) return usage("--resources: no folder " + o.launch.resourcesDir);
    }

    // Set before the world exists, so everything reads one clock; put back for the next run
    // in the process.
    struct ClockShift {
        // Declared before the world and so destroyed after it: the shifted clock lasts for the
        // world's whole life, and early returns put it back as well. A zero offset leaves the
        // source untouched.
        explicit ClockShift(std::chrono::seconds offset) : on(offset.count() != 0) {
            if (on) engine::Clock::SetUtcSource([offset] { return std::chrono::system_clock::now() + offset; });
        }
        ~ClockShift() {
            if (on) engine::Clock::SetUtcSource(nullptr);
        }
        bool on;
    } clockShift(o.clockOffset);

    engine::World world;
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);

    // Registered before anything else so they lead the dump.
    ScriptPlayer* player = nullptr;
    engine::StateDump::Register("frame", [&] { return nlohmann::ordered_json(world.time().frameCount); });
    engine::StateDump::Register("scene", [&] { return nlohmann::ordered_json(world.activeScene()); });
    engine::StateDump::Register("scriptErrors", [&] {
        return player ? player->errors() : nlohmann::ordered_json::array();
    });
    // The dump sources above refer to locals of this function. This object is destroyed before the
    // world and the player pointer, on early returns too, so no source outlives what it reads.
    struct DumpKeys {
        ~DumpKeys() {
            for (auto* k : {"frame", "scene", "scriptErrors"}) engine::StateDump::Unregister(k);
        }
    } dumpKeys;

    // Before the script is read, so commands registered by the setup are known.
    RegisterBuiltinScriptCommands();
    if (setup_) setup_(world);

    RunnerScript script;
    if (!o.scriptPath.empty()) {
        auto text = ReadFile(o.scriptPath);
        if (!text) return usage("--script: cannot read " + o.scriptPath);
        std::vector<std::string> errors;
        auto s = RunnerScript::Parse(*text, o.scriptPath, errors);
        if (!s) {
            for (auto& e : errors) err << "throwline: " << e << "\n";
            return kExitUsage;
        }
        script = std::move(*s);
    }

#ifdef THROWLINE_WINDOW
    std::unique_ptr<engine::sdl::GameWindow> window;
    if (!o.launch.headless) {
        std::string why;
        window = engine::sdl::GameWindow::Open({}, why);
        if (!window) {
            if (!o.screenshotPath.empty()) return usage("--screenshot needs the game window: " + why);
            engine::Log::Warning("no window (" + why + "): running headless");
            o.launch.headless = true;
        }
    }
#endif

    {
        std::error_code ec;
        // The result is judged by the folder check that follows, which covers an existing folder
        // as well as a failed creation. Coming after the script is parsed, it leaves no new folder
        // behind when the script is refused.
        fs::create_directories(o.launch.dataDir, ec);
        if (!fs::is_directory(o.launch.dataDir, ec)) return usage("--data-dir: cannot create " + o.launch.dataDir);
    }

    // Options, resources root, data path, store and seed are all in place before the extensions
    // start and the first scene loads, so both can read them.
    engine::LaunchOptions::Set(o.launch);
    engine::Resources::SetRoot(o.launch.resourcesDir);
    engine::Application::SetPersistentDataPath(o.launch.dataDir);
    if (!engine::PrefsStore::Instance().Open((fs::path(o.launch.dataDir) / "prefs.sqlite3").string()))
        engine::Log::Error("preferences stay in memory: cannot open them in " + o.launch.dataDir);
    if (o.launch.seed) {
        // Two random sources are seeded, the world's and the C library's; without --seed neither
        // is touched here.
        world.Seed(*o.launch.seed);
        std::srand(*o.launch.seed);
    }

    bool extensionEndsRun = false;
    // Start stands left of the || so that each extension is started, even after an earlier one has
    // said it ends the run.
    for (auto& extension : extensions_) extensionEndsRun = extension->Start(world) || extensionEndsRun;
    const std::optional<int64_t> limit = FrameLimit(o, script, extensionEndsRun);

    ScriptPlayer play(world, script);
    player = &play;
    world.LoadSceneNow(0);
    int code = kExitOk;
    // Frames count from 1 and the limit is included: --frames 500 steps 500 times, and --frames 0
    // loads the scene and steps nothing.
    for (int64_t frame = 1; !limit || frame <= *limit; ++frame) {
        // Comes before the frame's script actions, so with N = 10 the dump shows the state after
        // nine steps. If the run ends before frame N, it ends normally.
        if (frame == o.killAtFrame) KillNow(o, out);
        play.Before(frame);
        for (auto& extension : extensions_) extension->BeforeFrame(world, frame);
        for (auto& hook : frameHooks_) hook(world, frame);
        // Headless frames always advance by this fixed time; a window replaces it with its own
        // frame delta.
        float dt = kFrameSeconds;
#ifdef THROWLINE_WINDOW
        if (window) {
            if (!window->PumpEvents()) break;
            dt = window->NextFrameDelta();
        }
#endif
        world.Step(dt);
#ifdef THROWLINE_WINDOW
        if (window) window->Present(world);
#endif
        // Checked after the step, so a script quit at frame 500 still steps frame 500.
        if (play.quitRequested() || world.quitRequested()) break;
    }
#ifdef THROWLINE_WINDOW
    // Taken before the world quits. A failed save changes the exit code but the dump is still
    // printed.
    if (window && !o.screenshotPath.empty() && !window->SaveScreenshot(world, o.screenshotPath)) code = kExitFailed;
#endif
    world.Quit();
    if (o.dumpState) out << engine::StateDump::Collect().dump() << "\n";
    out.flush();
    // Extensions stop after the dump is collected, so anything they report in it is still there to
    // read.
    for (auto& extension : extensions_) extension->Stop();
    // The script player is destroyed before the dump sources are unregistered; with the pointer
    // cleared, scriptErrors gives an empty array instead of reading a dead object.
    player = nullptr;
    return code;
}
