#pragma once
// Breaks one vehicle apart: hides the intact body (and armour) and throws out the loose
// parts, which wait as inactive children until then; a failed attempt puts them back.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/renderer.h"

class ExplosionResettable;

class LevelObjectDestroyerController : public engine::Component {
public:
    // Hides body and armour; every body part flies from this component's own position
    // (the position argument is not used).
    void ApplyExplosion(const glm::vec3& position, float explosionForce, float explosionRadius);
    // Hides the armour; each armour part flies from its own random point above position.
    void ApplyExplosionShield(const glm::vec3& position, float explosionForce, float explosionRadius);
    // Body and armour shown again, every part back in place and hidden.
    void OnFailReset();

    engine::Renderer* GetParentRenderer() const { return m_parentRenderer.get(); }
    void SetRenderers(engine::Renderer* parentRenderer, const std::vector<ExplosionResettable*>& parts);
    void SetShieldRenderers(const std::vector<engine::Renderer*>& shieldRenderers);
    void SetShieldParts(const std::vector<ExplosionResettable*>& parts);
    std::vector<ExplosionResettable*> bodyParts() const;
    std::vector<ExplosionResettable*> shieldParts() const;
    std::vector<engine::Renderer*> shieldRenderers() const;

    // Authoring: finds body and armour renderers ("shield" or "armor" in the name) and the
    // inactive loose parts below them.
    void SetNewObject(engine::Renderer* parentRenderer);
    void SetDependicies();
    void SetRigidbodies();
    void SetShieldRigidbodies();

private:
    engine::Ref<engine::Renderer> m_parentRenderer;
    std::vector<engine::Ref<engine::Renderer>> m_shieldRenderers;
    std::vector<engine::Ref<ExplosionResettable>> m_explosionRbs;
    std::vector<engine::Ref<ExplosionResettable>> m_explosionShieldDestroyable;
};
