/*
 * Shows the damage effects of one vehicle and moves it through the shredder. A hit is turned into
 * a damage stage, and the stage into an effect key; the last key is remembered so that a stage
 * already showing is left to play on. Reaching 100 percent replaces the hit effect with the
 * explosion and blocks further hit effects until a reset. Init has to run first, since the
 * particle switch starts off.
 */
#include "level_play/objects/level_car_effect_controller.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "presentation/particle_controller.h"
#include "presentation/particle_pool_manager.h"

namespace {
// Built on first use and shared by all controllers; an empty function means the scene's pool is
// asked.
LevelEffectSource& Source() {
    static LevelEffectSource source;
    return source;
}
}  // namespace

void LevelCarEffectController::SetEffectSource(LevelEffectSource source) { Source() = std::move(source); }

engine::ParticleSystem* LevelCarEffectController::GetEffect(const std::string& key) {
    // A set source replaces the pool entirely: when it returns null, the pool is not tried.
    if (Source()) return Source()(key);
    engine::World* world = engine::World::CurrentOrNull();
    auto* pool = world ? world->FindFirstObjectOfType<ParticlePoolManager>() : nullptr;
    ParticleController* copy = pool ? pool->GetParticle(key, true) : nullptr;
    return copy ? copy->GetParticleSystem() : nullptr;
}

// The clamp catches both ends: 50 gives 1, 99 gives 3, 250 would be 7 and becomes 3, and a
// negative percentage becomes 0.
int LevelCarEffectController::HitEffectIndex(float damagePercent) {
    return std::clamp(static_cast<int>(damagePercent / 33.f), 0, 3);
}

void LevelCarEffectController::Init() {
    _particleEnable = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::CAR_PARTICLE_ENABLE, false, true);
}

void LevelCarEffectController::OnHitEffect(float val, engine::Transform& vehicle) {
    if (_isExploded || !_particleEnable) return;
    if (val >= 100.f) {
        // OnReset clears _isExploded too, so the flag must be set after it.
        OnReset();
        _isExploded = true;
        Explode(vehicle);
        return;
    }
    const std::string key = "CarHitParticle" + std::to_string(HitEffectIndex(val));
    engine::ParticleSystem* effect = GetEffect(key);
    if (!effect) return;
    // Damage of 10 and then 30 is the same stage 0, so the running effect is not started over.
    if (_lastParticle && _lastKey == key) return;
    if (_lastParticle) _lastParticle->Stop(true);
    effect->transform().SetPosition(vehicle.position());
    effect->Play(true);
    _lastParticle = effect;
    _lastKey = key;
}

void LevelCarEffectController::Explode(engine::Transform& vehicle) {
    if (auto* effect = GetEffect("Explosion")) {
        effect->transform().SetPosition(vehicle.position() + glm::vec3(0.f, 0.f, 1.f));
        effect->Play(true);
    }
    engine::Tweens::ShakePosition(vehicle, 0.3f, 0.2f, 5, 90.f);
}

void LevelCarEffectController::OnShredderEffect(engine::Transform& vehicle, float duration,
                                                std::function<void()> onFinish) {
    engine::Ref<engine::ParticleSystem> spark = GetEffect("Spark");
    // References, not pointers, go into the callbacks, as the car or the effect may be gone by
    // then; onFinish runs in either case.
    engine::Ref<engine::GameObject> car = &vehicle.gameObject();
    _sequence.Kill();
    auto& seq = engine::Tweens::Sequence();
    seq.SetTarget(car.get());
    seq.Append(engine::Tweens::MoveZ(vehicle, 8.f, duration).SetEase(engine::Ease::Linear));
    seq.Join(engine::Tweens::LocalRotate(vehicle, _localRotate, 0.5f).SetEase(engine::Ease::Linear));
    // Appended after the joined move and turn, so the drop starts once the drive is over.
    seq.Append(engine::Tweens::LocalMoveY(vehicle, -2.f, 0.3f).SetEase(engine::Ease::Linear));
    seq.AppendCallback([spark, car, onFinish = std::move(onFinish)] {
        if (spark && car) {
            spark->transform().SetPosition(car->transform().position());
            spark->Play(true);
        }
        if (onFinish) onFinish();
    });
    seq.OnComplete([spark] {
        if (spark) spark->Stop(true);
    });
    _sequence = seq;
}

// The key is cleared with the effect, so the same damage stage can show again afterwards.
void LevelCarEffectController::OnReset() {
    _isExploded = false;
    if (_lastParticle) _lastParticle->Stop(true);
    _lastParticle.reset();
    _lastKey.clear();
}
