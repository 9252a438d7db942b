// The game in its desktop window, end to end: real SDL mouse events on a private X display.
#ifdef THROWLINE_WINDOW

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "game/game_scenes.h"
#include "app/run_test_support.h"
#include "app/runner.h"
#include "app/window_run_test_support.h"
#include "engine/camera.h"
#include "engine/debug_console.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/launch_options.h"
#include "engine/prefs_store.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/png_test_support.h"
#include "engine/state_dump.h"
#include "engine/ui_button.h"
#include "engine/ui_graphic.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_model_controller.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/hook_object.h"
#include "presentation/rope_controller.h"
#include "engine/particle_system.h"

// The system's message bus library keeps a read buffer for the whole process once SDL's
// video has talked to it; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

using namespace window_test;

// Objects standing on the board's cells; -1 without a board in the dump.
int BoardObjects(const ordered_json& dump) {
    if (!dump.contains("board")) return -1;
    const ordered_json& board = dump["board"];
    const ordered_json& cells = board.is_object() && board.contains("cells") ? board["cells"] : board;
    if (!cells.is_array()) return -1;
    int n = 0;
    for (auto& cell : cells)
        if (cell.contains("object") && !cell["object"].is_null()) ++n;
    return n;
}

void PushMotion(glm::vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = engine::sdl::GameWindow::Active()->windowId();
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
}

// Where the window shows a world point.
glm::vec2 DrawnAt(const glm::vec3& world) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return engine::sdl::GameWindow::Active()->mouseMapping().ScreenToWindow({s.x, s.y});
}

TEST(WindowRunTest, ClickingTheDrawnBuyButtonBuysAHookAndTheScreenshotShowsTheGame) {
    WindowTestRun run("throwline_window");
    ASSERT_TRUE(run.ready());
    const fs::path& dir = run.dir;
    run_test::TutorialSeen(dir / "data");
    std::string shot = (dir / "shot.png").string();

    // Found by where it is drawn: its rect's centre on the engine screen, through the
    // window's own mapping to window pixels, pressed and released one frame apart.
    ordered_json before;
    int64_t pressedAt = -1, seenAt = -1;
    std::vector<std::pair<std::string, glm::ivec2>> drawnAt;
    bool sawButton = false;
    Runner runner(RegisterGameScenes);
    runner.AddFrameHook([&](engine::World& world, int64_t frame) {
        auto* window = engine::sdl::GameWindow::Active();
        ASSERT_NE(window, nullptr);
        if (pressedAt < 0) {
            auto* button = PressableBuyButton(world);
            if (!button) return;
            sawButton = true;
            // Let the screen finish fading in, as a player would wait to see it.
            if (seenAt < 0) seenAt = frame;
            if (frame < seenAt + 30) return;
            before = engine::StateDump::Collect();
            glm::vec2 at = window->mouseMapping().ScreenToWindow(engine::Input::ScreenCenterOf(*button));
            PushMouse(SDL_MOUSEBUTTONDOWN, at);
            pressedAt = frame;
            return;
        }
        if (frame == pressedAt + 1) {
            auto* button = world.FindByName(kBuyButton);
            glm::vec2 at = window->mouseMapping().ScreenToWindow(engine::Input::ScreenCenterOf(*button));
            PushMouse(SDL_MOUSEBUTTONUP, at);
        }
        if (frame == pressedAt + 40) {
            // Where the screenshot should show the buttons, the board and the lane.
            auto mark = [&](const std::string& what, glm::vec2 screenPoint) {
                drawnAt.emplace_back(what, glm::ivec2(window->mouseMapping().ScreenToWindow(screenPoint)));
            };
            for (const char* name : {kBuyButton, "ThrowButton"})
                if (auto* go = world.FindByName(name)) mark(name, engine::Input::ScreenCenterOf(*go));
            auto* camera = engine::Camera::main();
            // The first of these renderers the camera sees.
            auto markSeen = [&](const std::string& what, const std::vector<engine::MeshRenderer*>& renderers) {
                for (auto* r : renderers) {
                    if (!camera || !r->isActiveAndEnabled() || r->gameObject().name() == "Ground") continue;
                    glm::vec3 s = camera->WorldToScreenPoint(r->bounds().center);
                    if (s.z <= 0.f || s.x < 0.f || s.y < 0.f || s.x >= 1080.f || s.y >= 1920.f) continue;
                    mark(what, {s.x, s.y});
                    return;
                }
            };
            std::vector<engine::MeshRenderer*> cells;
            for (auto* cell : world.FindObjectsOfType<Grid>())
                for (auto* r : cell->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) cells.push_back(r);
            markSeen("board cell", cells);
            // The lane: what stands on it.
            if (auto* lane = world.FindByName("LevelObjectParent"))
                markSeen("lane object", lane->GetComponentsInChildren<engine::MeshRenderer>());
            world.RequestQuit();
        }
    });

    std::ostringstream out, err;
    const int code = RunWindow(
        runner, {"--frames", "1500", "--dump-state", "--data-dir", (dir / "data").string(), "--screenshot", shot}, out,
        err);
    ASSERT_EQ(code, 0) << err.str();
    ASSERT_TRUE(sawButton) << "no pressable " << kBuyButton << " in 1500 frames";
    ASSERT_GT(pressedAt, 0);

    ordered_json after = ordered_json::parse(out.str());
    EXPECT_EQ(after["scene"], 1);
    ASSERT_TRUE(after.contains("board")) << out.str();
    EXPECT_EQ(BoardObjects(after), BoardObjects(before) + 1) << "before: " << before.dump() << "\nafter: " << after.dump();
    if (before.contains("money") && after.contains("money")) {
        EXPECT_LT(after["money"], before["money"]) << "the hook is paid for";
    }
    EXPECT_TRUE(after["scriptErrors"].empty());

    std::string why;
    auto png = engine::sdl::testing::ReadPngFile(shot, why);
    ASSERT_TRUE(png) << why;
    EXPECT_EQ(png->width, 540);
    EXPECT_EQ(png->height, 960);
    // Each thing stands out from the background of its row (the left edge is sky or bar).
    std::set<std::string> shown;
    for (auto& [name, at] : drawnAt) {
        if (at.x <= 4 || at.y < 0 || at.x >= png->width || at.y >= png->height) continue;
        const uint8_t* p = png->At(at.x, at.y);
        const uint8_t* edge = png->At(1, at.y);
        int diff = std::abs(p[0] - edge[0]) + std::abs(p[1] - edge[1]) + std::abs(p[2] - edge[2]);
        if (diff > 60) shown.insert(name);
    }
    for (const char* name : {kBuyButton, "ThrowButton", "board cell", "lane object"})
        EXPECT_TRUE(shown.count(name)) << name << " is not drawn on the screenshot (no such object, or off screen)";
    fs::remove_all(dir);
}

