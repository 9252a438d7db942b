/*
 * Tests the desktop window end to end on a virtual X display, plus the two environment settings
 * for presenting and paint threads. The fixture shares one display across the suite and opens a
 * fresh window for each test. Input is pushed into SDL's own queue, so it passes through
 * PumpEvents, the world's step and Present just as in a run, and results are read back as PNG
 * screenshots, surface pixels, logged pointer states or recorded sounds. With the engine screen at
 * 1080x1920 and the default window at 540x960, one window pixel covers two screen points.
 */
#include "engine/sdl/game_window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/application.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/sdl/painter_threads.h"
#include "engine/sdl/png_test_support.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/xvfb_display.h"
#include "engine/testing/log_capture.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_test_helpers.h"
#include "engine/ui_text.h"
#include "engine/world.h"

// The system's message bus library keeps a read buffer for the whole process once SDL's
// video has talked to it; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

namespace fs = std::filesystem;
using engine::sdl::GameWindow;
using namespace engine::ui_test;

// A fixed step, so the world advances equally on fast and slow machines.
constexpr float kFrame = 1.f / 60.f;

// Where the primary pointer is, frame by frame, as game code reads it.
struct PointerLog : engine::Component {
    struct Frame {
        bool down, held, up;
        glm::vec2 at;
    };
    // Only frames in which the pointer is down, held or released are added. An empty list
    // therefore means no touch at all, and the list's length is the touch's length in frames.
    std::vector<Frame> frames;
    void Update() override {
        using engine::Input;
        if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0))
            frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                              Input::mousePosition()});
    }
};

// Tests may reset or replace window themselves, as only one can be open at a time; TearDown copes
// with a window that is already gone. The world belongs to the test, not to the window, and
// outlives it.
class GameWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display = new engine::sdl::testing::XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(display->ok()) << display->error();
        engine::Screen::SetSize(1080, 1920);
        std::string why;
        // Default options read THROWLINE_PRESENT, so the environment decides how these windows
        // present unless a test overrides it.
        window = GameWindow::Open({}, why);
        ASSERT_TRUE(window) << why;
        // The process id keeps test processes running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("game_window_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        window.reset();
        fs::remove_all(dir);
    }

    // The X server applies a new size asynchronously, so events are pumped for about 50 ms to let
    // it settle before anything is measured.
    void Resize(int w, int h) {
        SDL_SetWindowSize(SDL_GetWindowFromID(window->windowId()), w, h);
        for (int i = 0; i < 10; ++i) {
            window->PumpEvents();
            SDL_Delay(5);
        }
    }

    // Pushes a real SDL mouse event into the queue the window reads.
    void Mouse(Uint32 type, glm::vec2 at) {
        // The window id has to be the real one, because the window ignores mouse events meant for
        // others. Positions are cut to whole pixels, as SDL carries integers.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window->windowId();
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = window->windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // One frame as the runner plays it.
    bool Frame() {
        // Events come before the step, so a press pushed before Frame is seen by the components in
        // that same frame. The result is false once the window has been closed.
        bool open = window->PumpEvents();
        world.Step(kFrame);
        window->Present(world);
        return open;
    }

    std::optional<engine::sdl::testing::DecodedPng> Shot(const std::string& name) {
        std::string path = (dir / name).string();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. Callers must check the optional before using it.
        EXPECT_TRUE(window->SaveScreenshot(world, path));
        std::string why;
        auto png = engine::sdl::testing::ReadPngFile(path, why);
        EXPECT_TRUE(png) << why;
        return png;
    }

    static engine::sdl::testing::XvfbDisplay* display;
    engine::World world;
    std::unique_ptr<GameWindow> window;
    fs::path dir;
};

engine::sdl::testing::XvfbDisplay* GameWindowTest::display = nullptr;

