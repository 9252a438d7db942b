// Explosives in the desktop window: a throw into a lane that starts with TNT sets it off, and
// its blast is drawn over the lane while the vehicles beside it are blown up.
#ifdef THROWLINE_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_test_support.h"
#include "app/runner.h"
#include "app/window_run_test_support.h"
#include "engine/camera.h"
#include "engine/particle_system.h"
#include "engine/prefs_store.h"
#include "foundation/vesk_game_manager.h"
#include "game/game_scenes.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/tnt_level_object_handler.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace window_test;

// Level 36 is the first built-in level with TNT, in the middle lane of its first row.
constexpr int kTntLevelIndex = 35;
constexpr int kHookLevel = 6;

LevelObject* FindTnt(engine::World& world) {
    for (auto* object : world.FindObjectsOfType<LevelObject>())
        if (object->GetObjectType() == ObjectType::Tnt) return object;
    return nullptr;
}

// The level objects standing within the blast's reach of the TNT.
std::vector<engine::Ref<LevelObject>> InReach(engine::World& world, const LevelObject& tnt) {
    std::vector<engine::Ref<LevelObject>> near;
    const glm::vec3 at = tnt.transform().position();
    for (auto* object : world.FindObjectsOfType<LevelObject>())
        if (object != &tnt && !object->IsDestroyed() &&
            glm::distance(object->transform().position(), at) < TntLevelObjectHandler::Radius)
            near.emplace_back(object);
    return near;
}

bool OnScreen(const glm::vec3& world, glm::ivec2& pixel) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    if (s.z <= 0.f || s.x < 0.f || s.y < 0.f || s.x >= 1080.f || s.y >= 1920.f) return false;
    pixel = glm::ivec2(engine::sdl::GameWindow::Active()->mouseMapping().ScreenToWindow({s.x, s.y}));
    return true;
}

