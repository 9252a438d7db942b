#pragma once
// A wall no hook breaks: every hit leaves it at 10000 power, SetDestroyed leaves it
// standing, and a tip that reaches it stops there for good.
#include "level_play/objects/level_object_handler_base.h"

class UnbreakableLevelObjectHandler : public LevelObjectHandlerBase {
public:
    static constexpr float WallPower = 10000.f;

    bool HasShield() override { return true; }
    float OnDecreasePower(float, uint64_t) override { return WallPower; }
    // Never shredded: onFinish is not called.
    void OnShredder(float, std::function<void()>) override {}
    bool IsDestroyable() override { return false; }
    bool IsUnbreakable() override { return true; }
};
