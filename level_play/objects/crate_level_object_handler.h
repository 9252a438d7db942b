#pragma once
// A chest crate lying in the lane. Hits wear it down; opened, it becomes a board chest of
// its own level, and stays gone from the lane when the level is laid out again.
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "level_play/objects/level_object_handler_base.h"

class Grid;

class CrateLevelObjectHandler : public LevelObjectHandlerBase {
public:
    // Template set-up.
    void SetLevel(int level) { m_level = level; }
    void SetChestTopPart(engine::Transform* lid);
    int level() const { return m_level; }

    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPowerZero() override;
    bool IsPullable() override { return true; }
    void OnShredderComplete() override;
    void OnReset() override;
    void OnDestroy() override;

    // Logs and passes on a failure.
    void TryMoveTreasureToGrid();

private:
    void OnTheGrid(Grid* cell);

    int m_level = 1;
    engine::Ref<engine::GameObject> m_chestTopPart;
    engine::TweenRef _tween;
    engine::TweenRef _topPartAnimation;
    engine::TweenRef _powerPunchTween;
    bool _collected = false;
};