TEST_F(GameWindowTest, AClickOnTheDrawnButtonClicksItWhateverTheWindowShape) {
    auto* canvas = MakeCanvas(world, "Canvas");
    auto* face = MakeImage(world, "BuyButton", T(canvas), {600, 300, 360, 180});
    face->SetColor({1.f, 0.55f, 0.1f, 1.f});
    int clicks = 0;
    face->gameObject().AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Frame();

    struct Case {
        int w, h;
    };
    // The engine screen is 9:16, so the three shapes give no bars, bars at the sides and bars
    // above and below. At 900x800 the shown area is 450 wide, which leaves 225 on each side.
    const Case cases[] = {{540, 960}, {900, 800}, {500, 1000}};
    for (const auto& c : cases) {
        Resize(c.w, c.h);
        int before = clicks;
        // The centre of the button: 600 + 360 / 2 = 780 and 300 + 180 / 2 = 390, in engine screen
        // points.
        glm::vec2 at = window->mouseMapping().ScreenToWindow({780.f, 390.f});
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        // The release goes into a frame of its own, so the game sees the press and the release in
        // separate steps.
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frame();
        EXPECT_EQ(clicks, before + 1) << c.w << "x" << c.h;

        // The button is drawn where the click landed; the bars stay dark.
        auto png = Shot("shot.png");
        ASSERT_TRUE(png);
        EXPECT_EQ(png->width, c.w);
        EXPECT_EQ(png->height, c.h);
        const uint8_t* px = png->At(static_cast<int>(at.x), static_cast<int>(at.y));
        // The face colour (1, 0.55, 0.1) has red above green above blue. Comparing the order
        // avoids depending on exact values.
        EXPECT_GT(px[0], px[1]) << c.w << "x" << c.h;
        EXPECT_GT(px[1], px[2]) << c.w << "x" << c.h;
        glm::vec2 origin = window->mouseMapping().viewportOrigin();
        // Pixel 1 is sampled, so a bar has to be at least two pixels wide to be tested; the shape
        // without bars skips these checks.
        if (origin.x >= 2.f) {
            EXPECT_LT(png->At(1, c.h / 2)[2], 60) << "side bar";
        }
        if (origin.y >= 2.f) {
            EXPECT_LT(png->At(c.w / 2, 1)[2], 60) << "top bar";
        }

        // Off the shown screen (on a bar) a press is no touch at all.
        if (origin.x >= 2.f) {
            Mouse(SDL_MOUSEBUTTONDOWN, {1.f, at.y});
            Frame();
            EXPECT_FALSE(engine::Input::GetMouseButton(0));
            // The press never became a touch, so this release must be ignored as well and must not
            // add a click for the next shape.
            Mouse(SDL_MOUSEBUTTONUP, {1.f, at.y});
            Frame();
        }
    }
}

TEST_F(GameWindowTest, ADragIsOneTouchFromPressToRelease) {
    auto* log = world.CreateGameObject("log")->AddComponent<PointerLog>();
    Frame();
    auto m = window->mouseMapping();
    // Moving with no button down is not a finger on the glass.
    Mouse(SDL_MOUSEMOTION, {50.f, 50.f});
    Frame();
    EXPECT_TRUE(log->frames.empty());

    const glm::vec2 path[] = {{100.f, 500.f}, {200.f, 480.f}, {300.f, 460.f}};
    Mouse(SDL_MOUSEBUTTONDOWN, path[0]);
    Frame();
    Mouse(SDL_MOUSEMOTION, path[1]);
    Frame();
    Mouse(SDL_MOUSEMOTION, path[2]);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, path[2]);
    Frame();
    // One entry per frame: press, two moves, release. The earlier hover added none, so the indexes
    // match the path directly.
    ASSERT_EQ(log->frames.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // The release happens where the last move ended, so entries 2 and 3 both expect path[2].
        glm::vec2 want = m.WindowToScreen(path[std::min<size_t>(i, 2)]);
        EXPECT_NEAR(log->frames[i].at.x, want.x, 0.01f) << i;
        EXPECT_NEAR(log->frames[i].at.y, want.y, 0.01f) << i;
        EXPECT_EQ(log->frames[i].down, i == 0) << i;
        // On the release frame the button reads as up and no longer as held.
        EXPECT_EQ(log->frames[i].held, i < 3) << i;
        EXPECT_EQ(log->frames[i].up, i == 3) << i;
    }
}

