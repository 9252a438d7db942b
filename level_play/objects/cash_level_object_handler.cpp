/*
 * Hands lane money to the board once per layout. OnPowerZero does it on a hit, except in shredder
 * mode, where OnShredderComplete does. Both end in TryMoveCashToGrid.
 */
#include "level_play/objects/cash_level_object_handler.h"

#include "engine/world.h"
#include "foundation/game_constants.h"
#include "level_play/objects/board_delivery.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/collected_board_objects.h"

void CashLevelObjectHandler::OnPowerZero() {
    LevelObject* object = _levelObject.get();
    if (!object) return;
    _powerPunchTween.Complete();
    _powerPunchTween =
        engine::TweenRef(engine::Tweens::ShakePosition(object->transform(), 0.3f, 0.3f, 10, 90.f));
    if (auto* particle = m_hitParticle.get()) particle->Play();
    // Outside shredder mode nothing pulls the money in: it goes to the board when hit.
    if (!GameConstants::IsShredderMode()) TryMoveCashToGrid();
}

void CashLevelObjectHandler::OnShredderComplete() { TryMoveCashToGrid(); }

void CashLevelObjectHandler::TryMoveCashToGrid() {
    LevelObject* object = _levelObject.get();
    if (!object || _collected) return;
    // Set before a cell is claimed, so a second call can neither take another cell nor record the
    // money twice.
    _collected = true;
    if (Grid* cell = board_delivery::ClaimFreeCell()) {
        CollectedBoardObjects::Deliver(GridObjectType::Cash, m_level, cell, *object, _tween,
                                       GameConstants::IsShredderMode());
        board_delivery::RecordCollected(*object);
        return;
    }
    // A full board has no room for money: it is lost.
    object->gameObject().SetActive(false);
}

void CashLevelObjectHandler::OnReset() {
    _collected = false;
    LevelObject* object = _levelObject.get();
    // Money still showing stays for the next attempt. Hidden money was collected or lost, so it is
    // destroyed rather than laid out again.
    if (!object || object->gameObject().activeSelf()) return;
    // This destroys the handler's own object, so nothing may follow it here.
    object->gameObject().world().Destroy(&object->gameObject());
}

void CashLevelObjectHandler::OnDestroy() { _powerPunchTween.Kill(); }
