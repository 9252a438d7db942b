/*
 * Starts one endless tween per blade on waking and, while enabled, switches the trash canvas with
 * the channel's press and release events. Awake reads both blade lists once, so they must be
 * filled before it runs; the listeners last from OnEnable to OnDisable.
 */
#include "merge_board/shredder_controller.h"

#include "engine/game_object.h"
#include "merge_board/drag_object_event_so.h"

void ShredderController::SetBlades(const std::vector<engine::GameObject*>& toLeft,
                                   const std::vector<engine::GameObject*>& toRight) {
    m_toLeftShredders.assign(toLeft.begin(), toLeft.end());
    m_toRightShredders.assign(toRight.begin(), toRight.end());
}

void ShredderController::Awake() {
    // The two lists turn opposite ways: with m_reverse off the left one gets -360 and the right
    // one 360, and m_reverse swaps the signs.
    const float left = m_reverse ? 360.f : -360.f;
    for (auto& blade : m_toLeftShredders) Spin(blade.get(), left);
    for (auto& blade : m_toRightShredders) Spin(blade.get(), -left);
}

// One full turn about z in m_speed seconds, again and again, each adding a turn.
void ShredderController::Spin(engine::GameObject* blade, float turn) {
    if (!blade) return;
    engine::Tweens::Rotate(blade->transform(), glm::vec3(0.f, 0.f, turn), m_speed, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetTarget(blade);
}

void ShredderController::OnEnable() {
    if (!m_eventSo) return;
    // The listeners test this Ref, so an event that comes after the component is gone does
    // nothing.
    engine::Ref<ShredderController> self(this);
    _tokens += m_eventSo->AddListenerMouseDown([self](DragObjectUtilities*) {
        if (self) self->SetCanvasActive(true);
    });
    _tokens += m_eventSo->AddListenerMouseUp([self](DragObjectUtilities*) {
        if (self) self->SetCanvasActive(false);
    });
}

void ShredderController::OnDisable() { _tokens.Clear(); }

void ShredderController::SetCanvasActive(bool active) {
    if (engine::GameObject* canvas = m_trashCanvas.get()) canvas->SetActive(active);
}
