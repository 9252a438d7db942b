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
#include "level_play/objects/i_level_object_handler.h"
#include "level_play/objects/level_car_effect_controller.h"

class LevelObjectDestroyerController;

class BasicLevelObjectHandler : public ILevelObjectHandler {
public:
    // Template wiring.
    void SetDestroyerController(LevelObjectDestroyerController* controller);
    void SetParticles(engine::ParticleSystem* glassParticle, engine::ParticleSystem* hitParticle);

    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return false; }
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPowerUpdated(float power, LevelObjectAnimationType animationType) override;
    void OnPowerZero() override;
    bool IsLevelEnd() override { return false; }
    void OnTimeScaleUpdate(float) override {}
    bool IsPullable() override { return true; }
    void OnPullStart() override {}
    void OnPullComplete() override {}
    void OnShredder(float duration, std::function<void()> onFinish) override;
    void OnShredderComplete() override;
    void OnMoveBase() override {}
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return true; }
    bool IsDestroyable() override { return true; }
    std::optional<std::string> GetData() override { return std::nullopt; }
    void LoadData(const std::string&) override {}
    bool IsUnbreakable() override { return false; }
    void AddListener(std::function<void()>) override {}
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
    LevelObject* levelObject() const { return _levelObject.get(); }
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
    engine::Ref<LevelObject> _levelObject;
    engine::TweenRef _powerPunchTween;
    bool _isGold = false;
};
