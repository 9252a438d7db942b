/*
 * Runs the press of a puzzle button as a chain: the hit marks the object destroyed, the cap tween
 * plays, and its completion starts the sinking and throws the rays that close the walls. One flag
 * separates the first hit from later ones and tells the reset whether there are saved positions to
 * restore.
 */
#include "level_play/objects/puzzle_button_level_object_handler.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/puzzle_button_controller.h"

void PuzzleButtonLevelObjectHandler::SetController(PuzzleButtonController* controller) {
    m_puzzleButtonController = controller;
}

void PuzzleButtonLevelObjectHandler::SetButton(engine::Transform* cap) { m_button = cap ? &cap->gameObject() : nullptr; }

// The size of the hit is ignored; the returned value becomes the object's power.
float PuzzleButtonLevelObjectHandler::OnDecreasePower(float, uint64_t) {
    LevelObject* self = _levelObject.get();
    if (_isClosed || !self) return LaterHitPower;
    self->SetDestroyed(false, false);
    _startPosition = self->transform().position();
    auto* cap = m_button.get();
    if (cap) _buttonPosition = cap->transform().localPosition();
    _isClosed = true;
    engine::Ref<LevelObject> object(self);
    engine::Ref<PuzzleButtonController> controller = m_puzzleButtonController;
    // Runs 0.15 s after the hit when there is a cap. The object is checked before any member is
    // touched, as it may be gone by then.
    auto sink = [this, object, controller] {
        LevelObject* o = object.get();
        if (!o) return;
        _sinkTween = engine::Tweens::MoveY(o->transform(), SinkHeight, StepDuration).SetTarget(&o->gameObject());
        if (auto* c = controller.get()) c->OnClick();
    };
    _capTween.Kill();
    if (cap)
        _capTween = engine::Tweens::LocalMoveZ(cap->transform(), CapPressedZ, StepDuration).SetTarget(cap).OnComplete(sink);
    else
        sink();
    return PressedPower;
}

void PuzzleButtonLevelObjectHandler::OnPullStart() {
    if (LevelObject* self = _levelObject.get()) self->gameObject().SetActive(false);
}

void PuzzleButtonLevelObjectHandler::OnReset() {
    // A press of the lost attempt must not close walls of the next one.
    _capTween.Kill();
    _sinkTween.Kill();
    LevelObject* self = _levelObject.get();
    // The saved positions are meaningful only after a press; before one they are zero vectors.
    if (_isClosed && self) {
        self->transform().SetPosition(_startPosition);
        if (auto* cap = m_button.get()) cap->transform().SetLocalPosition(_buttonPosition);
    }
    _isClosed = false;
    if (self) self->gameObject().SetActive(true);
}

void PuzzleButtonLevelObjectHandler::OnDestroy() {
    _capTween.Kill();
    _sinkTween.Kill();
}
