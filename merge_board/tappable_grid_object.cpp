/*
 * Tells a tap from a drag by comparing the pointer with the sample stored at the press. OnPress
 * takes the sample, OnDrag may hold the object still while the pointer is near it, and OnRelease
 * ends in OnTap or in the base release, never both.
 */
#include "merge_board/tappable_grid_object.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "foundation/game_session.h"
#include "foundation/remote_config_utility.h"
#include "merge_board/drag_n_drop_manager.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_utilities.h"
#include "presentation/particle_pool_manager.h"

namespace {

bool TutorialRuns() {
    const GameSession* session = GameSession::Current();
    return session && session->FlowOrNull() && session->IsTutorialState();
}

bool NormalizedInput() { return RemoteConfigUtility::GetInstance().GetBool(RemoteKey::USE_NORMALIZED_INPUT); }

}  // namespace

glm::vec3 TappableGridObject::GetInputNormalized() {
    const glm::vec2 p = engine::Input::mousePosition();
    if (!NormalizedInput()) return {p.x, p.y, 0.f};
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (w <= 0.f || h <= 0.f) return glm::vec3(0.f);
    // The centre gives (0, 0) and the edges 0.5 either way: on a 1000 by 2000 screen, pixel (750,
    // 500) becomes (0.25, -0.25).
    return {p.x / w - 0.5f, p.y / h - 0.5f, 0.f};
}

void TappableGridObject::OnWake() {
    if (DragNDropManager* m = DragNDropManager::Instance()) _threshold = m->GetClickThreshHold();
    DragNDropObjectController::OnWake();
}

void TappableGridObject::OnPress() {
    if (!CanTouch()) return;
    _mouseDown = true;
    // The press is already recorded here, so OnPressEnded still runs at release when this check
    // refuses.
    if (!CheckIsEnable(true)) return;
    _tepmPos = GetInputNormalized();
    DragNDropObjectController::OnPress();
}

void TappableGridObject::OnDrag() {
    TryDragWarning();
    if (!_mouseDown || !CheckIsEnable(false)) return;
    // With pixel input the object stays put until the pointer leaves the tap distance; with
    // normalized input or in a tutorial it follows at once.
    if (NormalizedInput() || !IsTapSample() || TutorialRuns()) DragObject();
}

void TappableGridObject::OnRelease() {
    // Only the end of a press that began here: a drag-state change must not tap an idle object.
    if (!_mouseDown) return;
    _mouseDown = false;
    OnPressEnded();
    if (!CheckIsEnable(false)) return;
    // The distance must be strictly below the threshold: at 0.005, a move of 0.003 taps and one of
    // 0.005 drops.
    if (IsTapSample() && !TutorialRuns() && BoardCell()) {
        OnTap();
        return;
    }
    DragNDropObjectController::OnRelease();
}

bool TappableGridObject::IsTapSample() const {
    return static_cast<double>(glm::length(GetInputNormalized() - _tepmPos)) < _threshold;
}

Grid* TappableGridObject::BoardCell() const {
    Grid* cell = _currentGridUtilities ? _currentGridUtilities->GetParentGrid() : nullptr;
    GridManager* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    // The board is asked for the cell at these coordinates; a shop cell that shares them with a
    // board cell is not the one returned, so it yields null.
    if (!cell || !cells || cells->GetGridByXZ(cell->GridX, cell->GridZ) != cell) return nullptr;
    return cell;
}

void TappableGridObject::PlayParticle() {
    auto* pool = gameObject().world().FindFirstObjectOfType<ParticlePoolManager>();
    if (ParticleController* fx = pool ? pool->GetParticle(TapEffectKey, true) : nullptr) {
        fx->transform().SetPosition(transform().position());
        fx->Play();
    }
}
