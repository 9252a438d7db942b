#pragma once
// The boss-level screen: a plain screen the boss reveal shows and hides.
#include "engine/world.h"
#include "presentation/canvas_controller.h"

class BossLevelCanvasController : public CanvasController {
public:
    // The hidden screen with its "BOSS LEVEL" banner, under root.
    static BossLevelCanvasController* Create(engine::World& world, engine::Transform& root);
};
