/*
 * Runs a barrel that bursts after a set number of hits and melts the level objects around it.
 * Initialize loads the settings and the hit count, OnDecreasePower uses up one hit per call, and
 * OnPowerZero collects the objects in range and starts Melt, which lowers their power in timed
 * steps. Melt works on its own copies of the settings, materials and references, so it does not
 * depend on the handler's fields between waits. OnReset stops it and makes the barrel whole for
 * its next use.
 */
#include "level_play/objects/acid_barrel_level_object_handler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "level_play/objects/basic_level_object_handler.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"

namespace {

// Only the text is lowered, so the part has to be passed in lower case.
bool Contains(std::string text, const char* part) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find(part) != std::string::npos;
}

}  // namespace

AcidBarrelConfig AcidBarrelConfig::Sanitized() const {
    AcidBarrelConfig c = *this;
    // The negated test also catches NaN, for which every comparison is false.
    if (!(c.hitDelay > 0.f)) c.hitDelay = AcidBarrelConfig{}.hitDelay;
    // Melt advances by hitDelay, so this floor limits the number of steps: a one-second melt takes
    // about 100 at most.
    c.hitDelay = std::max(c.hitDelay, 0.01f);
    // clamp would let NaN through, so it is replaced by full damage first.
    c.damageRatio = std::isnan(c.damageRatio) ? 1.f : std::clamp(c.damageRatio, 0.f, 1.f);
    if (!(c.duration > 0.f)) c.duration = 0.f;
    if (!(c.radius > 0.f)) c.radius = 0.f;
    // OnDecreasePower divides by this count.
    c.hitCount = std::max(c.hitCount, 1);
    return c;
}

void AcidBarrelLevelObjectHandler::SetParts(engine::SkinnedMeshRenderer* barrel, std::string particlePrefab,
                                            Materials materials) {
    m_skinnedMeshRenderer = barrel;
    m_particlePrefab = std::move(particlePrefab);
    m_materials = std::move(materials);
}

void AcidBarrelLevelObjectHandler::Initialize(LevelObject& levelObject) {
    m_config = RemoteConfigUtility::GetInstance().GetRemoteJsonWithKey(RemoteKey::ACID_CONFIG, m_config, true).Sanitized();
    _currentHitCount = m_config.hitCount;
    LevelObjectHandlerBase::Initialize(levelObject);
}

// Both arguments are ignored: a hit costs one count however strong it is, and the remaining count
// is returned as the power.
float AcidBarrelLevelObjectHandler::OnDecreasePower(float, uint64_t) {
    const int before = _currentHitCount;
    _currentHitCount = std::max(before - 1, 0);
    if (auto* barrel = m_skinnedMeshRenderer.get()) {
        const float hits = static_cast<float>(m_config.hitCount);
        // With four hits the weight goes 25, 50, 75, 100, the last one on the hit that brings the
        // count to 0.
        barrel->SetBlendShapeWeight(0, (hits - static_cast<float>(before) + 1.f) * 100.f / hits);
    }
    return static_cast<float>(_currentHitCount);
}

void AcidBarrelLevelObjectHandler::OnPowerZero() {
    LevelObject* self = _levelObject.get();
    // Only the first call explodes; the flag holds until OnReset.
    if (!self || _isExploded) return;
    _isExploded = true;
    if (auto* barrel = m_skinnedMeshRenderer.get()) barrel->SetEnabled(false);
    if (m_config.playExplosionParticle && !m_particlePrefab.empty()) {
        if (auto* old = _particle.get()) old->world().Destroy(old);
        _particle = self->gameObject().world().Instantiate(m_particlePrefab, &self->transform());
    }
    // Held as references because the melt spans several waits, during which an object may be
    // destroyed.
    std::vector<engine::Ref<LevelObject>> objects;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(self->transform().position(), m_config.radius, VehicleLayerMask())) {
        LevelObject* other = collider->gameObject().GetComponent<LevelObject>();
        // The barrel does not melt itself; replacements melt with their vehicle.
        if (!other || other == self || other->IsObjectClone()) continue;
        // An object with several colliders can turn up more than once; listing it twice would
        // strike it twice per step.
        if (std::none_of(objects.begin(), objects.end(), [other](const auto& o) { return o.get() == other; }))
            objects.emplace_back(other);
    }
    _melt = self->StartRoutine(Melt(std::move(objects), m_config, m_materials));
    self->SetExploded(true);
}

