// A new player's first-run tutorial in the desktop window: the throw and buy steps shade the
// screen around their button with the step's text and the tap finger, and the merge step
// drags the finger between the two hooks. Each step is shot with and without its parts.
#ifdef THROWLINE_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/window_run_test_support.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/ui_text.h"
#include "game/game_scenes.h"
#include "presentation/tutorials/cut_out_mask_controller.h"
#include "presentation/tutorials/tutorial_canvas_controller.h"
#include "presentation/tutorials/tutorial_controller.h"

namespace {

namespace fs = std::filesystem;
using namespace window_test;

// Frames a step is left on the screen before it is shot: its fades are over by then.
constexpr int kSettleFrames = 60;

glm::ivec2 WindowPixel(const engine::GameObject& go) {
    return glm::ivec2(engine::sdl::GameWindow::Active()->mouseMapping().ScreenToWindow(engine::Input::ScreenCenterOf(go)));
}

// The shown label reading exactly this text.
engine::GameObject* ShownText(engine::World& world, const std::string& text) {
    for (auto* label : world.FindObjectsOfType<engine::Text>())
        if (label->text() == text && label->isActiveAndEnabled()) return &label->gameObject();
    return nullptr;
}

// One step on the screen: the whole frame, and the frame without each part, with where the
// part is drawn.
struct StepShots {
    std::string full;
    std::map<std::string, std::pair<std::string, glm::ivec2>> without;
};

bool Shoot(engine::World& world, const fs::path& dir, const std::string& step,
           const std::map<std::string, engine::GameObject*>& parts, StepShots& shots) {
    auto* window = engine::sdl::GameWindow::Active();
    shots.full = (dir / (step + ".png")).string();
    if (!window->SaveScreenshot(world, shots.full)) return false;
    for (const auto& [name, go] : parts) {
        const std::string path = (dir / (step + "_no_" + name + ".png")).string();
        go->SetActive(false);
        const bool saved = window->SaveScreenshot(world, path);
        go->SetActive(true);
        if (!saved) return false;
        shots.without[name] = {path, WindowPixel(*go)};
    }
    return true;
}

engine::sdl::testing::DecodedPng Read(const std::string& path) {
    std::string why;
    auto png = engine::sdl::testing::ReadPngFile(path, why);
    EXPECT_TRUE(png) << path << ": " << why;
    return png ? *png : engine::sdl::testing::DecodedPng{};
}

TEST(WindowTutorialRunTest, TheThreeFirstRunStepsShowTheirTextAndFingerInTheWindow) {
    WindowTestRun run("throwline_window_tutorial");
    ASSERT_TRUE(run.ready());
    const fs::path& dir = run.dir;

    struct Step {
        const char* name;
        const char* text;
        bool pressSpotlight;
    };
    const Step steps[] = {{"throw", TutorialController::ThrowText, true},
                          {"buy", TutorialController::BuyText, true},
                          {"merge", TutorialController::MergeText, false}};
    size_t at = 0;
    int64_t readyAt = -1;
    std::map<std::string, StepShots> shots;
    std::string failure, lastSeen;
    FrameSteps later;

    Runner runner(RegisterGameScenes);
    runner.AddFrameHook([&](engine::World& world, int64_t frame) {
        // Fixed steps, so the fades and the finger's moves are where they would be unloaded.
        if (frame == 1) engine::sdl::GameWindow::Active()->SetFixedFrameDelta(Runner::kFrameSeconds);
        later.Run(world, frame);
        if (at >= std::size(steps)) return;
        const Step& step = steps[at];
        auto* tutorial = world.FindFirstObjectOfType<TutorialController>();
        auto* finger = TutorialCanvasController::Instance();
        engine::GameObject* text = ShownText(world, step.text);
        const bool reached = tutorial && !tutorial->steps().empty() && tutorial->steps().back() == step.name;
        const bool fingerShown = finger && finger->finger() && finger->finger()->gameObject().activeInHierarchy() &&
                                 (step.pressSpotlight || finger->isDragging());
        lastSeen = std::string(reached ? "reached " : "") + (text ? "text " : "") + (fingerShown ? "finger" : "");
        if (tutorial) for (auto& st : tutorial->steps()) lastSeen += " " + st;
        if (!reached || !text || !fingerShown) {
            readyAt = -1;
            return;
        }
        if (readyAt < 0) readyAt = frame;
        if (frame < readyAt + kSettleFrames) return;
        readyAt = -1;
        ++at;
        if (!Shoot(world, dir, step.name, {{"text", text}, {"finger", &finger->finger()->gameObject()}}, shots[step.name])) {
            failure = std::string("no screenshot of the ") + step.name + " step";
            world.RequestQuit();
            return;
        }
        if (!step.pressSpotlight) {
            world.RequestQuit();
            return;
        }
        // Through the spotlight's pass-through to the button below, as a finger would.
        auto* tap = world.FindByName(CutOutMaskController::MaskButtonName);
        if (!tap) {
            failure = "no spotlight to tap";
            world.RequestQuit();
            return;
        }
        const glm::vec2 down = PressDrawn(*tap);
        later.At(frame + 1, [down](engine::World&) { PushMouse(SDL_MOUSEBUTTONUP, down); });
    });

    std::ostringstream out, err;
    const int code = RunWindow(runner, {"--frames", "3000", "--data-dir", (dir / "data").string()}, out, err);
    ASSERT_EQ(code, 0) << err.str();
    ASSERT_EQ(failure, "");
    ASSERT_EQ(at, std::size(steps)) << "the tutorial stopped before the " << steps[std::min(at, std::size(steps) - 1)].name
                                    << " step showed: " << lastSeen;

    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const StepShots& s = shots[step.name];
        const auto full = Read(s.full);
        for (const auto& [part, shot] : s.without) {
            const auto without = Read(shot.first);
            EXPECT_GE(DifferingAround(full, without, shot.second, 20), 10) << "the " << part << " is drawn where it is";
        }
    }
    if (const char* keep = std::getenv("THROWLINE_SHOTS_DIR"))
        for (const Step& step : steps)
            fs::copy_file(shots[step.name].full, fs::path(keep) / (std::string("tutorial_") + step.name + ".png"),
                          fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

}  // namespace

#endif  // THROWLINE_WINDOW
