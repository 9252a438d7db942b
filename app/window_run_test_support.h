#pragma once
// Helpers of the window tests: each test's own X display and folder, a run of the runner,
// SDL mouse events on the game's window, frame-numbered steps, and comparing two screenshots
// of one frame. Only with the window back end.
#ifdef THROWLINE_WINDOW

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/runner.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/launch_options.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/png_test_support.h"
#include "engine/sdl/xvfb_display.h"
#include "engine/ui_button.h"
#include "engine/ui_graphic.h"
#include "engine/world.h"

namespace window_test {

// A window test's start: a private X display (dummy audio, software rendering) and a fresh
// folder of its own, <temp>/<name>_<pid>. The test asserts ready() before anything else.
class WindowTestRun {
public:
    explicit WindowTestRun(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    ::testing::AssertionResult ready() const {
        if (display.ok()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << display.error();
    }

    engine::sdl::testing::XvfbDisplay display;
    const std::filesystem::path dir;
};

// One run of the runner as the program with these arguments after its name; the parsed
// options are reset afterwards for the next run.
inline int RunWindow(Runner& runner, const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args{"throwline"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    const int code = runner.Main(static_cast<int>(argv.size()), argv.data(), out, err);
    engine::LaunchOptions::Reset();
    return code;
}

inline constexpr const char* kBuyButton = "BuyHarpoonButton";

// The buy button once a finger could press it: shown, drawn and interactable.
inline engine::GameObject* PressableBuyButton(engine::World& world) {
    auto* go = world.FindByName(kBuyButton);
    if (!go) return nullptr;
    auto* button = go->GetComponent<engine::Button>();
    auto* graphic = button ? button->targetGraphic() : nullptr;
    if (!button || !button->IsInteractable() || !graphic || !graphic->isRaycastable()) return nullptr;
    return go;
}

inline void PushMouse(Uint32 type, glm::vec2 at) {
    auto* window = engine::sdl::GameWindow::Active();
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window->windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
}

// Finger down at the window pixel where the object is drawn; the caller lets it up.
inline glm::vec2 PressDrawn(engine::GameObject& go) {
    const glm::vec2 at =
        engine::sdl::GameWindow::Active()->mouseMapping().ScreenToWindow(engine::Input::ScreenCenterOf(go));
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    return at;
}

// Steps of a window test by frame number; a step may add later ones.
class FrameSteps {
public:
    void At(int64_t frame, std::function<void(engine::World&)> step) { steps_.emplace(frame, std::move(step)); }
    void Run(engine::World& world, int64_t frame) {
        auto [first, last] = steps_.equal_range(frame);
        std::vector<std::function<void(engine::World&)>> due;
        for (auto it = first; it != last; ++it) due.push_back(std::move(it->second));
        steps_.erase(first, last);
        for (auto& step : due) step(world);
    }

private:
    std::multimap<int64_t, std::function<void(engine::World&)>> steps_;
};

// Pixels of two screenshots that differ, in the square of that radius around a point.
inline int DifferingAround(const engine::sdl::testing::DecodedPng& a, const engine::sdl::testing::DecodedPng& b,
                           glm::ivec2 at, int radius) {
    int n = 0;
    for (int y = at.y - radius; y <= at.y + radius; ++y)
        for (int x = at.x - radius; x <= at.x + radius; ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
        }
    return n;
}

}  // namespace window_test

#endif  // THROWLINE_WINDOW