// A strong hook in every free cell, then a throw; the frame is shot once the TNT has gone off
// and its blast's particles are on the screen, and again without the blast.
TEST(WindowRunTest, ThrownIntoALaneWithTntTheBlastIsDrawnAndBlowsUpTheVehiclesBesideIt) {
    WindowTestRun run("throwline_window_tnt");
    ASSERT_TRUE(run.ready());
    const fs::path& dir = run.dir;
    run_test::TutorialSeen(dir / "data");
    {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open((dir / "data" / "prefs.sqlite3").string()));
        store.SetInt(VeskGameManager::LevelSaveString, kTntLevelIndex);
        store.Close();
    }
    // A player who has dismissed the TNT card once, so no card covers the throw.
    run_test::TutorialCardSeen(dir / "data", TutorialPopUpType::Tnt);
    const std::string before = (dir / "before.png").string(), full = (dir / "blast.png").string(),
                      noBlast = (dir / "no_blast.png").string();

    struct Seen {
        int levelNumber = 0;
        bool tntAtThrow = false;
        int inReachAtThrow = 0;
        int blownUpByTheBlast = -1;  // of those, destroyed in the frame the TNT went off
        bool tntDestroyed = false;
        glm::ivec2 blastAt{-1};
        bool shot = false;
    } seen;
    std::vector<engine::Ref<LevelObject>> inReach;
    engine::Ref<LevelObject> tnt;
    FrameSteps steps;
    int64_t readyAt = -1, thrownAt = -1;

    auto throwNow = [&](engine::World& world, int64_t frame) {
        seen.levelNumber = VeskGameManager::GetLevel();
        tnt = engine::Ref<LevelObject>(FindTnt(world));
        seen.tntAtThrow = tnt.get() != nullptr;
        ASSERT_TRUE(seen.tntAtThrow) << "no TNT in level " << seen.levelNumber;
        inReach = InReach(world, *tnt);
        seen.inReachAtThrow = static_cast<int>(inReach.size());
        ASSERT_TRUE(engine::sdl::GameWindow::Active()->SaveScreenshot(world, before));
        auto* throwButton = world.FindByName("ThrowButton");
        ASSERT_NE(throwButton, nullptr);
        const glm::vec2 at = PressDrawn(*throwButton);
        steps.At(frame + 1, [at](engine::World&) { PushMouse(SDL_MOUSEBUTTONUP, at); });
        thrownAt = frame + 1;
    };
    // The first frame the TNT is off: which of its neighbours went with it.
    auto watchBlast = [&](engine::World& world) {
        auto* handler = tnt ? dynamic_cast<TntLevelObjectHandler*>(tnt->GetUtility()) : nullptr;
        if (!handler || !handler->isExploded()) return;
        if (seen.blownUpByTheBlast < 0) {
            seen.blownUpByTheBlast = 0;
            for (auto& object : inReach) seen.blownUpByTheBlast += !object || object->IsDestroyed();
        }
        engine::GameObject* blast = handler->particle();
        auto* effect = blast ? blast->GetComponentInChildren<engine::ParticleSystem>() : nullptr;
        if (!effect || effect->particleCount() == 0 || !OnScreen(blast->transform().position(), seen.blastAt)) return;
        seen.tntDestroyed = tnt->IsDestroyed();
        auto* window = engine::sdl::GameWindow::Active();
        ASSERT_TRUE(window->SaveScreenshot(world, full));
        std::vector<engine::ParticleSystem*> parts = blast->GetComponentsInChildren<engine::ParticleSystem>();
        for (auto* p : parts) p->SetEnabled(false);
        ASSERT_TRUE(window->SaveScreenshot(world, noBlast));
        for (auto* p : parts) p->SetEnabled(true);
        seen.shot = true;
        world.RequestQuit();
    };

    Runner runner(RegisterGameScenes);
    runner.AddFrameHook([&](engine::World& world, int64_t frame) {
        // The blast lasts a few frames: on a loaded machine real deltas would step over it.
        if (frame == 1) engine::sdl::GameWindow::Active()->SetFixedFrameDelta(Runner::kFrameSeconds);
        steps.Run(world, frame);
        if (thrownAt > 0) {
            if (frame >= thrownAt && !seen.shot) watchBlast(world);
            return;
        }
        if (readyAt >= 0 || !PressableBuyButton(world)) return;
        readyAt = frame;
        steps.At(frame + 30, [](engine::World&) {
            GridManager* board = GridManager::Instance();
            ASSERT_NE(board, nullptr);
            for (Grid* cell : board->gridController()->GetAllAvailableGrids())
                if (!cell->GetCurrentDragObject()) board->SpawnGridObject(GridObjectType::Hook, kHookLevel, cell);
        });
        steps.At(frame + 70, [&, at = frame + 70](engine::World& w) { throwNow(w, at); });
    });

    std::ostringstream out, err;
    const int code = RunWindow(runner, {"--frames", "2500", "--data-dir", (dir / "data").string()}, out, err);
    ASSERT_EQ(code, 0) << err.str();
    ASSERT_GT(thrownAt, 0) << "the game never got ready to throw";
    EXPECT_EQ(seen.levelNumber, kTntLevelIndex + 1);
    ASSERT_TRUE(seen.tntAtThrow);
    ASSERT_TRUE(seen.shot) << "no frame with the TNT gone off and its blast on the screen";

    EXPECT_TRUE(seen.tntDestroyed) << "the TNT is blown up itself";
    ASSERT_GE(seen.inReachAtThrow, 1) << "the level has vehicles beside its TNT";
    EXPECT_GE(seen.blownUpByTheBlast, 1) << "of " << seen.inReachAtThrow << " in reach";
    std::string why;
    auto blast = engine::sdl::testing::ReadPngFile(full, why);
    ASSERT_TRUE(blast) << why;
    auto withoutBlast = engine::sdl::testing::ReadPngFile(noBlast, why);
    ASSERT_TRUE(withoutBlast) << why;
    auto beforeThrow = engine::sdl::testing::ReadPngFile(before, why);
    ASSERT_TRUE(beforeThrow) << why;
    EXPECT_GE(DifferingAround(*blast, *withoutBlast, seen.blastAt, 40), 10) << "the blast is drawn where it is";
    EXPECT_GE(DifferingAround(*blast, *beforeThrow, seen.blastAt, 40), 10) << "the picture changed there since the throw";
    if (const char* keep = std::getenv("THROWLINE_SHOTS_DIR"))
        fs::copy_file(full, fs::path(keep) / "explosives_mid_throw.png", fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

}  // namespace

#endif  // THROWLINE_WINDOW
