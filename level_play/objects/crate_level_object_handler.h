#pragma once
// A chest crate lying in the lane. Hits wear it down; opened, it becomes a board chest of
// its own level, and stays gone from the lane when the level is laid out again.
#include <functional>
#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "level_play/objects/i_level_object_handler.h"

class Grid;

class CrateLevelObjectHandler : public ILevelObjectHandler {
public:
    // Template set-up.
    void SetLevel(int level) { m_level = level; }
    void SetChestTopPart(engine::Transform* lid);
    int level() const { return m_level; }

    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return false; }
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPowerUpdated(float, LevelObjectAnimationType) override {}
    void OnPowerZero() override;
    bool IsLevelEnd() override { return false; }
    void OnTimeScaleUpdate(float) override {}
    bool IsPullable() override { return true; }
    void OnPullStart() override {}
    void OnPullComplete() override {}
    void OnShredder(float, std::function<void()> onFinish) override;
    void OnShredderComplete() override;
    void OnMoveBase() override {}
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return true; }
    bool IsDestroyable() override { return true; }
    std::optional<std::string> GetData() override { return std::nullopt; }
    void LoadData(const std::string&) override {}
    bool IsUnbreakable() override { return false; }
    void AddListener(std::function<void()>) override {}
    void OnDestroy() override;

    // Logs and passes on a failure.
    void TryMoveTreasureToGrid();

private:
    void OnTheGrid(Grid* cell);

    int m_level = 1;
    engine::Ref<engine::GameObject> m_chestTopPart;
    engine::Ref<LevelObject> _levelObject;
    engine::TweenRef _tween;
    engine::TweenRef _topPartAnimation;
    engine::TweenRef _powerPunchTween;
    bool _collected = false;
};