// A finger's drag through window events: down at from, one move a frame for kMoves frames
// to to, held there a few frames (held runs then), up at to. Returns the frame of the up.
int64_t ScheduleDrag(FrameSteps& steps, int64_t start, glm::vec2 from, glm::vec2 to,
                     std::function<void(engine::World&)> held) {
    constexpr int kMoves = 12;
    steps.At(start, [from](engine::World&) { PushMouse(SDL_MOUSEBUTTONDOWN, from); });
    for (int i = 1; i <= kMoves; ++i)
        steps.At(start + i, [=](engine::World&) { PushMotion(from + (to - from) * (float(i) / float(kMoves))); });
    steps.At(start + kMoves + 3, std::move(held));
    steps.At(start + kMoves + 4, [to](engine::World&) { PushMouse(SDL_MOUSEBUTTONUP, to); });
    return start + kMoves + 4;
}

// Points of the lane and of a board grown to its five rows that the tap hint's parts cover.
std::vector<std::string> UnderTheTapHint(engine::World& world) {
    std::vector<engine::Rect> hint;
    for (const char* part : {"IntroTapButton", "IntroImage", "IntroFinger"})
        if (auto* go = world.FindByName(part, true))
            hint.push_back(go->GetComponent<engine::RectTransform>()->GetScreenRect());
    std::vector<std::pair<std::string, glm::vec3>> points;
    constexpr float kCell = 2.f;
    // The camera frames the board from its start anchor, which moves back a row's depth for
    // every row added: a board grown to five rows is seen as the rows there are now and
    // those to come, all moved forward by the depth of the rows to come.
    int rows = 0;
    while (GridManager::Instance()->gridController()->GetGridByXZ(0, rows)) ++rows;
    const float framedAhead = kCell * static_cast<float>(5 - rows);
    for (int x = 0; x < 5; ++x) {
        Grid* first = GridManager::Instance()->gridController()->GetGridByXZ(x, 0);
        if (!first) continue;
        for (int z = 0; z < 5; ++z) {
            const glm::vec3 centre = first->transform().position() + glm::vec3(0.f, 0.f, framedAhead - kCell * z);
            // The centre and the two front corners.
            for (glm::vec3 offset : {glm::vec3(0.f), glm::vec3(-1.f, 0.f, -1.f), glm::vec3(1.f, 0.f, -1.f)})
                points.emplace_back("cell " + std::to_string(x) + "," + std::to_string(z), centre + offset);
        }
    }
    if (auto* lane = world.FindByName("LevelObjectParent"))
        for (auto* r : lane->GetComponentsInChildren<engine::MeshRenderer>())
            points.emplace_back("lane " + r->gameObject().name(), r->bounds().center);
    std::vector<std::string> covered;
    for (auto& [what, at] : points) {
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(at);
        for (const engine::Rect& r : hint)
            if (s.z > 0.f && r.Contains({s.x, s.y})) {
                covered.push_back(what);
                break;
            }
    }
    return covered;
}