bool AcidBarrelLevelObjectHandler::isMelting() const {
    LevelObject* self = _levelObject.get();
    // The handle stays set after the routine has ended, so the world is asked whether it still
    // runs.
    return self && _melt && self->gameObject().world().routines().IsRunning(_melt);
}

// Start power 100, ratio 0.8 and duration 2 keep 20 in the end; at t = 0.5 three quarters of the
// other 80 remain, so the target is 80.
float AcidBarrelLevelObjectHandler::MeltTarget(float startPower, float t, const AcidBarrelConfig& config) {
    const float kept = startPower * (1.f - config.damageRatio);
    const float share = config.duration > 0.f ? 1.f - t / config.duration : 0.f;
    return kept + share * (startPower - kept);
}

engine::Routine AcidBarrelLevelObjectHandler::Melt(std::vector<engine::Ref<LevelObject>> objects,
                                                   AcidBarrelConfig config, Materials materials) {
    for (auto& o : objects)
        if (auto* object = o.get()) object->DecreasePower(0, LevelObject::AnimationType::Punch);
    co_await engine::WaitForSeconds{config.hitDelay};
    for (auto& o : objects) {
        LevelObject* object = o.get();
        if (!object) continue;
        UpdateMaterials(*object, materials);
        if (auto* vehicle = dynamic_cast<BasicLevelObjectHandler*>(object->GetUtility())) vehicle->TriggerParticle();
    }
    const float r = 1.f - config.damageRatio;
    // Time moves on before the targets are worked out, so the first step already takes power.
    // Duration 1 with hitDelay 0.25 gives four steps, at 0.25, 0.5, 0.75 and 1. A duration of 0
    // skips the loop.
    for (float t = 0.f; t < config.duration;) {
        t += config.hitDelay;
        for (auto& o : objects) {
            LevelObject* object = o.get();
            if (!object) continue;
            // Based on the start power, not the current one, so damage from elsewhere is not added
            // on top of the melt.
            const float target = MeltTarget(object->GetStartPower(), t, config);
            // An object weakened meanwhile below the step's target is left as it is.
            object->DecreasePower(LevelObject::PowerAmount(static_cast<double>(object->GetObjectPower()) - target),
                                  LevelObject::AnimationType::Punch);
        }
        co_await engine::WaitForSeconds{config.hitDelay};
    }
    // Full damage leaves r at 0; the tolerance absorbs float rounding. These objects are destroyed
    // outright instead of relying on the last step to land exactly on zero.
    if (r < 0.001f)
        for (auto& o : objects)
            if (auto* object = o.get()) object->SetDestroyed(false, false);
}

// The first renderer's material decides for the whole object, inactive children included.
void AcidBarrelLevelObjectHandler::UpdateMaterials(LevelObject& object, const Materials& materials) {
    try {
        const auto renderers = object.GetComponentsInChildren<engine::Renderer>(true);
        if (renderers.empty()) return;
        const auto first = renderers.front()->sharedMaterial();
        const std::string name = first ? first->name : std::string();
        // Tested before the vehicle name, so a material whose name holds both parts is left alone.
        if (Contains(name, "blowed")) return;
        std::shared_ptr<engine::Material> acid;
        if (Contains(name, "cars_material"))
            acid = materials.acidVehicle;
        else if (first && first == materials.normalHook)
            acid = materials.acidHook;
        if (!acid) return;
        for (engine::Renderer* r : renderers)
            if (dynamic_cast<engine::MeshRenderer*>(r)) r->SetSharedMaterial(acid);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AcidBarrel] Renderer exception : ") + e.what());
        throw;
    }
}

void AcidBarrelLevelObjectHandler::OnReset() {
    // Stopped while the handle is still known; otherwise an old melt would go on weakening objects
    // after the barrel is reset.
    if (LevelObject* self = _levelObject.get(); self && _melt) self->StopRoutine(_melt);
    _melt = {};
    _isExploded = false;
    _currentHitCount = m_config.hitCount;
    if (auto* barrel = m_skinnedMeshRenderer.get()) {
        barrel->SetEnabled(true);
        barrel->SetBlendShapeWeight(0, 0.f);
    }
    if (auto* particle = _particle.get()) particle->world().Destroy(particle);
    _particle.reset();
}
