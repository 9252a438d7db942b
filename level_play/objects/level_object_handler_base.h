#pragma once
// The answers most kinds share, so a kind states only what it does differently: keeps its
// object, no shield, any hit empties it, no level end, not pulled (its shredder step runs
// where it stands and finishes at once), a tip must hit it, destroyable, no data, not
// unbreakable, and it ignores listeners and the other events.
#include "engine/object.h"
#include "level_play/objects/i_level_object_handler.h"

class LevelObjectHandlerBase : public ILevelObjectHandler {
public:
    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return false; }
    float OnDecreasePower(float, uint64_t) override { return 0.f; }
    void OnPowerUpdated(float, LevelObjectAnimationType) override {}
    void OnPowerZero() override {}
    bool IsLevelEnd() override { return false; }
    void OnTimeScaleUpdate(float) override {}
    bool IsPullable() override { return false; }
    void OnPullStart() override {}
    void OnPullComplete() override {}
    void OnShredder(float duration, std::function<void()> onFinish) override;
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

    LevelObject* levelObject() const { return _levelObject.get(); }

protected:
    engine::Ref<LevelObject> _levelObject;
};