TEST_F(GameWindowTest, EscapeOrClosingTheWindowEndsTheRun) {
    struct Case {
        const char* what;
        SDL_Event event;
    };
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.windowID = window->windowId();
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = window->windowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event otherKey = escape;
    otherKey.key.keysym.sym = SDLK_SPACE;
    const Case cases[] = {{"escape", escape}, {"quit", quit}, {"close", close}};

    EXPECT_TRUE(window->PumpEvents());
    // Space differs from the Escape event only in its key, so this shows that the key decides and
    // not the event type.
    SDL_PushEvent(&otherKey);
    EXPECT_TRUE(window->PumpEvents()) << "other keys do not quit";
    for (const auto& c : cases) {
        // A closed window stays closed, so each case needs a new one, and the old one must go
        // first because Open refuses a second.
        window.reset();
        std::string why;
        window = GameWindow::Open({}, why);
        ASSERT_TRUE(window) << why;
        SDL_Event e = c.event;
        // The events were built with the first window's id. The close event would be ignored by
        // the new window unless it carried the new id.
        if (e.type == SDL_KEYDOWN) e.key.windowID = window->windowId();
        if (e.type == SDL_WINDOWEVENT) e.window.windowID = window->windowId();
        SDL_PushEvent(&e);
        EXPECT_FALSE(window->PumpEvents()) << c.what;
    }
}

TEST_F(GameWindowTest, TheSceneAndTextsAreDrawnUnderTheScreens) {
    auto* cam = world.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    cam->gameObject().SetTag("MainCamera");
    auto* box = world.CreateGameObject("crate");
    box->transform().SetPosition({0.f, 0.f, 6.f});
    auto* r = box->AddComponent<engine::MeshRenderer>();
    r->size = glm::vec3(1.5f);
    r->material()->color = {0.1f, 0.3f, 0.9f, 1.f};
    auto* canvas = MakeCanvas(world, "Canvas");
    auto* panel = MakeImage(world, "Panel", T(canvas), {0, 1600, 1080, 320});
    panel->SetColor({0.05f, 0.05f, 0.05f, 1.f});
    auto* text = MakeBox(world, "Title", T(canvas), {0, 1600, 1080, 320})->AddComponent<engine::Text>();
    text->SetText("<size=120>LEVEL 1</size>");
    Frame();

    auto png = Shot("scene.png");
    ASSERT_TRUE(png);
    // The middle of the 540x960 image. The crate's blue is 0.9 against 0.1 for red, so a margin of
    // 60 leaves room for shading.
    const uint8_t* centre = png->At(270, 480);
    EXPECT_GT(centre[2], centre[0] + 60) << "the blue crate in the middle";
    // The title is white on the dark panel: some of the panel's pixels are bright.
    int bright = 0, dark = 0;
    // Engine y runs upwards and image rows run downwards: the panel from 1600 to 1920 is the top
    // 320 points, which at half scale are rows 0 to 159.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 540; ++x) {
            const uint8_t* p = png->At(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++bright;
            if (p[0] < 30 && p[1] < 30 && p[2] < 30) ++dark;
        }
    EXPECT_GT(bright, 300) << "text pixels";
    EXPECT_GT(dark, bright) << "the panel around them";
}