// How a cell looks, as its view shows it.
struct CellLook {
    bool plate = false;
    bool highlighted = false;
    bool levelBackground = false;
    std::string levelText;
};

CellLook LookOf(Grid& cell) {
    GridModelController* view = cell.gridModelController();
    return {view->plateShown(), view->plateShown() && view->plateMaterial() == view->m_highlightMaterial,
            view->backgroundShown(), view->levelText()};
}

bool Greenish(const uint8_t* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 60; }

TEST(WindowRunTest, AHookReleasedOnTheDrawnCentreOfAnEmptyCellLandsThereAndOnSellIsSold) {
    WindowTestRun run("throwline_window_drop");
    ASSERT_TRUE(run.ready());
    const fs::path& dir = run.dir;
    run_test::TutorialSeen(dir / "data");
    const std::string heldShot = (dir / "held.png").string();

    struct Seen {
        int hooks = 0;
        bool emptyCell = false;
        CellLook targetBefore, targetHeld, targetAfter, movedFrom, soldFrom;
        std::vector<glm::ivec2> targetPlatePixels;  // window pixels of the target's plate, beside the hook
        bool landed = false, movedFromEmptied = false;
        int objectsBeforeSale = -1, objectsAfterSale = -1;
        int moneyBeforeSale = 0, moneyAfterSale = 0;
        bool soldObjectPooled = false;
        bool done = false;
        std::vector<std::string> underHint;  // board and lane points the tap hint covers
    } seen;

    FrameSteps steps;
    int64_t seenButtonAt = -1;
    bool bought = false;
    auto board = [] { return GridManager::Instance()->gridController(); };
    auto objects = [&] {
        int n = 0;
        for (Grid* cell : board()->AllGrids()) n += cell->GetCurrentDragObject() != nullptr;
        return n;
    };
    auto money = [] {
        auto* currency = CurrencyManager::Instance();
        return currency ? currency->money() : 0;
    };
    auto pressPoint = [](DragNDropObjectController& obj) {
        return engine::sdl::GameWindow::Active()->mouseMapping().ScreenToWindow(
            engine::Input::ScreenCenterOf(obj.gameObject()));
    };

    // Sells the hook of `from` on the drawn centre of SELL, then looks at what is left.
    auto sell = [&](engine::World&, int64_t start, engine::Ref<Grid> from) {
        engine::Ref<DragNDropObjectController> hook(from->GetCurrentDragObjectController());
        seen.objectsBeforeSale = objects();
        seen.moneyBeforeSale = money();
        const glm::vec2 sellPad = DrawnAt(GridManager::Instance()->trashGrid()->transform().position());
        const int64_t up = ScheduleDrag(steps, start, pressPoint(*hook), sellPad, [](engine::World&) {});
        steps.At(up + 90, [&, from, hook](engine::World& world) {
            seen.objectsAfterSale = objects();
            seen.moneyAfterSale = money();
            seen.soldObjectPooled = hook && !hook->gameObject().activeSelf();
            if (from) seen.soldFrom = LookOf(*from);
            seen.done = true;
            world.RequestQuit();
        });
    };

    // Moves the first hook onto the drawn centre of the first free cell.
    auto move = [&](engine::World& world, int64_t start) {
        std::vector<Grid*> hooks;
        Grid* empty = nullptr;
        for (Grid* cell : board()->AllGrids()) {
            if (cell->GetCurrentDragObject()) hooks.push_back(cell);
            else if (!empty && cell->IsGridAvailable() && !cell->IsLock()) empty = cell;
        }
        seen.hooks = static_cast<int>(hooks.size());
        seen.emptyCell = empty != nullptr;
        if (hooks.size() != 2 || !empty) {
            world.RequestQuit();
            return;
        }
        engine::Ref<Grid> from(hooks[0]), other(hooks[1]), target(empty);
        engine::Ref<DragNDropObjectController> hook(from->GetCurrentDragObjectController());
        seen.targetBefore = LookOf(*target);
        seen.underHint = UnderTheTapHint(world);
        const glm::vec3 centre = target->transform().position();
        for (float dx : {-0.6f, 0.6f}) seen.targetPlatePixels.emplace_back(DrawnAt(centre + glm::vec3(dx, 0.f, 0.f)));
        const int64_t up = ScheduleDrag(steps, start, pressPoint(*hook), DrawnAt(centre), [&, target](engine::World& w) {
            seen.targetHeld = LookOf(*target);
            engine::sdl::GameWindow::Active()->SaveScreenshot(w, heldShot);
        });
        steps.At(up + 40, [&, up, from, other, target, hook](engine::World& w) {
            seen.landed = target->GetCurrentDragObjectController() == hook.get();
            seen.movedFromEmptied = from->GetCurrentDragObject() == nullptr;
            seen.targetAfter = LookOf(*target);
            seen.movedFrom = LookOf(*from);
            sell(w, up + 41, other);
        });
    };

    Runner runner(RegisterGameScenes);
    runner.AddFrameHook([&](engine::World& world, int64_t frame) {
        steps.Run(world, frame);
        if (bought) return;
        auto* button = PressableBuyButton(world);
        if (!button) return;
        if (seenButtonAt < 0) seenButtonAt = frame;
        if (frame < seenButtonAt + 30) return;
        // A second hook, so one may be sold.
        const glm::vec2 at =
            engine::sdl::GameWindow::Active()->mouseMapping().ScreenToWindow(engine::Input::ScreenCenterOf(*button));
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        steps.At(frame + 1, [at](engine::World&) { PushMouse(SDL_MOUSEBUTTONUP, at); });
        steps.At(frame + 60, [&, frame](engine::World& w) { move(w, frame + 61); });
        bought = true;
    });

    std::ostringstream out, err;
    const int code = RunWindow(runner, {"--frames", "2000", "--data-dir", (dir / "data").string()}, out, err);
    ASSERT_EQ(code, 0) << err.str();
    ASSERT_TRUE(bought) << "no pressable " << kBuyButton;
    ASSERT_EQ(seen.hooks, 2) << "the bought hook is on the board";
    ASSERT_TRUE(seen.emptyCell);

    EXPECT_TRUE(seen.underHint.empty()) << "the tap hint covers " << seen.underHint.front();

    // Held over the empty cell, the cell lights up where it is drawn.
    EXPECT_FALSE(seen.targetBefore.plate);
    EXPECT_TRUE(seen.targetHeld.highlighted) << "the free cell under the held hook is not lit";
    std::string why;
    auto png = engine::sdl::testing::ReadPngFile(heldShot, why);
    ASSERT_TRUE(png) << why;
    for (glm::ivec2 at : seen.targetPlatePixels) {
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < png->width && at.y < png->height);
        EXPECT_TRUE(Greenish(png->At(at.x, at.y))) << "no lit plate drawn at " << at.x << "," << at.y;
    }

    EXPECT_TRUE(seen.landed) << "the hook did not land in the cell it was released over";
    EXPECT_TRUE(seen.movedFromEmptied);
    EXPECT_FALSE(seen.targetAfter.highlighted);
    EXPECT_TRUE(seen.targetAfter.plate);
    EXPECT_EQ(seen.targetAfter.levelText, "1");

    ASSERT_TRUE(seen.done) << "the sale did not finish in time";
    EXPECT_EQ(seen.objectsAfterSale, seen.objectsBeforeSale - 1) << "released on SELL, the hook is not sold";
    EXPECT_TRUE(seen.soldObjectPooled);
    EXPECT_GT(seen.moneyAfterSale, seen.moneyBeforeSale) << "the sale pays";

    // Cells emptied by the move and by the sale look like any empty cell.
    for (const CellLook& look : {seen.movedFrom, seen.soldFrom}) {
        EXPECT_FALSE(look.plate);
        EXPECT_FALSE(look.levelBackground);
        EXPECT_EQ(look.levelText, "");
    }
    fs::remove_all(dir);
}

