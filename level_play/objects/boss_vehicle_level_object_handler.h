/*
 * Keeps three kinds of state for one boss: scene parts wired from the template, the model spawned
 * from the table, and two power readings. The wiring setters come before Initialize; after that
 * the level object's power callbacks drive the handler. Scene objects are held through engine::Ref
 * and may vanish, so they are checked at use, while the two effect controllers belong to the
 * handler.
 */
#pragma once
// The single boss of a boss level: power and model from the boss table, a health bar,
// not pullable, and the damage of a failed attempt carries over to the retry.
#include <memory>
#include <string>

#include "engine/bounds.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/tween.h"
#include "level_play/objects/blend_shape_controller.h"
#include "level_play/objects/level_car_effect_controller.h"
#include "level_play/objects/level_object_handler_base.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class BossVehicleLevelObjectHandler : public LevelObjectHandlerBase {
public:
    // Template wiring.
    void SetGlassParticle(engine::ParticleSystem* glassParticle) { m_glassParticle = glassParticle; }
    void SetBossParent(engine::Transform* bossParent);
    void SetHealthBar(engine::GameObject* healthBarParent, engine::RectTransform* fill, engine::Text* healthText,
                      float minWidth, float maxWidth);

    void Initialize(LevelObject& levelObject) override;
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPowerUpdated(float power, LevelObjectAnimationType animationType) override;
    void OnPowerZero() override;
    // The boss is never shredded: onFinish is not called.
    void OnShredder(float, std::function<void()>) override {}
    void OnReset() override;
    void OnDestroy() override;

    // Initialize calls this after the spawn and the renderer lookup, so an override finds the
    // model already in place.
    virtual void InitBlendShapeController();

    void HealthBarEnable(bool enable);
    // Damage dealt since the previous call.
    int GetDamage();
    void SetBlend(float val);
    // The handler just stores these bounds. It neither computes them nor updates them when the
    // model changes, so whoever sets them must keep them current.
    engine::Bounds GetBounds() const { return m_levelObjectBounds; }
    void SetBounds(const engine::Bounds& bounds) { m_levelObjectBounds = bounds; }

    // "73<size=60%>.4<size=80%>%" for 73.46 %.
    static std::string HealthText(float power, float startPower);

    // Null when there was no table row, the row's model name was empty or the spawn failed.
    engine::GameObject* currentBossVehicle() const { return _currentBossVehicle.get(); }
    float lastPower() const { return _lastPower; }
    BlendShapeController* blendShapeController() const { return _blendShapeController.get(); }
    LevelCarEffectController& carEffectController() { return _carEffectController; }

private:
    void UpdateHealthUi();
    void ResetHealthBar();
    float HealthFraction() const;

    engine::Ref<engine::ParticleSystem> m_glassParticle;
    engine::Ref<engine::Text> m_healthText;
    engine::Ref<engine::GameObject> m_bossParent;
    engine::Ref<engine::GameObject> m_healthBarParent;
    engine::Ref<engine::RectTransform> m_healthBarFill;
    float m_minHealthBarWidth = 0.f;
    float m_maxHealthBarWidth = 1.f;
    engine::Bounds m_levelObjectBounds;
    engine::Ref<engine::SkinnedMeshRenderer> _renderer;
    std::unique_ptr<BlendShapeController> _blendShapeController;
    LevelCarEffectController _carEffectController;
    // True until the first hit of an attempt has been shown on the blend shapes; OnReset sets it
    // again.
    bool _firstHit = true;
    engine::Ref<engine::GameObject> _currentBossVehicle;
    // Power after the latest update. It survives OnReset, which is how damage reaches the retry.
    float _lastPower = 0.f;
    // The power at the last GetDamage call; the difference to _lastPower is the damage not yet
    // reported.
    float _previousLastPower = 0.f;
    engine::TweenRef _powerPunchTween;
    engine::TweenRef _healthBarTween;
};
