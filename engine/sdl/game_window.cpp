/*
 * Opens the single game window and runs its per-frame work: input in, picture and sound out. Open
 * builds the SDL window, then a renderer or the window's surface, then the painter and audio, and
 * only at the end registers the window as active and routes the engine's audio and clipboard
 * through it; the destructor undoes this. Each frame PumpEvents feeds SDL events to Handle, which
 * injects them into Input and Keyboard, and Present then paints the world and paces the loop.
 * Mouse positions and painted pixels go through separate ScreenMappings, because window
 * coordinates and output pixels can differ.
 */
#include "engine/sdl/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/keyboard.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/sdl/frame_painter.h"
#include "engine/sdl/png_writer.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/world.h"

namespace engine::sdl {

namespace {
// Not an owner: Open's caller holds the window. It is set as Open's last step and cleared by the
// destructor, so an Open that fails leaves it null and can be tried again.
GameWindow* g_active = nullptr;
constexpr float kMaxDelta = 0.25f;
}  // namespace

// Each failure path must leave SDL as it found it. The video and events subsystems are reference
// counted, so every return after a successful SDL_InitSubSystem needs exactly one
// SDL_QuitSubSystem, made either here or by the destructor.
std::unique_ptr<GameWindow> GameWindow::Open(const GameWindowOptions& options, std::string& error) {
    if (g_active) {
        error = "a window is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    // A renderer that cannot be created is not an error: renderer_ stays null and the surface
    // branch below takes over. From then on a null renderer_ is what selects the surface path
    // everywhere else.
    if (options.accelerated) {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!w->renderer_)
            Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() + "): using the window's surface");
    }
    if (!w->renderer_) {
        // The frame is drawn in software: the window's own surface shows it without a GL
        // stack, which SDL would otherwise load to back that surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Fetched once here so that a window that cannot be drawn to fails in Open, with a reason,
        // instead of on the first frame.
        if (!SDL_GetWindowSurface(w->window_)) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            SDL_DestroyWindow(w->window_);
            // w is still destroyed on return. With window_ null its destructor skips the window
            // and the subsystem quit, which would otherwise happen twice.
            w->window_ = nullptr;
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return nullptr;
        }
    }
    w->painter_ = std::make_unique<FramePainter>(options.fontDir);
    w->audio_ = std::make_unique<SdlAudioBackend>();
    w->audio_->Open();
    AudioBackend::Set(w->audio_.get());
    // Game code copies through the engine (the console's exported prefs): in the window that
    // is the desktop's clipboard, so the text can be pasted outside the game.
    Application::SetClipboardBackend(
        [] {
            // SDL hands over a buffer that must go back through SDL_free, so the text is copied
            // into a string first.
            char* text = SDL_GetClipboardText();
            std::string copied = text ? text : "";
            SDL_free(text);
            return copied;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    g_active = w.get();
    return w;
}

GameWindow::~GameWindow() {
    // The clipboard lambdas capture nothing, but they call into SDL video, so they are removed
    // before the subsystem is shut down below.
    if (g_active == this) {
        g_active = nullptr;
        Application::SetClipboardBackend(nullptr, nullptr);
    }
    // The engine was given a raw pointer, so it has to let go before audio_ is freed. A different
    // backend installed in the meantime is left in place.
    if (&AudioBackend::Current() == audio_.get()) AudioBackend::Set(nullptr);
    audio_.reset();
    painter_.reset();
    // Children before parents: the texture belongs to the renderer, and the renderer to the
    // window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last user of SDL also lets go of what it holds for the whole process.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

GameWindow* GameWindow::Active() { return g_active; }

bool GameWindowOptions::AcceleratedPresentAsked() {
    // Runs whenever options are built without an explicit value for accelerated, so a bad setting
    // warns each time. The match is exact and case-sensitive: "Accelerated" warns and gives false.
    const char* asked = std::getenv("THROWLINE_PRESENT");
    const std::string value = asked ? asked : "";
    if (value == "accelerated") return true;
    if (!value.empty() && value != "surface")
        Log::Warning("window: THROWLINE_PRESENT=" + value + " is neither surface nor accelerated: using the surface");
    return false;
}

std::string GameWindow::presentPath() const {
    SDL_RendererInfo info{};
    if (!renderer_) return "surface";
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "renderer";
}

uint32_t GameWindow::windowId() const { return SDL_GetWindowID(window_); }

// Mouse events come in window coordinates, so this uses SDL_GetWindowSize. On a high-DPI display
// OutputMapping sees more pixels: at a scale of 2, a 540x960 window has a 1080x1920 output. Mixing
// the two would put touches in the wrong place.
ScreenMapping GameWindow::mouseMapping() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return ScreenMapping({w, h}, {Screen::width(), Screen::height()});
}

ScreenMapping GameWindow::OutputMapping() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    else SDL_GetWindowSizeInPixels(window_, &w, &h);
    return ScreenMapping({w, h}, {Screen::width(), Screen::height()});
}