TEST(WindowRunTest, TheLoaderShowsThePublishersBrandingWhileItWaits) {
    WindowTestRun run("throwline_window_loader");
    ASSERT_TRUE(run.ready());
    const fs::path& dir = run.dir;
    const std::string shot = (dir / "loader.png").string();
    Runner runner(RegisterGameScenes);
    // Well inside the loader's minimum time.
    std::ostringstream out, err;
    const int code =
        RunWindow(runner, {"--frames", "30", "--data-dir", (dir / "data").string(), "--screenshot", shot}, out, err);
    ASSERT_EQ(code, 0) << err.str();
    std::string why;
    auto png = engine::sdl::testing::ReadPngFile(shot, why);
    ASSERT_TRUE(png) << why;
    // The branding colour behind everything, and light writing on it.
    const uint8_t* corner = png->At(2, 2);
    EXPECT_NEAR(corner[0], 48, 2);
    EXPECT_NEAR(corner[1], 24, 2);
    EXPECT_NEAR(corner[2], 103, 2);
    int light = 0;
    for (int y = 0; y < png->height; ++y)
        for (int x = 0; x < png->width; ++x) {
            const uint8_t* p = png->At(x, y);
            light += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    EXPECT_GT(light, 500) << "nothing is written on the loader";
    fs::remove_all(dir);
}

// Writes a preference at quit, as game code saving its state would.
struct QuitProbe : engine::Component {
    void OnApplicationQuit() override { engine::PrefsStore::Instance().SetInt("probe.quit", 1); }
};

TEST(WindowRunTest, EscapeOrClosingEndsAWindowRunAndSavesLikeAnAppQuit) {
    WindowTestRun run("throwline_window_quit");
    ASSERT_TRUE(run.ready());
    const fs::path& dir = run.dir;
    struct Case {
        const char* what;
        Uint32 type;
    };
    const Case cases[] = {{"escape", SDL_KEYDOWN}, {"close", SDL_QUIT}};
    for (const auto& c : cases) {
        fs::remove_all(dir);
        Runner runner([](engine::World& world) {
            world.RegisterScene(0, [](engine::World& w) { w.CreateGameObject("Probe")->AddComponent<QuitProbe>(); });
        });
        // No --frames: only the player ends a window run.
        constexpr int64_t kCloseAt = 20;
        runner.AddFrameHook([&](engine::World&, int64_t frame) {
            if (frame != kCloseAt) return;
            SDL_Event e{};
            e.type = c.type;
            e.key.windowID = engine::sdl::GameWindow::Active()->windowId();
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        });
        std::string data = (dir / "data").string();
        std::vector<const char*> argv = {"throwline", "--dump-state", "--data-dir", data.c_str()};
        std::ostringstream out, err;
        int code = runner.Main(static_cast<int>(argv.size()), argv.data(), out, err);
        EXPECT_FALSE(engine::LaunchOptions::Current().headless) << c.what;
        engine::LaunchOptions::Reset();
        ASSERT_EQ(code, 0) << c.what << ": " << err.str();
        EXPECT_EQ(ordered_json::parse(out.str())["frame"], kCloseAt - 1) << c.what << ": the closing frame is not stepped";
        engine::PrefsStore reopened;
        ASSERT_TRUE(reopened.Open((dir / "data" / "prefs.sqlite3").string()));
        EXPECT_EQ(reopened.GetInt("probe.quit"), 1) << c.what << ": quit ran and was saved";
    }
    fs::remove_all(dir);
}

// A throw of level 1, shot in the middle: the camera has moved up the lane after the leading
// tip, the tip's rope runs from the board to it, and a hit's particles are on the screen.
// Each is found by shooting the same frame again without it.
TEST(WindowRunTest, MidThrowTheCameraFollowsTheTipsWithTheirRopesAndHitsShowParticles) {
    WindowTestRun run("throwline_window_throw");
    ASSERT_TRUE(run.ready());
    const fs::path& dir = run.dir;
    run_test::TutorialSeen(dir / "data");
    const std::string full = (dir / "full.png").string(), noRopes = (dir / "no_ropes.png").string(),
                      noParticles = (dir / "no_particles.png").string();

    struct Seen {
        float cameraZBefore = 0.f, cameraZAtShot = 0.f;
        std::vector<glm::ivec2> ropePoints;  // window pixels along the leading tip's rope, on screen
        glm::ivec2 particleAt{-1};
        bool shot = false;
    } seen;
    FrameSteps steps;
    int64_t seenButtonAt = -1, thrownAt = -1;
    bool bought = false;
    auto press = [](engine::GameObject& go) { return PressDrawn(go); };
    auto onScreen = [](const glm::vec3& world, glm::ivec2& pixel) {
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        if (s.z <= 0.f || s.x < 0.f || s.y < 0.f || s.x >= 1080.f || s.y >= 1920.f) return false;
        pixel = glm::ivec2(engine::sdl::GameWindow::Active()->mouseMapping().ScreenToWindow({s.x, s.y}));
        return true;
    };
    // The leading tip, out in the lane and not yet pulled back, and a playing effect in view,
    // once the camera has moved.
    auto tryShot = [&](engine::World& world) {
        HookObject* leader = nullptr;
        float leaderZ = 8.f;  // well up the lane
        for (auto* hook : world.FindObjectsOfType<HookObject>()) {
            auto* tip = hook->GetDragObjectTipModelController();
            if (!tip || tip->isPulling() || tip->transform().position().z <= leaderZ) continue;
            leader = hook;
            leaderZ = tip->transform().position().z;
        }
        if (!leader || engine::Camera::main()->transform().position().z < seen.cameraZBefore + 2.f) return;
        engine::ParticleSystem* effect = nullptr;
        for (auto* ps : world.FindObjectsOfType<engine::ParticleSystem>())
            if (ps->isActiveAndEnabled() && ps->particleCount() > 0 && onScreen(ps->transform().position(), seen.particleAt)) {
                effect = ps;
                break;
            }
        if (!effect) return;
        RopeController* rope = leader->GetRopeController();
        ASSERT_NE(rope, nullptr);
        const glm::vec3 from = rope->optimizedRope()->position();
        const glm::vec3 to = leader->GetDragObjectTipModelController()->transform().position();
        // The stretch between the hook and the tip, short of both ends.
        for (float t = 0.15f; t <= 0.85f; t += 0.05f) {
            glm::ivec2 pixel;
            if (onScreen(glm::mix(from, to, t), pixel)) seen.ropePoints.push_back(pixel);
        }
        seen.cameraZAtShot = engine::Camera::main()->transform().position().z;
        auto* window = engine::sdl::GameWindow::Active();
        ASSERT_TRUE(window->SaveScreenshot(world, full));
        std::vector<engine::MeshRenderer*> ropeMeshes;
        for (auto* r : world.FindObjectsOfType<engine::MeshRenderer>())
            if (r->gameObject().name() == "RopeMesh" && r->enabled()) ropeMeshes.push_back(r);
        for (auto* r : ropeMeshes) r->SetEnabled(false);
        ASSERT_TRUE(window->SaveScreenshot(world, noRopes));
        for (auto* r : ropeMeshes) r->SetEnabled(true);
        effect->SetEnabled(false);
        ASSERT_TRUE(window->SaveScreenshot(world, noParticles));
        seen.shot = true;
        world.RequestQuit();
    };

    Runner runner(RegisterGameScenes);
    runner.AddFrameHook([&](engine::World& world, int64_t frame) {
        // The moment looked for lasts a few frames: on a loaded machine real deltas step over it.
        if (frame == 1) engine::sdl::GameWindow::Active()->SetFixedFrameDelta(Runner::kFrameSeconds);
        steps.Run(world, frame);
        if (thrownAt > 0) {
            if (!seen.shot) tryShot(world);
            return;
        }
        if (bought) return;
        auto* button = PressableBuyButton(world);
        if (!button) return;
        if (seenButtonAt < 0) seenButtonAt = frame;
        if (frame < seenButtonAt + 30) return;
        // A second hook, in a column with cars and cash in front of it.
        const glm::vec2 at = press(*button);
        steps.At(frame + 1, [at](engine::World&) { PushMouse(SDL_MOUSEBUTTONUP, at); });
        steps.At(frame + 40, [&](engine::World& w) {
            seen.cameraZBefore = engine::Camera::main()->transform().position().z;
            auto* throwButton = w.FindByName("ThrowButton");
            ASSERT_NE(throwButton, nullptr);
            const glm::vec2 t = press(*throwButton);
            steps.At(frame + 41, [t](engine::World&) { PushMouse(SDL_MOUSEBUTTONUP, t); });
            thrownAt = frame + 41;
        });
        bought = true;
    });

    std::ostringstream out, err;
    const int code = RunWindow(runner, {"--frames", "2500", "--data-dir", (dir / "data").string()}, out, err);
    ASSERT_EQ(code, 0) << err.str();
    ASSERT_TRUE(bought) << "no pressable " << kBuyButton;
    ASSERT_GT(thrownAt, 0);
    ASSERT_TRUE(seen.shot) << "no frame with a tip up the lane, the camera after it and a hit's particles";

    EXPECT_GT(seen.cameraZAtShot, seen.cameraZBefore + 2.f) << "the view moved up the lane";
    std::string why;
    auto shot = engine::sdl::testing::ReadPngFile(full, why);
    ASSERT_TRUE(shot) << why;
    auto withoutRopes = engine::sdl::testing::ReadPngFile(noRopes, why);
    ASSERT_TRUE(withoutRopes) << why;
    auto withoutParticles = engine::sdl::testing::ReadPngFile(noParticles, why);
    ASSERT_TRUE(withoutParticles) << why;

    ASSERT_GE(seen.ropePoints.size(), 5u) << "the rope's stretch is on the screen";
    int ropeShown = 0;
    for (glm::ivec2 at : seen.ropePoints) ropeShown += DifferingAround(*shot, *withoutRopes, at, 2) > 0;
    EXPECT_GE(ropeShown * 4, static_cast<int>(seen.ropePoints.size()) * 3)
        << "rope drawn at " << ropeShown << " of " << seen.ropePoints.size() << " points between board and tip";
    EXPECT_GE(DifferingAround(*shot, *withoutParticles, seen.particleAt, 40), 10) << "no particles drawn at the hit";
    fs::remove_all(dir);
}

// The backquote key opens the developer console over the game when it is enabled: its
// panel of groups is drawn over the board (the picture differs from the one before).
TEST(WindowRunTest, TheBackquoteKeyOpensTheDeveloperConsoleOverTheGame) {
    WindowTestRun run("throwline_window_console");
    ASSERT_TRUE(run.ready());
    const fs::path& dir = run.dir;
    const std::string before = (dir / "before.png").string(), open = (dir / "console.png").string();
    const std::string remote = (dir / "remote.json").string();
    std::ofstream(remote) << R"({"dev_console_enabled_v0.1.0": true})";
    bool sawOpen = false, sawGroups = false;
    Runner runner(RegisterGameScenes);
    runner.AddFrameHook([&](engine::World& world, int64_t frame) {
        if (frame == 1) engine::sdl::GameWindow::Active()->SetFixedFrameDelta(Runner::kFrameSeconds);
        if (frame == 240) {
            ASSERT_TRUE(engine::sdl::GameWindow::Active()->SaveScreenshot(world, before));
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.windowID = engine::sdl::GameWindow::Active()->windowId();
            e.key.keysym.sym = SDLK_BACKQUOTE;
            SDL_PushEvent(&e);
        }
        if (frame == 250) {
            sawOpen = engine::DebugConsole::Of(world).open();
            auto* groups = world.FindByName("Console: -> 1.Level");
            sawGroups = groups && groups->activeInHierarchy();
        }
    });
    std::ostringstream out, err;
    ASSERT_EQ(RunWindow(runner,
                        {"--frames", "260", "--data-dir", (dir / "data").string(), "--remote-config", remote,
                         "--screenshot", open},
                        out, err),
              0)
        << err.str();
    EXPECT_TRUE(sawOpen);
    EXPECT_TRUE(sawGroups);
    std::string why;
    auto a = engine::sdl::testing::ReadPngFile(before, why);
    ASSERT_TRUE(a) << why;
    auto b = engine::sdl::testing::ReadPngFile(open, why);
    ASSERT_TRUE(b) << why;
    EXPECT_GE(DifferingAround(*a, *b, {a->width / 2, a->height / 2}, 100), 2000) << "the console covers the game";
    if (const char* keep = std::getenv("THROWLINE_SHOTS_DIR")) fs::copy_file(open, fs::path(keep) / "console_open.png",
                                                                            fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

}  // namespace

#endif
