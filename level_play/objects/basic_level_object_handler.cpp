/*
 * Turns a vehicle's loss of power into dents, effects, an explosion and income. A hit first goes
 * through OnDecreasePower, and OnPowerUpdated then shows the new power as a damage percentage that
 * drives the punch tween, the car effects and the blend shape together. OnPowerZero sets full
 * damage and, outside shredder mode, starts the object's shredding itself. OnShredder ends in the
 * explosion and the caller's callback, and OnShredderComplete pays. Initialize has to run first,
 * because it finds the renderer the dents are drawn on.
 */
#include "level_play/objects/basic_level_object_handler.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "foundation/currency_manager.h"
#include "foundation/game_constants.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_destroyer_controller.h"

void BasicLevelObjectHandler::SetDestroyerController(LevelObjectDestroyerController* controller) {
    m_DestroyerController = controller;
}

void BasicLevelObjectHandler::SetParticles(engine::ParticleSystem* glassParticle, engine::ParticleSystem* hitParticle) {
    _glassParticle = glassParticle;
    _hitParticle = hitParticle;
}

float BasicLevelObjectHandler::DamagePercent(float power, float startPower) {
    // A start power of 0 can't be divided by: any power left then counts as intact (0), none as
    // broken (100). Otherwise 30 left of 120 gives 100 − 25 = 75.
    if (startPower == 0.f) return power > 0.f ? 0.f : 100.f;
    return 100.f - power / startPower * 100.f;
}

float BasicLevelObjectHandler::DamagePercentNow(float power) const {
    return DamagePercent(power, _levelObject ? _levelObject->GetStartPower() : 0.f);
}

void BasicLevelObjectHandler::Initialize(LevelObject& levelObject) {
    LevelObjectHandlerBase::Initialize(levelObject);
    // The renderer must be found before InitBlendShapeController, which does nothing without one.
    _renderer = levelObject.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    InitBlendShapeController();
    _carEffectController = LevelCarEffectController();
    _carEffectController.Init();
}

// Without a renderer _blendShapeController stays null, which is why the other methods test it
// before each use. Creating the controller also sets the dent back to 0.
void BasicLevelObjectHandler::InitBlendShapeController() {
    if (!_renderer) return;
    _blendShapeController = std::make_unique<BlendShapeController>(_renderer.get());
    if (m_DestroyerController) m_DestroyerController->OnFailReset();
}

float BasicLevelObjectHandler::OnDecreasePower(float currentValue, uint64_t decreaseValue) {
    // Stops at 0, so a hit of 8 on a power of 5 leaves 0 rather than −3.
    return std::max(currentValue - static_cast<float>(decreaseValue), 0.f);
}

void BasicLevelObjectHandler::PlayHitAnimation(LevelObjectAnimationType animationType) {
    if (!_levelObject) return;
    engine::Transform& t = _levelObject->transform();
    // Completes the running tween before the next one starts, so quick hits don't stack their
    // offsets on a half-moved vehicle.
    _powerPunchTween.Kill(true);
    switch (animationType) {
        case LevelObjectAnimationType::Shake:
            _powerPunchTween = engine::Tweens::ShakePosition(t, 0.3f, 0.5f, 15, 90.f);
            break;
        case LevelObjectAnimationType::Punch:
            _powerPunchTween = engine::Tweens::PunchPosition(t, glm::vec3(0.f, 0.f, -1.f) / 5.f, 0.3f, 5, 0.5f);
            break;
        case LevelObjectAnimationType::None:
        case LevelObjectAnimationType::Jump:
            _powerPunchTween =
                engine::Tweens::PunchRotation(t, glm::vec3(0.f, 0.f, 360.f), 0.5f, 2, 15.f).SetLoops(2);
            break;
    }
}

void BasicLevelObjectHandler::OnPowerUpdated(float power, LevelObjectAnimationType animationType) {
    if (!_levelObject) return;
    const float damage = DamagePercentNow(power);
    PlayHitAnimation(animationType);
    _carEffectController.OnHitEffect(damage, _levelObject->transform());
    if (_blendShapeController) _blendShapeController->UpdateBlendShape(damage, 0.5f);
    TriggerParticle();
}

void BasicLevelObjectHandler::TriggerParticle() {
    if (_hitParticle) _hitParticle->Play(true);
    if (_firstHit) {
        if (_glassParticle) _glassParticle->Play(true);
        // Cleared even when there is no glass particle; OnReset arms it again.
        _firstHit = false;
    }
}

void BasicLevelObjectHandler::OnPowerZero() {
    if (!_levelObject) return;
    _carEffectController.OnHitEffect(100.f, _levelObject->transform());
    if (_blendShapeController) _blendShapeController->UpdateBlendShape(100.f, 0.2f);
    // In shredder mode nothing is started here; only the full dent and the hit effect are shown.
    if (!GameConstants::IsShredderMode()) _levelObject->OnShredder(0.5f);
}

void BasicLevelObjectHandler::OnShredder(float duration, std::function<void()> onFinish) {
    const bool shredder = GameConstants::IsShredderMode();
    engine::Ref<LevelObjectDestroyerController> destroyer = m_DestroyerController;
    engine::Ref<LevelObject> object = _levelObject;
    // Captures references and the mode instead of this, so the callback doesn't depend on the
    // handler still existing. If the destroyer or the object is gone by then, the explosion is
    // skipped but onFinish still runs.
    auto finish = [destroyer, object, shredder, onFinish = std::move(onFinish)] {
        if (destroyer && object)
            destroyer->ApplyExplosion(object->transform().position(), shredder ? 20.f : 15.f, 5.f);
        if (onFinish) onFinish();
    };
    // Without a shredder or an object there is no effect to wait for, so finish runs before this
    // call returns.
    if (!shredder || !_levelObject) {
        finish();
        return;
    }
    _carEffectController.OnShredderEffect(_levelObject->transform(), duration, std::move(finish));
}

void BasicLevelObjectHandler::OnShredderComplete() {
    if (!_levelObject) return;
    // An income of 50 pays 50, or 150 when gold.
    const int amount = _levelObject->GetIncome() * (_isGold ? 3 : 1);
    _levelObject->PayIncome(amount, LevelObject::PayoutText::AheadOfObject);
}

void BasicLevelObjectHandler::OnReset() {
    _carEffectController.OnReset();
    if (_blendShapeController) _blendShapeController->OnReset();
    if (m_DestroyerController) m_DestroyerController->OnFailReset();
    _firstHit = true;
    _isGold = false;
}

void BasicLevelObjectHandler::OnDestroy() { _carEffectController.OnReset(); }

void BasicLevelObjectHandler::SetGold(std::shared_ptr<engine::Material> material) {
    if (_renderer) _renderer->SetSharedMaterial(std::move(material));
    _isGold = true;
}

void BasicLevelObjectHandler::SetBlend(float val) {
    if (_blendShapeController) _blendShapeController->UpdateBlendShape(val, 0.5f);
}
