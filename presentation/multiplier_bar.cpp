/*
 * A zero-length rotation puts the indicator on the left end, and its completion starts an endless
 * swing; a routine meanwhile passes the multiplier to the caller's action once a frame. _isActive
 * is the switch between them: stopping clears it, and the routine ends itself at its next step.
 */
#include "presentation/multiplier_bar.h"

#include <utility>

#include "engine/game_object.h"

void LevelEndMiniGameManager::SetIndicator(engine::Transform* indicator) {
    Indicator = indicator ? &indicator->gameObject() : nullptr;
}

void LevelEndMiniGameManager::StartMiniGame(WinUiMultiplierManager::MultiplierType type, UpdateAction updateAction) {
    _updateAction = std::move(updateAction);
    _isActive = true;
    if (MultiplierManager) MultiplierManager->SetType(type);
    IndicatorReset();
    IndicatorPlay();
    // A restart in the frame of a stop must not leave two reporters running.
    if (_reporting) StopRoutine(_reporting);
    _reporting = StartRoutine(Reporting());
}

void LevelEndMiniGameManager::StopMiniGame() {
    _isActive = false;
    IndicatorPause();
    _updateAction = nullptr;
}

float LevelEndMiniGameManager::IndicatorAngle() const {
    if (!Indicator) return 0.f;
    float z = Indicator->transform().localEulerAngles().z;
    // Brings the upper half of a 0..360 reading below zero: 315 becomes -45, which matches
    // RightEnd and the segments' signed ranges.
    if (z > 180.f) z -= 360.f;
    return z;
}

float LevelEndMiniGameManager::GetMultiplier() {
    const float angle = IndicatorAngle();
    return MultiplierManager ? MultiplierManager->SetValueAndGetMultiplier(angle) : 1.f;
}

// Both tweens are killed before the angle is set, otherwise a swing still alive would overwrite
// it.
void LevelEndMiniGameManager::IndicatorReset() {
    _jump.Kill();
    _swing.Kill();
    if (Indicator) Indicator->transform().SetLocalEulerAngles(LeftEnd);
}

void LevelEndMiniGameManager::IndicatorPlay() {
    if (!Indicator) return;
    engine::Ref<LevelEndMiniGameManager> self(this);
    _jump = engine::Tweens::LocalRotate(Indicator->transform(), LeftEnd, 0.f).OnComplete([self] {
        if (!self || !self->Indicator) return;
        self->_swing = engine::Tweens::LocalRotate(self->Indicator->transform(), self->RightEnd, self->_indicatorSpeed)
                           .SetEase(self->_curve)
                           .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void LevelEndMiniGameManager::IndicatorPause() {
    _jump.Pause();
    _swing.Pause();
}

engine::Routine LevelEndMiniGameManager::Reporting() {
    while (true) {
        co_await engine::NextFrame{};
        // Tested after the wait, so a stop made between two frames prevents the next report.
        if (!_isActive) break;
        if (_updateAction) _updateAction(GetMultiplier());
    }
    _reporting = {};
}
