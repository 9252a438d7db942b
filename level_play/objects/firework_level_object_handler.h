#pragma once
// A firework: at zero power it switches its own collider off and fires its rockets
// (FireworkController), which blow up every level object on their paths.
#include <vector>

#include "engine/object.h"
#include "level_play/objects/level_object_handler_base.h"

namespace engine {
class Collider;
}
class FireworkController;

class FireworkLevelObjectHandler : public LevelObjectHandlerBase {
public:
    // Template set-up: the rockets and the firework's own collider.
    void SetRockets(const std::vector<FireworkController*>& rockets);
    void SetCollider(engine::Collider* collider) { m_collider = collider; }

    void Initialize(LevelObject& levelObject) override;
    void OnPowerZero() override;
    void OnPullStart() override;
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return false; }

    const std::vector<engine::Ref<FireworkController>>& rockets() const { return m_fireworkControllerList; }

private:
    void ResetRockets();

    std::vector<engine::Ref<FireworkController>> m_fireworkControllerList;
    engine::Ref<engine::Collider> m_collider;
};
