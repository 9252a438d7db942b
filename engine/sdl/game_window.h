#pragma once
// The desktop window: a resizable portrait window that shows the engine screen, turns the
// left mouse button into the primary finger (engine::Input, the path every other input
// takes), paints the world each frame, paces frames to the display and plays audio.
// Closing the window or pressing Escape ends the run.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdl/screen_mapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {
class World;
}

namespace engine::sdl {

class FramePainter;
class SdlAudioBackend;

struct GameWindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "throwline";
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
    // How the painted frame reaches the screen: copied into the window's own surface (no
    // GL stack in the process), or through SDL's accelerated renderer when asked for.
    bool accelerated = AcceleratedPresentAsked();

    // THROWLINE_PRESENT=accelerated asks for the accelerated renderer; unset, empty or
    // "surface" keeps the surface; anything else is warned about and keeps the surface.
    static bool AcceleratedPresentAsked();
};

class GameWindow {
public:
    // Null, with the reason in error, when there is no display or SDL fails.
    static std::unique_ptr<GameWindow> Open(const GameWindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The open window, or null.
    static GameWindow* Active();

    // Handles what happened since the last call: mouse presses, moves and releases become
    // pointer 0 of World::Current(); false once the player closed the window or hit Escape.
    bool PumpEvents();
    // Real seconds since the previous call (the first call: one display frame), at most a
    // quarter second so a stall does not jump the game.
    float NextFrameDelta();
    // Tests that must not depend on the machine's speed step fixed frames in the window too;
    // 0 goes back to real deltas.
    void SetFixedFrameDelta(float seconds) { fixedDelta_ = seconds; }
    // Paints the world, shows it and waits out the rest of the display's frame.
    void Present(const World& world);
    // Paints the world and writes the window's image as PNG.
    bool SaveScreenshot(const World& world, const std::string& path);

    // Window coordinates (the ones mouse events carry) to and from engine screen points.
    ScreenMapping mouseMapping() const;
    uint32_t windowId() const;
    // Frames a second the window paces to: the display's rate, lowered to the game's
    // target frame rate when it sets one.
    int frameRate() const;
    // How frames reach the screen: "surface" (the window's own), else the SDL renderer's name.
    std::string presentPath() const;
    const SdlAudioBackend& audio() const { return *audio_; }

private:
    GameWindow() = default;
    void Handle(const SDL_Event& e);
    void Release();
    // Paints the frame; returns where its top-left corner goes in the output.
    glm::ivec2 Paint(const World& world);
    // Shows the painted frame.
    void Show(glm::ivec2 origin);
    ScreenMapping OutputMapping() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // only when presenting through SDL's accelerated renderer
    SDL_Texture* texture_ = nullptr;
    glm::ivec2 textureSize_{0};
    std::unique_ptr<FramePainter> painter_;
    std::unique_ptr<SdlAudioBackend> audio_;
    bool closed_ = false;
    bool pressed_ = false;
    glm::vec2 lastPointer_{0.f};
    uint64_t lastDelta_ = 0;
    float fixedDelta_ = 0.f;
    uint64_t lastPresent_ = 0;
};

}  // namespace engine::sdl
