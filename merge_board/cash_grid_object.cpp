/*
 * Turns a cash object into money, by a tap or by a sale. Both ways go through OnPrize, which works
 * out the value, credits it and empties the cell; the object leaves the board after that and the
 * board is saved last, so the save no longer holds the cash.
 */
#include "merge_board/cash_grid_object.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "merge_board/board_feedback.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_utilities.h"
#include "merge_board/spawn_controller.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/ui_manager.h"

void CashGridObject::OnTap() {
    // The ordinary release first: the cash goes back into its cell.
    DragNDropObjectController::OnRelease();
    // The release can end with the cash gone or in another cell, so it pays only while it is
    // active and its current cell still holds it.
    if (!gameObject().activeInHierarchy()) return;
    GridUtilities* home = _currentGridUtilities;
    Grid* cell = home ? home->GetParentGrid() : nullptr;
    if (!cell || cell->GetCurrentDragObject() != m_dragObjectUtilities.get()) return;
    home->OnObjectLifted();
    PlayParticle();
    const int amount = OnPrize();
    BoardFeedback::ShowAmount(amount, transform().position() + glm::vec3(0.f, 0.5f, 0.f));
    GridManager* board = GridManager::Instance();
    // Comes after the payment and the amount text, which both read this object's position.
    if (SpawnController* spawner = board ? board->spawnController() : nullptr) spawner->ReturnPool(this, "");
    if (board) board->SaveGridPref();
}

void CashGridObject::Sell() {
    // Paid before DestroyThis, since the payment needs the level, the cell and the position.
    OnPrize();
    DestroyThis();
    if (GridManager* board = GridManager::Instance()) board->SaveGridPref();
}

int CashGridObject::OnPrize() {
    GridManager* board = GridManager::Instance();
    const int amount = board ? board->GetCashMoney(GetLevel()) : 0;
    FlyMoney(amount);
    // The cell may hold a new object by now: leave that one.
    if (Grid* cell = _currentGridUtilities ? _currentGridUtilities->GetParentGrid() : nullptr) {
        DragObjectUtilities* held = cell->GetCurrentDragObject();
        if (!held || held == m_dragObjectUtilities.get()) cell->CleanUpDragObject();
    }
    return amount;
}

void CashGridObject::FlyMoney(int amount) {
    auto* currency = CurrencyManager::Instance();
    if (!currency) return;
    // Quietly without screens (the board alone).
    const bool screens = gameObject().world().FindFirstObjectOfType<UiManager>() != nullptr;
    auto* fly = screens ? UiManager::Get<ResourcesAnimationController>() : nullptr;
    // Without an animation, the plain AddMoney is used, as no later callback would reveal the
    // amount.
    if (!fly || amount <= 0) {
        currency->AddMoney(amount, MoneySource);
        return;
    }
    // The money is credited now and only its display waits. The callback holds a Ref and tests it,
    // as the manager may be gone when the icons land.
    currency->AddMoneyShownLater(amount, MoneySource);
    engine::Ref<CurrencyManager> shown(currency);
    fly->Show(transform().position(), amount, [shown, amount] {
        if (shown) shown->RevealMoney(amount);
    }, ResourceAnimationType::Resource, false);
}