int GameWindow::frameRate() const {
    // 60 stands in when SDL reports no rate. The game's target can only lower the result: a 144 Hz
    // display with target 30 gives 30, while 60 Hz with target 120 stays 60. The floor of 1 keeps
    // the divisions by this rate valid.
    SDL_DisplayMode mode{};
    int rate = 60;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) rate = mode.refresh_rate;
    int target = Application::targetFrameRate();
    if (target > 0) rate = std::min(rate, target);
    return std::max(rate, 1);
}

// The queue is drained even after a close event, and closed_ is not reset, so once this returns
// false it keeps doing so for this window.
bool GameWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    return !closed_;
}

void GameWindow::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) closed_ = true;
        // Just these few keys are injected as key presses; typed characters arrive separately as
        // SDL_TEXTINPUT.
        if (e.key.keysym.sym == SDLK_BACKQUOTE) Keyboard::InjectKeyDown(Key::Backquote);
        if (e.key.keysym.sym == SDLK_BACKSPACE) Keyboard::InjectKeyDown(Key::Backspace);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) Keyboard::InjectKeyDown(Key::Return);
        break;
    case SDL_TEXTINPUT:
        if (e.text.windowID == windowId()) Keyboard::InjectText(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != windowId()) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        // A finger cannot stay down on a window that lost the focus.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Release();
        break;
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.windowID != windowId() || e.button.button != SDL_BUTTON_LEFT) break;
        ScreenMapping m = mouseMapping();
        glm::vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // A press on a bar is dropped with pressed_ still false, so the moves and the release that
        // follow it are ignored too.
        if (!m.OnScreen(at)) break;
        // A second press without a release in between first ends the old touch, so that Input gets
        // one up for every down.
        if (pressed_) Release();
        pressed_ = true;
        lastPointer_ = m.WindowToScreen(at);
        Input::InjectPointerDown(0, lastPointer_);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (!pressed_ || e.motion.windowID != windowId()) break;
        ScreenMapping m = mouseMapping();
        // Once a touch has begun it may leave the shown screen. Clamping keeps it at the edge
        // instead of dropping it, and a release over a bar still ends it.
        glm::vec2 at = m.ClampToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        lastPointer_ = m.WindowToScreen(at);
        Input::InjectPointerMove(0, lastPointer_);
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        if (!pressed_ || e.button.windowID != windowId() || e.button.button != SDL_BUTTON_LEFT) break;
        ScreenMapping m = mouseMapping();
        glm::vec2 at = m.ClampToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        lastPointer_ = m.WindowToScreen(at);
        Release();
        break;
    }
    default:
        break;
    }
}

// Ends the touch at the last known position, since a lost focus brings no mouse coordinates.
// Calling it with nothing pressed does nothing.
void GameWindow::Release() {
    if (!pressed_) return;
    pressed_ = false;
    Input::InjectPointerUp(0, lastPointer_);
}

float GameWindow::NextFrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    // Zero marks the first call, when there is no earlier time to subtract: at 60 frames a second
    // the result is 1/60 s.
    float dt = lastDelta_ == 0 ? 1.f / static_cast<float>(frameRate())
                               : static_cast<float>(static_cast<double>(now - lastDelta_) /
                                                    static_cast<double>(SDL_GetPerformanceFrequency()));
    // Updated even while a fixed delta is in force, so that going back to real deltas does not
    // count all the time in between.
    lastDelta_ = now;
    if (fixedDelta_ > 0.f) return fixedDelta_;
    return std::clamp(dt, 0.f, kMaxDelta);
}

