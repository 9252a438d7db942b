#pragma once
// A wall no hook breaks: every hit leaves it at 10000 power, SetDestroyed leaves it
// standing, and a tip that reaches it stops there for good.
#include "engine/object.h"
#include "level_play/objects/i_level_object_handler.h"

class UnbreakableLevelObjectHandler : public ILevelObjectHandler {
public:
    static constexpr float WallPower = 10000.f;

    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return true; }
    float OnDecreasePower(float, uint64_t) override { return WallPower; }
    void OnPowerUpdated(float, LevelObjectAnimationType) override {}
    void OnPowerZero() override {}
    bool IsLevelEnd() override { return false; }
    void OnTimeScaleUpdate(float) override {}
    bool IsPullable() override { return false; }
    void OnPullStart() override {}
    void OnPullComplete() override {}
    void OnShredder(float, std::function<void()>) override {}
    void OnShredderComplete() override {}
    void OnMoveBase() override {}
    void OnReset() override {}
    bool IsObjectDecreaseHit() override { return true; }
    bool IsDestroyable() override { return false; }
    std::optional<std::string> GetData() override { return std::nullopt; }
    void LoadData(const std::string&) override {}
    bool IsUnbreakable() override { return true; }
    void AddListener(std::function<void()>) override {}
    void OnDestroy() override {}

    LevelObject* levelObject() const { return _levelObject.get(); }

protected:
    engine::Ref<LevelObject> _levelObject;
};
