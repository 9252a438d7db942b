#pragma once
// The hook-tip prize of an ice block: any hit empties it, and at zero power its tip
// (TipRewardController) takes off along the column with the power and hits of a board hook
// of the level given as the prize's power.
#include "engine/object.h"
#include "level_play/objects/level_object_handler_base.h"

#include "level_play/throw/tip_reward_controller.h"

class IceTipRewardLevelObjectHandler : public LevelObjectHandlerBase {
public:
    // Template set-up.
    void SetTipRewardController(TipRewardController* controller) { m_tipRewardController = controller; }

    void Initialize(LevelObject& levelObject) override;
    void OnPowerZero() override;
    void OnPullStart() override;
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return false; }

    TipRewardController* controller() const { return m_tipRewardController.get(); }

private:
    engine::Ref<TipRewardController> m_tipRewardController;
};
