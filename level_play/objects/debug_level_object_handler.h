#pragma once
// The kind an object gets when its template carries none: every hit lowers its power with
// no floor (only an exact 0 breaks it), and it is a level end when its type is LevelEnd.
#include "engine/object.h"
#include "level_play/objects/i_level_object_handler.h"

class DebugLevelObjectHandler : public ILevelObjectHandler {
public:
    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return false; }
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override {
        return currentValue - static_cast<float>(decreaseValue);
    }
    void OnPowerUpdated(float, LevelObjectAnimationType) override {}
    void OnPowerZero() override {}
    bool IsLevelEnd() override;
    void OnTimeScaleUpdate(float) override {}
    bool IsPullable() override { return true; }
    void OnPullStart() override {}
    void OnPullComplete() override {}
    void OnShredder(float, std::function<void()> onFinish) override {
        if (onFinish) onFinish();
    }
    void OnShredderComplete() override {}
    void OnMoveBase() override {}
    void OnReset() override {}
    bool IsObjectDecreaseHit() override { return true; }
    bool IsDestroyable() override { return true; }
    std::optional<std::string> GetData() override { return std::nullopt; }
    void LoadData(const std::string&) override {}
    bool IsUnbreakable() override { return false; }
    void AddListener(std::function<void()>) override {}
    void OnDestroy() override {}

private:
    engine::Ref<LevelObject> _levelObject;
};