namespace {
// Rounds to the nearest pixel, where a plain cast would cut 449.9 down to 449.
glm::ivec2 Rounded(glm::vec2 v) { return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))}; }
}  // namespace

glm::ivec2 GameWindow::Paint(const World& world) {
    const ScreenMapping mapping = OutputMapping();
    const glm::vec2 size = mapping.viewportSize();
    SDL_Surface* surface = renderer_ ? nullptr : SDL_GetWindowSurface(window_);
    // With a renderer there is no surface and bgra stays false, which matches the RGBA32 texture
    // that Show uploads into.
    const bool bgra = surface && FramePainter::BgraSuits(surface->format->format);
    painter_->Paint(world, Rounded(size), bgra);
    return Rounded(mapping.viewportOrigin());
}

void GameWindow::Show(glm::ivec2 origin) {
    if (!renderer_) {
        if (painter_->CopyTo(SDL_GetWindowSurface(window_), origin)) SDL_UpdateWindowSurface(window_);
        return;
    }
    const int w = painter_->width(), h = painter_->height();
    // The texture must have exactly the frame's size, so a resize replaces it. If creation fails
    // texture_ is null, this frame shows only the bar colour, and the next one tries again.
    if (!texture_ || textureSize_ != glm::ivec2(w, h)) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        // The frame is opaque: copied, not blended.
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureSize_ = {w, h};
    }
    const auto bar = FramePainter::kBarColor;
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
    // SDL does not promise to keep the back buffer's content after a present, so the bars are
    // redrawn every time.
    SDL_RenderClear(renderer_);
    if (texture_) {
        SDL_UpdateTexture(texture_, nullptr, painter_->pixels().data(), w * 4);
        SDL_Rect dst{origin.x, origin.y, w, h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
}

void GameWindow::Present(const World& world) {
    if (renderer_) {
        Show(Paint(world));
    } else {
        // Painted straight on: each band's rows go into the window's surface as they are done.
        const ScreenMapping mapping = OutputMapping();
        if (painter_->PaintInto(world, Rounded(mapping.viewportSize()), SDL_GetWindowSurface(window_),
                                Rounded(mapping.viewportOrigin())))
            SDL_UpdateWindowSurface(window_);
    }
    // A present that came back well before the display's frame did not wait for it (no
    // vsync, whatever the renderer claims): wait out the rest ourselves.
    const double period = 1.0 / frameRate();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first present has nothing to measure from. At 60 frames a second the period is 16.7 ms
    // and the limit 13.3 ms: 5 ms spent waits 11 ms (whole milliseconds, rounded down), while 14
    // ms counts as having waited already.
    if (lastPresent_ != 0) {
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
        if (spent < period * 0.8) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
    }
    // Taken after the delay, so the next measurement covers the game's step and painting but not
    // this wait.
    lastPresent_ = SDL_GetPerformanceCounter();
}

bool GameWindow::SaveScreenshot(const World& world, const std::string& path) {
    // Paints once and uses the result twice: copied into an RGBA image of the full output size for
    // the file, and passed to Show for the window. It neither paces nor touches lastPresent_.
    const glm::ivec2 origin = Paint(world);
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    else SDL_GetWindowSizeInPixels(window_, &w, &h);
    // The window's image as shown: the frame and its bars.
    SDL_Surface* image = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (!image || !painter_->CopyTo(image, origin)) {
        Log::Error(std::string("window: cannot make the window's image: ") + SDL_GetError());
        if (image) SDL_FreeSurface(image);
        return false;
    }
    Show(origin);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Copied row by row because a surface's pitch may be larger than its pixels need, while the
    // writer gets tightly packed rows: 540 pixels take 2160 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * static_cast<size_t>(w) * 4],
                    static_cast<const uint8_t*>(image->pixels) + static_cast<size_t>(y) * static_cast<size_t>(image->pitch),
                    static_cast<size_t>(w) * 4);
    SDL_FreeSurface(image);
    bool ok = PngWriter::Write(path, w, h, rgba.data());
    if (ok) Log::Info("window: screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return ok;
}

}  // namespace engine::sdl
