#pragma once
// A plain vehicle: a hook breaks it when its power is at least the vehicle's; it dents
// as it loses power, flies apart when broken and pays its income when shredded.
#include <memory>

#include "engine/bounds.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/tween.h"
#include "level_play/objects/blend_shape_controller.h"
#include "level_play/objects/level_car_effect_controller.h"
#include "level_play/objects/level_object_handler_base.h"

class LevelObjectDestroyerController;

class BasicLevelObjectHandler : public LevelObjectHandlerBase {
public:
    // Template wiring.
    void SetDestroyerController(LevelObjectDestroyerController* controller);
    void SetParticles(engine::ParticleSystem* glassParticle, engine::ParticleSystem* hitParticle);

    void Initialize(LevelObject& levelObject) override;
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPowerUpdated(float power, LevelObjectAnimationType animationType) override;
    void OnPowerZero() override;
    bool IsPullable() override { return true; }
    void OnShredder(float duration, std::function<void()> onFinish) override;
    void OnShredderComplete() override;
    void OnReset() override;
    void OnDestroy() override;

    virtual void InitBlendShapeController();

    // Golden bomb: the body turns gold and the vehicle pays three times its income.
    void SetGold(std::shared_ptr<engine::Material> material);
    bool IsGold() const { return _isGold; }
    // The hit particle, and the glass particle on the first hit since the last reset.
    void TriggerParticle();
    // Dent to val over 0.5 s.
    void SetBlend(float val);
    engine::Bounds GetBounds() const { return m_levelObjectBounds; }
    void SetBounds(const engine::Bounds& bounds) { m_levelObjectBounds = bounds; }
    LevelObjectDestroyerController* GetDestroyController() const { return m_DestroyerController.get(); }
    BlendShapeController* blendShapeController() const { return _blendShapeController.get(); }
    LevelCarEffectController& carEffectController() { return _carEffectController; }
    bool firstHit() const { return _firstHit; }

    // 100 − power ÷ start power × 100: 0 intact, 100 broken.
    static float DamagePercent(float power, float startPower);

protected:
    void PlayHitAnimation(LevelObjectAnimationType animationType);
    float DamagePercentNow(float power) const;

    engine::Ref<LevelObjectDestroyerController> m_DestroyerController;
    engine::Ref<engine::ParticleSystem> _glassParticle;
    engine::Ref<engine::ParticleSystem> _hitParticle;
    engine::Bounds m_levelObjectBounds;
    engine::Ref<engine::SkinnedMeshRenderer> _renderer;
    std::unique_ptr<BlendShapeController> _blendShapeController;
    LevelCarEffectController _carEffectController;
    bool _firstHit = true;
    engine::TweenRef _powerPunchTween;
    bool _isGold = false;
};
