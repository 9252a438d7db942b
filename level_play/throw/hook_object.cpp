/*
 * Carries a hook through dragging, a throw and the pull back, handing the flight itself to the tip
 * and keeping the rope's start in step with it. The drag collider is the shared switch: Throw
 * turns it off, Pull's callback turns it on, and IsMergable just reads it. The tip is reached
 * through the current model, while the rope is looked up once and kept. Throw also remembers its
 * column, so that a hook without a tip can still report when Pull is called.
 */
#include "level_play/throw/hook_object.h"

#include "engine/collider.h"
#include "engine/component_lookup.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/renderer.h"
#include "engine/transform.h"
#include "foundation/game_session.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/rope_color_data_list.h"
#include "level_play/throw/throw_column_data.h"
#include "merge_board/drag_n_drop_object_model_controller.h"
#include "merge_board/grid.h"
#include "merge_board/grid_utilities.h"
#include "presentation/rope_controller.h"

HookObject::HookObject() : m_ropeColorDataList(RopeColorDataList::Shared()) {}
HookObject::~HookObject() = default;

void HookObject::SetColliderForDragging(engine::BoxCollider* collider) { m_colliderForDragging = collider; }

// Shows at the next Init, since ColorRope runs from there alone. A null table makes ColorRope
// leave the rope's colour as it is.
void HookObject::SetRopeColorDataList(std::shared_ptr<const RopeColorDataList> table) {
    m_ropeColorDataList = std::move(table);
}

void HookObject::Init() {
    DragNDropObjectController::Init();
    if (auto* c = m_colliderForDragging.get()) c->SetEnabled(true);
    // The tip is set up before the rope's start is reset, because the tip's side offset also
    // shifts the rope.
    InitHook();
    if (auto* rope = GetRopeController()) rope->ResetStartPos();
    ColorRope();
}

RopeController* HookObject::GetRopeController() {
    // While no rope has been found, each call searches again, so a rope added later is still
    // picked up.
    if (!m_ropeController) m_ropeController = engine::FirstComponentInChildren<RopeController>(gameObject(), true);
    return m_ropeController.get();
}

void HookObject::ColorRope() {
    const GridObjectSerializable* record = GetSerializable();
    if (!GetDragObjectTipModelController() || !record || !m_ropeColorDataList) return;
    Grid* cell = _currentGridUtilities ? _currentGridUtilities->GetParentGrid() : nullptr;
    const int level = record->gridObjectLevel;
    // A hook without a cell counts as unlocked. The colour is stored even when there is no rope to
    // show it, so ropeColor() still answers.
    _ropeColor = cell && cell->IsLock() ? m_ropeColorDataList->GetLockedColor(level)
                                        : m_ropeColorDataList->GetColor(level);
    if (auto* rope = GetRopeController()) rope->SetColor(_ropeColor);
}

void HookObject::OnDrag() {
    TryDragWarning();
    // Without a game flow (logged) the hook follows the finger.
    GameSession& session = GameSession::Of(gameObject().world());
    // The missing flow is tested first, so IsDragEnable is not asked without one. The drag warning
    // above runs even when dragging is disabled.
    if (!session.Flow() || session.IsDragEnable()) {
        DragNDropObjectController::OnDrag();
        if (auto* rope = GetRopeController()) rope->ResetStartPos();
    }
}

[[gnu::hot]] void HookObject::OnRelease() {
    DragNDropObjectController::OnRelease();
    // Counted after the base release, which may move the hook, and before InitTip, whose offset
    // may move the rope and anything hanging from it. If the tip hangs from the rope, the count
    // changes and the start is read afresh instead of reusing a stale one.
    const uint64_t moves = engine::Transform::changeCount();
    DragObjectTipModelController* tip = InitTip();
    RopeController* rope = GetRopeController();
    if (!rope) return;
    // The tip's start was read just now: with nothing moved since, the rope starts there too.
    if (tip && moves == engine::Transform::changeCount())
        rope->ResetStartPos(tip->gameObject(), tip->startPosition());
    else
        rope->ResetStartPos();
}

void HookObject::OnSwitchedPlaces() {
    if (auto* tip = GetDragObjectTipModelController()) tip->RefreshStartPos();
}

void HookObject::InitHook() { InitTip(); }

DragObjectTipModelController* HookObject::InitTip() {
    DragNDropObjectModelController* model = GetModelController();
    if (!model) return nullptr;
    auto* tip = model->GetDragObjectTipModelController();
    // World z is passed again on every Init and release, so the offset follows the hook's current
    // place. At z = -4 its size is (3 + 4) * 0.02 = 0.14.
    if (tip) tip->Init(transform().position().z);
    return tip;
}

void HookObject::Throw(const std::shared_ptr<ThrowColumnData>& column) {
    if (auto* c = m_colliderForDragging.get()) c->SetEnabled(false);
    auto* tip = GetDragObjectTipModelController();
    const GridObjectSerializable* record = GetSerializable();
    // Stored before the early return, because Pull needs the column precisely when the tip is
    // missing. The pointer is weak, so the hook does not keep a finished throw alive.
    _thrownColumn = column;
    if (!tip || !record) {
        // A hook without tip or record cannot fly; it reports on the next tweens, once every
        // column of the throw is in place, so its column still ends.
        engine::Log::Error("HookObject " + gameObject().name() + " thrown without tip or record");
        // The delayed call holds the column weakly too: if the throw is gone by then, nothing is
        // reported.
        std::weak_ptr<ThrowColumnData> weak = column;
        engine::Tweens::DelayedCall(0.f, [weak] {
            if (auto c = weak.lock()) c->OnFinishHarpoons();
        });
        return;
    }
    tip->Throw(column, record->gridObjectHealth, record->hitCount);
}

void HookObject::Pull() {
    auto* tip = GetDragObjectTipModelController();
    // The tip may run the callback later, when the hook could be destroyed; the Ref is tested
    // first so that the collider is not touched through a dead hook.
    engine::Ref<HookObject> self(this);
    auto reenable = [self] {
        if (self)
            if (auto* c = self->m_colliderForDragging.get()) c->SetEnabled(true);
    };
    // With no flight to wait for, the hook becomes draggable at once and reports a failed end, so
    // the column is not left waiting for it.
    if (!tip) {
        reenable();
        if (auto c = _thrownColumn.lock()) c->OnLevelEnd(false);
        return;
    }
    tip->Pull(reenable);
}

bool HookObject::IsMergable() const {
    const auto* c = m_colliderForDragging.get();
    return c && c->enabled();
}

void HookObject::SetInfiniteHit(bool value) {
    if (auto* tip = GetDragObjectTipModelController()) tip->SetInifiniteHit(value);
}

// Looked up on each call rather than cached, because a model update can give the model a different
// tip. Callers must expect null.
DragObjectTipModelController* HookObject::GetDragObjectTipModelController() const {
    auto* model = GetModelController();
    return model ? model->GetDragObjectTipModelController() : nullptr;
}
