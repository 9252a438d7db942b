/*
 * Finds the nearest hook tip when the upgrader breaks and hands it the power multipliers. The
 * settings are read in Initialize, and the tips come from the columns of ThrowManager, so with no
 * manager nothing is upgraded. _isExploded limits this to one time until OnReset clears it.
 */
#include "level_play/objects/tip_upgrade_level_object_handler.h"

#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "foundation/remote_config_utility.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/hook_object.h"
#include "level_play/throw/throw_column_data.h"
#include "level_play/throw/throw_manager.h"

void TipUpgradeLevelObjectHandler::SetModel(engine::GameObject* model) { m_mainPrefab = model; }

void TipUpgradeLevelObjectHandler::SetParticle(engine::ParticleSystem* particle) { m_particlePrefab = particle; }

void TipUpgradeLevelObjectHandler::Initialize(LevelObject& levelObject) {
    LevelObjectHandlerBase::Initialize(levelObject);
    // The fallback is the template's record and not the current one; otherwise a second Initialize
    // would fall back on values from an earlier remote read.
    m_tipUpgradeConfig =
        RemoteConfigUtility::GetInstance().GetRemoteJsonWithKey(RemoteKey::TIP_UPGRADE_CONFIG, m_templateConfig, true);
}

// Goes through every hook of every column and keeps the best tip so far. With radius 3 and
// distances 3.1, 2 and 1.5, the first is passed over, the second is kept and the third replaces
// it.
DragObjectTipModelController* TipUpgradeLevelObjectHandler::NearestTip() const {
    LevelObject* self = _levelObject.get();
    auto* manager = ThrowManager::Instance();
    if (!self || !manager) return nullptr;
    const glm::vec3 at = self->transform().position();
    DragObjectTipModelController* nearest = nullptr;
    // Means nothing until nearest is set; that is why the test below lets the first tip in range
    // through without comparing, as no distance is below 0.
    float best = 0.f;
    for (const auto& column : manager->GetColumnDataList()) {
        if (!column) continue;
        for (const auto& hook : column->Column) {
            HookObject* h = hook.get();
            DragObjectTipModelController* tip = h ? h->GetDragObjectTipModelController() : nullptr;
            if (!tip) continue;
            const float distance = glm::distance(tip->transform().position(), at);
            // Strictly nearer only, so the first of equal distances stays.
            if (distance <= m_tipUpgradeConfig.radius && (!nearest || distance < best)) {
                nearest = tip;
                best = distance;
            }
        }
    }
    return nearest;
}

void TipUpgradeLevelObjectHandler::OnPowerZero() {
    if (_isExploded) return;
    // Set before the effects, so a call arriving while they run returns at once. It is spent even
    // when no tip is in range.
    _isExploded = true;
    if (auto* particle = m_particlePrefab.get()) particle->Play(true);
    // Only the model is hidden on a break, whereas a pull hides the whole object; OnReset has to
    // undo both.
    if (auto* model = m_mainPrefab.get()) model->SetActive(false);
    if (DragObjectTipModelController* tip = NearestTip()) tip->TipUpgraded(m_tipUpgradeConfig.powerMultipliers);
}

void TipUpgradeLevelObjectHandler::OnPullStart() {
    if (LevelObject* self = _levelObject.get()) self->gameObject().SetActive(false);
}

void TipUpgradeLevelObjectHandler::OnReset() {
    _isExploded = false;
    if (LevelObject* self = _levelObject.get()) self->gameObject().SetActive(true);
    if (auto* model = m_mainPrefab.get()) model->SetActive(true);
}
