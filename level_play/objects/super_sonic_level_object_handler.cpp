/*
 * Turns a hit into one press of the button. OnDecreasePower destroys the level object, and the
 * zero-power step this leads to, OnPowerZero, fires the ramps and sinks the button. Initialize and
 * OnReset both show the object again and put the ramps and the button back.
 */
#include "level_play/objects/super_sonic_level_object_handler.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/shock_ramp_controller.h"

void SuperSonicLevelObjectHandler::SetShockRamps(const std::vector<ShockRampController*>& ramps) {
    m_shockRampControllers.clear();
    for (auto* ramp : ramps) m_shockRampControllers.emplace_back(ramp);
}

void SuperSonicLevelObjectHandler::SetButton(engine::Transform* button) {
    m_button = button ? &button->gameObject() : nullptr;
}

void SuperSonicLevelObjectHandler::Initialize(LevelObject& levelObject) {
    LevelObjectHandlerBase::Initialize(levelObject);
    Show();
    ResetShockRamps();
}

void SuperSonicLevelObjectHandler::Show() {
    if (LevelObject* self = _levelObject.get()) self->gameObject().SetActive(true);
}

// Both arguments are ignored: a hit of 1 presses the button just as a hit of 100 does, and the
// power left is 0.
float SuperSonicLevelObjectHandler::OnDecreasePower(float, uint64_t) {
    // Pressed: the zero-power step runs once, through the destroy.
    if (LevelObject* self = _levelObject.get()) self->SetDestroyed(false, false);
    return 0.f;
}

void SuperSonicLevelObjectHandler::OnPowerZero() {
    for (auto& ramp : m_shockRampControllers)
        if (auto* r = ramp.get()) r->Fire();
    auto* button = m_button.get();
    if (!button) return;
    // An earlier move is stopped first, so that two tweens never drive the same button.
    _buttonTween.Kill();
    _buttonTween = engine::Tweens::LocalMove(button->transform(), ButtonPressed, ButtonDuration)
                       .SetEase(m_ease)
                       .SetTarget(button);
}

void SuperSonicLevelObjectHandler::OnPullStart() {
    if (LevelObject* self = _levelObject.get()) self->gameObject().SetActive(false);
}

void SuperSonicLevelObjectHandler::ResetShockRamps() {
    // Killed before the button is set to rest, since a running tween would go on sinking it.
    _buttonTween.Kill();
    if (auto* button = m_button.get()) button->transform().SetLocalPosition(ButtonRest);
    for (auto& ramp : m_shockRampControllers)
        if (auto* r = ramp.get()) r->ResetObject();
}

void SuperSonicLevelObjectHandler::OnReset() {
    Show();
    ResetShockRamps();
}

// Stops the button's tween alone; each ramp stops its own slide and throws when it is destroyed.
void SuperSonicLevelObjectHandler::OnDestroy() { _buttonTween.Kill(); }
