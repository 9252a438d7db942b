#pragma once
// A tip upgrader in the lane. Broken (it takes one of the tip's hits), it upgrades the
// nearest flying hook tip within its radius (TIP_UPGRADE_CONFIG): the tip's power becomes
// the next multiplier times the hook's power at the throw.
#include "engine/object.h"
#include "level_play/objects/level_object_handler_base.h"
#include "level_play/objects/tip_upgrade_config.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class DragObjectTipModelController;

class TipUpgradeLevelObjectHandler : public LevelObjectHandlerBase {
public:
    // Template set-up.
    void SetModel(engine::GameObject* model);
    void SetParticle(engine::ParticleSystem* particle);
    void SetConfig(const TipUpgradeConfig& config) { m_tipUpgradeConfig = m_templateConfig = config; }

    void Initialize(LevelObject& levelObject) override;
    void OnPowerZero() override;
    void OnPullStart() override;
    void OnReset() override;

    // The tip an upgrade now would go to: the nearest within the radius, the first found
    // (column order, then the column's hook order) on equal distances; null when none.
    DragObjectTipModelController* NearestTip() const;
    const TipUpgradeConfig& config() const { return m_tipUpgradeConfig; }
    bool isExploded() const { return _isExploded; }

private:
    engine::Ref<engine::GameObject> m_mainPrefab;
    engine::Ref<engine::ParticleSystem> m_particlePrefab;
    TipUpgradeConfig m_tipUpgradeConfig;
    // The template's record, the default of every remote read.
    TipUpgradeConfig m_templateConfig;
    bool _isExploded = false;
};