TEST_F(GameWindowTest, SoundsGoThroughTheWindowsAudio) {
    const engine::AudioClip* clip = engine::AudioClip::Register("merge_pop", 0.5f);
    auto* source = world.CreateGameObject("sfx")->AddComponent<engine::AudioSource>();
    // Keeps the explicit Play below as the only sound, so that exactly one is recorded.
    source->playOnAwake = false;
    source->clip = clip;
    source->Play();
    ASSERT_EQ(window->audio().plays().size(), 1u);
    EXPECT_EQ(window->audio().plays()[0].clip, "merge_pop");
    EXPECT_EQ(window->audio().soundingCount(), 1);
    source->Stop();
    EXPECT_EQ(window->audio().soundingCount(), 0);
    // Closing must unhook the window's backend before freeing it. Comparing addresses shows that
    // the engine is back on its default recorder and not on another backend.
    window.reset();
    EXPECT_EQ(&engine::AudioBackend::Current(), &engine::RecordingAudioBackend::Default())
        << "a closed window puts the recorder back";
}

// Libraries of a GL stack mapped into this process.
std::vector<std::string> GlLibrariesLoaded() {
    // Linux lists every mapping of the process here, so a library with several segments can appear
    // more than once. The break stops a line that matches two names from being added twice.
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> found;
    for (std::string line; std::getline(maps, line);)
        for (const char* lib : {"libGL", "libEGL", "_dri.so", "libgallium"})
            if (line.find(lib) != std::string::npos) {
                // Keeps the line from its first slash on, which is the library's path, or the
                // whole line when it has none.
                found.push_back(line.substr(line.find('/') == std::string::npos ? 0 : line.find('/')));
                break;
            }
    return found;
}

// An environment variable set for one scope, put back afterwards.
class EnvSetting {
public:
    // The old value is copied at once, because the pointer from getenv may not survive the setenv
    // or unsetenv that follows. A null value removes the variable. Only the pointer to the name is
    // kept, so the name must outlive the object.
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvSetting() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set before, which differs from being set to an empty string:
    // the destructor unsets it in the first case and restores "" in the second.
    std::optional<std::string> old_;
};

TEST_F(GameWindowTest, TheFrameIsShownThroughTheWindowSurfaceWithNoGlStack) {
    // The fixture's window was opened under the outside environment, so it is replaced by one
    // opened after the variables are cleared. SDL also reads hints from variables of the same
    // name, which could override the window's own choice.
    window.reset();
    // Nothing from outside asks SDL for a renderer or a surface kind: the window chooses.
    EnvSetting driver("SDL_RENDER_DRIVER", nullptr), surface("SDL_FRAMEBUFFER_ACCELERATION", nullptr),
        present("THROWLINE_PRESENT", nullptr);
    std::string why;
    window = GameWindow::Open({}, why);
    ASSERT_TRUE(window) << why;
    EXPECT_EQ(window->presentPath(), "surface");
    auto* cam = world.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    cam->gameObject().SetTag("MainCamera");
    auto* box = world.CreateGameObject("crate");
    box->transform().SetPosition({0.f, 0.f, 6.f});
    auto* r = box->AddComponent<engine::MeshRenderer>();
    r->size = glm::vec3(1.5f);
    r->material()->color = {0.9f, 0.3f, 0.1f, 1.f};
    Frame();
    // What the window's surface holds is the frame, in its colours.
    SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(window->windowId()));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->format->BytesPerPixel, 4);
    std::vector<glm::u8vec3> onSurface;
    for (glm::ivec2 at : {glm::ivec2(270, 480), glm::ivec2(5, 5), glm::ivec2(530, 950)}) {
        Uint32 value = 0;
        // Rows are found through the pitch, and SDL_GetRGB then decodes the value by the surface's
        // own format, so the check holds for either channel order.
        std::memcpy(&value, static_cast<const uint8_t*>(shown->pixels) + at.y * shown->pitch + at.x * 4, 4);
        glm::u8vec3 c;
        SDL_GetRGB(value, shown->format, &c.r, &c.g, &c.b);
        onSurface.push_back(c);
    }
    auto png = Shot("surface.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 540);
    EXPECT_GT(onSurface[0].r, onSurface[0].b + 60) << "the orange crate in the middle";
    size_t i = 0;
    for (glm::ivec2 at : {glm::ivec2(270, 480), glm::ivec2(5, 5), glm::ivec2(530, 950)}) {
        const uint8_t* p = png->At(at.x, at.y);
        // The world has not stepped since Frame, so both pictures must agree. This compares two
        // routes: Present paints straight into the surface, while a screenshot paints first and
        // copies afterwards.
        EXPECT_EQ(glm::u8vec3(p[0], p[1], p[2]), onSurface[i++]) << at.x << "," << at.y;
    }
    const std::vector<std::string> gl = GlLibrariesLoaded();
    // The message is evaluated only when the check fails, and then gl has at least one entry, so
    // front() is valid.
    EXPECT_TRUE(gl.empty()) << gl.front();
}

