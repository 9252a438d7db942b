/*
 * Connects a hook-tip prize to its TipRewardController: layout hands over the tip level, and zero
 * power starts the throw.
 */
#include "level_play/objects/ice_tip_reward_level_object_handler.h"

#include "engine/game_object.h"
#include "foundation/extensions/math_extensions.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/tip_reward_controller.h"

void IceTipRewardLevelObjectHandler::Initialize(LevelObject& levelObject) {
    LevelObjectHandlerBase::Initialize(levelObject);
    if (auto* controller = m_tipRewardController.get()) {
        controller->Init(levelObject);
        // The prize's power is its tip level, a float that the controller takes as an int.
        controller->LoadData(MathExtensions::ClampToInt(levelObject.GetObjectPower()));
    }
}

// Does nothing while a throw is under way, so a repeated call cannot start a second one.
void IceTipRewardLevelObjectHandler::OnPowerZero() {
    LevelObject* object = _levelObject.get();
    if (auto* controller = m_tipRewardController.get(); controller && object && !controller->isFlying())
        controller->StartThrow(*object);
}

void IceTipRewardLevelObjectHandler::OnPullStart() {
    if (auto* object = _levelObject.get()) object->gameObject().SetActive(false);
}

// Undoes the hiding done by OnPullStart.
void IceTipRewardLevelObjectHandler::OnReset() {
    if (auto* object = _levelObject.get()) object->gameObject().SetActive(true);
}
