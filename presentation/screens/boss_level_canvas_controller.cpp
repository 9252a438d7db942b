/*
 * Builds the boss-level screen from ScreenParts: a hidden canvas object, a banner on it and the
 * title inside the banner. Create adds the controller last, when those children exist, and returns
 * it still hidden.
 */
#include "presentation/screens/boss_level_canvas_controller.h"

#include "presentation/screen_parts.h"

BossLevelCanvasController* BossLevelCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "BossLevelCanvas", 15);
    engine::Image* banner = ScreenParts::AddImage(world, go->transform(), "BossLevelBanner", {0.f, 300.f},
                                                  {1000.f, 260.f}, {0.55f, 0.1f, 0.12f, 0.9f});
    ScreenParts::AddText(world, banner->transform(), "BossLevelText", {0.f, 0.f}, {960.f, 220.f}, "BOSS LEVEL", 96);
    return go->AddComponent<BossLevelCanvasController>();
}