TEST_F(GameWindowTest, WhatTheGameCopiesIsOnTheDesktopsClipboardWhileTheWindowIsOpen) {
    engine::Application::SetClipboard("{\"level\":12}");
    // Asks SDL directly rather than the engine, so a copy kept only inside the engine would not
    // pass.
    char* desktop = SDL_GetClipboardText();
    ASSERT_NE(desktop, nullptr);
    EXPECT_STREQ(desktop, "{\"level\":12}");
    SDL_free(desktop);

    // The other direction: text put on the desktop's clipboard from elsewhere is what the engine
    // reads back.
    ASSERT_EQ(SDL_SetClipboardText("pasted from outside"), 0) << SDL_GetError();
    EXPECT_EQ(engine::Application::clipboard(), "pasted from outside");

    window.reset();
    engine::Application::SetClipboard("after the window");
    EXPECT_EQ(engine::Application::clipboard(), "after the window") << "the engine keeps its own copy again";
}

TEST(GameWindowOptionsTest, ThePresentSettingAsksForTheAcceleratedRendererOnlyByName) {
    struct Case {
        const char* value;  // null: unset
        bool accelerated;
        bool warned;
    };
    // Unset and empty both keep the surface silently. "Accelerated" with a capital is an unknown
    // value, so it warns just as "gl" does.
    const Case cases[] = {
        {nullptr, false, false}, {"", false, false},           {"surface", false, false},
        {"accelerated", true, false}, {"gl", false, true}, {"Accelerated", false, true},
    };
    for (const auto& c : cases) {
        EnvSetting present("THROWLINE_PRESENT", c.value);
        engine::testing::LogCapture warnings(engine::LogType::Warning);
        EXPECT_EQ(engine::sdl::GameWindowOptions::AcceleratedPresentAsked(), c.accelerated) << (c.value ? c.value : "unset");
        EXPECT_EQ(warnings.messages.size(), c.warned ? 1u : 0u) << (c.value ? c.value : "unset");
    }
}

TEST(GameWindowOptionsTest, ThePaintThreadsSettingTakesACountAndWarnsOfAnythingElse) {
    // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 1; a
    // machine with 16 threads gets 4.
    const int byDefault = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    struct Case {
        const char* value;  // null: unset
        int threads;        // 0: the default
        bool warned;
    };
    // A count above the limit is lowered to 64 without a warning. Zero, words and a number with
    // trailing characters such as "2x" are rejected whole: they warn and fall back to the default.
    const Case cases[] = {
        {nullptr, 0, false}, {"", 0, false},   {"1", 1, false},   {"3", 3, false},
        {"200", 64, false},  {"0", 0, true},   {"two", 0, true},  {"2x", 0, true},
    };
    for (const auto& c : cases) {
        EnvSetting threads("THROWLINE_PAINT_THREADS", c.value);
        engine::testing::LogCapture warnings(engine::LogType::Warning);
        EXPECT_EQ(engine::sdl::PainterThreads::DefaultThreads(), c.threads ? c.threads : byDefault) << (c.value ? c.value : "unset");
        EXPECT_EQ(warnings.messages.size(), c.warned ? 1u : 0u) << (c.value ? c.value : "unset");
    }
}

}  // namespace
