/*
 * Runs a boss from set-up through its hits to a retry. Initialize reads the wired parent, takes
 * power and model from the boss row if there is one, and then attaches the blend shapes. Hits
 * arrive through OnPowerUpdated, which notes the power in _lastPower; GetDamage measures from that
 * value and OnReset puts it back on the object. The bar and its text read the object's own power
 * instead, so that has to be set before they are refreshed.
 */
#include "level_play/objects/boss_vehicle_level_object_handler.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "foundation/extensions/math_extensions.h"
#include "level_play/boss_manager.h"
#include "level_play/objects/basic_level_object_handler.h"
#include "level_play/objects/level_object.h"

// Null is accepted: Initialize then places the model directly under the level object. Call this
// before Initialize, which reads the parent when it spawns the model.
void BossVehicleLevelObjectHandler::SetBossParent(engine::Transform* bossParent) {
    m_bossParent = bossParent ? &bossParent->gameObject() : nullptr;
}

// The two widths are the ends of the bar's range, at no health and at full health. UpdateHealthUi
// interpolates between them.
void BossVehicleLevelObjectHandler::SetHealthBar(engine::GameObject* healthBarParent, engine::RectTransform* fill,
                                                 engine::Text* healthText, float minWidth, float maxWidth) {
    m_healthBarParent = healthBarParent;
    m_healthBarFill = fill;
    m_healthText = healthText;
    m_minHealthBarWidth = minWidth;
    m_maxHealthBarWidth = maxWidth;
}

void BossVehicleLevelObjectHandler::Initialize(LevelObject& levelObject) {
    LevelObjectHandlerBase::Initialize(levelObject);
    _carEffectController = LevelCarEffectController();
    _carEffectController.Init();
    _lastPower = levelObject.GetObjectPower();

    // The table may be empty: the boss then keeps its template's power and model.
    auto* manager = BossManager::Instance();
    std::optional<BossLevelData> row = manager ? manager->GetBossData() : std::nullopt;
    if (row) {
        // A pooled boss meets a new level: its previous model goes first.
        if (auto* old = _currentBossVehicle.get()) engine::World::Current().Destroy(old);
        // Cleared at once, so that an empty model name or a failed spawn leaves
        // currentBossVehicle() null.
        _currentBossVehicle.reset();
        const std::string model = manager->GetBossPrefab(row->bossType);
        engine::Transform* parent = m_bossParent ? &m_bossParent->transform() : &levelObject.transform();
        if (!model.empty())
            if (auto* go = engine::World::Current().Instantiate(model, parent)) {
                go->transform().SetLocalPosition(glm::vec3(0.f));
                _currentBossVehicle = go;
            }
        levelObject.SetPower(row->bossPower);
        // Both values start at the table's power. Otherwise the first GetDamage would count the
        // gap between the template's power and the table's as damage dealt.
        _lastPower = _previousLastPower = row->bossPower;
    } else {
        _previousLastPower = _lastPower;
    }
    // Looked up after the spawn, because the skinned mesh may come with the model that was just
    // placed.
    _renderer = levelObject.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    InitBlendShapeController();
    UpdateHealthUi();
    // The bar copies the camera's rotation once, here. Nothing else in this class turns it again
    // if the camera moves.
    if (m_healthBarParent)
        if (auto* camera = engine::Camera::main())
            m_healthBarParent->transform().SetRotation(camera->transform().rotation());
}

// Without a skinned mesh no controller is made, so the handler's own calls to it check for null
// first.
void BossVehicleLevelObjectHandler::InitBlendShapeController() {
    if (_renderer) _blendShapeController = std::make_unique<BlendShapeController>(_renderer.get());
}

// Gives 0 without an object or with a start power of 0 or less, which also avoids the division.
// The result is not clamped: 150 of 200 is 0.75, but a power above the start gives more than 1.
float BossVehicleLevelObjectHandler::HealthFraction() const {
    if (!_levelObject || _levelObject->GetStartPower() <= 0.f) return 0.f;
    return _levelObject->GetObjectPower() / _levelObject->GetStartPower();
}

std::string BossVehicleLevelObjectHandler::HealthText(float power, float startPower) {
    const float p = startPower > 0.f ? power / startPower : 0.f;
    const float percent = p * 100.f;
    const int whole = MathExtensions::ClampToInt(percent);
    const int tenth = MathExtensions::ClampToInt((percent - static_cast<float>(whole)) * 10.f);
    return std::to_string(whole) + "<size=60%>." + std::to_string(tenth) + "<size=80%>%";
}

