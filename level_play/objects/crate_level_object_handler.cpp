/*
 * Wears a crate down to 0, plays its opening and passes the chest on once. Outside shredder mode
 * delivery waits for the lid's animation, or happens at once without a lid; in shredder mode it
 * waits for OnShredderComplete. The _collected flag joins these paths until OnReset clears it.
 */
#include "level_play/objects/crate_level_object_handler.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "foundation/game_constants.h"
#include "level_play/level_manager.h"
#include "level_play/objects/board_delivery.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/collected_board_objects.h"

void CrateLevelObjectHandler::SetChestTopPart(engine::Transform* lid) {
    m_chestTopPart = lid ? &lid->gameObject() : nullptr;
}

// An opened crate stays at 0, and a hit larger than the rest is floored: 5 minus 8 gives 0.
float CrateLevelObjectHandler::OnDecreasePower(float currentValue, uint64_t decreaseValue) {
    if (currentValue <= 0.f) return 0.f;
    return std::max(currentValue - static_cast<float>(decreaseValue), 0.f);
}

void CrateLevelObjectHandler::OnPowerZero() {
    LevelObject* object = _levelObject.get();
    if (!object) return;
    _topPartAnimation.Kill();
    // The callback runs later, so it checks that the object still exists before it uses the plain
    // handler pointer.
    engine::Ref<LevelObject> ref(object);
    CrateLevelObjectHandler* self = this;
    if (auto* lid = m_chestTopPart.get()) {
        _topPartAnimation = engine::TweenRef(
            engine::Tweens::PunchRotation(lid->transform(), glm::vec3(20.f, 0.f, 0.f), 0.3f, 2, 0.5f)
                .OnComplete([ref, self] {
                    // The handler lives as long as its object.
                    if (ref && !GameConstants::IsShredderMode()) self->TryMoveTreasureToGrid();
                }));
    } else if (!GameConstants::IsShredderMode()) {
        TryMoveTreasureToGrid();
    }
    _powerPunchTween.Complete();
    _powerPunchTween = engine::TweenRef(
        engine::Tweens::PunchPosition(object->transform(), glm::vec3(0.f, 0.5f, 0.f), 0.4f, 3, 0.25f));
}

void CrateLevelObjectHandler::OnShredderComplete() {
    engine::LogExceptions([this] { TryMoveTreasureToGrid(); }, "crate to board");
}

void CrateLevelObjectHandler::TryMoveTreasureToGrid() {
    try {
        LevelObject* object = _levelObject.get();
        if (!object || _collected) return;
        // Raised before anything can throw. After a failure the crate is not tried again until
        // OnReset.
        _collected = true;
        if (Grid* cell = board_delivery::ClaimFreeCell()) {
            OnTheGrid(cell);
            board_delivery::RecordCollected(*object);
            return;
        }
        // No free cell: one chest for the piggy bank, whatever the crate's level.
        CollectedBoardObjects::OnPiggyBankChest.Invoke(object->transform().position(), 1);
        object->gameObject().SetActive(false);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("Level Object Chest Is Empty exception ") + e.what());
        throw;
    }
}

void CrateLevelObjectHandler::OnTheGrid(Grid* cell) {
    LevelObject* object = _levelObject.get();
    CollectedBoardObjects::Deliver(GridObjectType::Chest, m_level, cell, *object, _tween,
                                   GameConstants::IsShredderMode());
}

// A crate still showing is left in the lane. One that is hidden goes back to the level manager's
// pool, so it must not be used here afterwards.
void CrateLevelObjectHandler::OnReset() {
    _collected = false;
    LevelObject* object = _levelObject.get();
    if (!object || object->gameObject().activeSelf()) return;
    if (auto* levels = LevelManager::Instance()) levels->ReturnPool(object);
}

void CrateLevelObjectHandler::OnDestroy() {
    // The lid's callback holds a plain pointer to this handler, so the animation must not outlive
    // it.
    _topPartAnimation.Kill();
    _powerPunchTween.Kill();
}