// The text changes at once while the bar glides to its new width in 0.3 s, starting from wherever
// it stands now.
void BossVehicleLevelObjectHandler::UpdateHealthUi() {
    if (!_levelObject) return;
    const float p = HealthFraction();
    if (m_healthText) m_healthText->SetText(HealthText(_levelObject->GetObjectPower(), _levelObject->GetStartPower()));
    // An unfinished glide has to stop first, or two tweens would write the width at the same time.
    _healthBarTween.Kill();
    if (auto* fill = m_healthBarFill.get()) {
        // With widths 20 and 220, half health gives 20 + 0.5 * 200 = 120.
        const float width = m_minHealthBarWidth + p * (m_maxHealthBarWidth - m_minHealthBarWidth);
        // The tween outlives this call, so its lambdas hold a checked reference and do nothing
        // once the fill is gone.
        engine::Ref<engine::RectTransform> ref = fill;
        auto& tween = engine::Tweens::To(
            [ref] { return ref ? ref->sizeDelta().x : 0.f; },
            [ref](float w) {
                if (ref) ref->SetSizeDelta(glm::vec2(w, ref->sizeDelta().y));
            },
            width, 0.3f);
        tween.SetTarget(&fill->gameObject());
        _healthBarTween = tween;
    }
}

// Jumps to full without a tween. In OnReset the following UpdateHealthUi then glides from full
// down to the health that was carried over.
void BossVehicleLevelObjectHandler::ResetHealthBar() {
    _healthBarTween.Kill();
    if (m_healthText) m_healthText->SetText("100%");
    if (auto* fill = m_healthBarFill.get()) fill->SetSizeDelta(glm::vec2(m_maxHealthBarWidth, fill->sizeDelta().y));
}

// Floored at 0, so a hit larger than what is left lands exactly on 0: 30 minus 50 gives 0, not
// -20.
float BossVehicleLevelObjectHandler::OnDecreasePower(float currentValue, uint64_t decreaseValue) {
    return std::max(currentValue - static_cast<float>(decreaseValue), 0.f);
}

void BossVehicleLevelObjectHandler::OnPowerUpdated(float power, LevelObjectAnimationType animationType) {
    if (!_levelObject) return;
    _lastPower = power;
    UpdateHealthUi();
    engine::Transform& t = _levelObject->transform();
    // The previous shake or punch is ended before a new one starts, so that two tweens never move
    // the boss together.
    _powerPunchTween.Kill(true);
    if (animationType == LevelObjectAnimationType::Shake)
        _powerPunchTween = engine::Tweens::ShakePosition(t, 0.3f, 0.5f, 15, 90.f);
    else
        _powerPunchTween = engine::Tweens::PunchPosition(t, glm::vec3(0.f, 0.f, -1.f) / 5.f, 0.3f, 5, 0.5f);
    // On this scale 100 is a wrecked boss, the value OnPowerZero passes. The effects and the blend
    // shapes share it.
    const float damage = BasicLevelObjectHandler::DamagePercent(power, _levelObject->GetStartPower());
    _carEffectController.OnHitEffect(damage, t);
    if (_blendShapeController) {
        _blendShapeController->UpdateBlendShape(damage, 0.5f);
        // The glass breaks on the first hit of an attempt, and just for a boss with blend shapes.
        // OnReset arms it again.
        if (_firstHit) {
            if (m_glassParticle) m_glassParticle->Play(true);
            _firstHit = false;
        }
    }
}

void BossVehicleLevelObjectHandler::OnPowerZero() {
    if (!_levelObject) return;
    _carEffectController.OnHitEffect(100.f, _levelObject->transform());
    if (_blendShapeController) _blendShapeController->UpdateBlendShape(100.f, 0.2f);
    UpdateHealthUi();
}

// Reading moves the baseline. After a fall from 100 to 70 the first call returns 30 and a second
// one 0, so a single caller should own the result.
int BossVehicleLevelObjectHandler::GetDamage() {
    const int damage = MathExtensions::ClampToInt(_previousLastPower - _lastPower);
    _previousLastPower = _lastPower;
    return damage;
}

void BossVehicleLevelObjectHandler::OnReset() {
    _carEffectController.OnReset();
    if (_blendShapeController) _blendShapeController->OnReset();
    _firstHit = true;
    ResetHealthBar();
    // A boss left at 40 of 100 starts the retry at 40, while one brought to 0 is not put back to
    // that. This must come before UpdateHealthUi, which reads the object's power.
    if (_lastPower > 0.f && _levelObject) _levelObject->SetCurrentPower(_lastPower);
    UpdateHealthUi();
}

void BossVehicleLevelObjectHandler::OnDestroy() { _carEffectController.OnReset(); }

void BossVehicleLevelObjectHandler::HealthBarEnable(bool enable) {
    if (m_healthBarParent) m_healthBarParent->SetActive(enable);
}

// Sets the deformation directly, on the same scale and with the same 0.5 s as a hit, without
// touching power or health bar.
void BossVehicleLevelObjectHandler::SetBlend(float val) {
    if (_blendShapeController) _blendShapeController->UpdateBlendShape(val, 0.5f);
}
