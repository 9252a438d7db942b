/*
 * Gives out a claimed gift by its kind: hooks and chests are spawned on the merge board, money
 * goes to the currency manager. The handlers keep no state and look up the scene's managers on
 * each call; when the one they need is absent, GiveReward does nothing. GetSprite is separate from
 * giving and serves the calendar slots.
 */
#include "meta_features/daily_reward/reward_handler.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/log.h"
#include "foundation/currency_manager.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_utilities.h"
#include "merge_board/spawn_controller.h"
#include "meta_features/daily_reward/daily_reward_manager.h"
#include "meta_features/daily_reward/gift_slot.h"
#include "meta_features/daily_reward/inventory_manager.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/ui_manager.h"

std::string RewardHandler::GetSprite(const ItemData& item) const {
    const InventoryManager* inventory = InventoryManager::Instance();
    const ItemSpriteData* row = inventory ? inventory->GetItemData(item) : nullptr;
    return row ? row->sprite : std::string();
}

int HookRewardHandler::TargetLevel(int best, int amount, int top) {
    // Added as long long because a huge amount could overflow int before the clamp. Best 4 plus 2
    // gives 6, 19 plus 2 under a top of 20 gives 20, and 3 minus 9 gives 1. Raising top to at
    // least 1 keeps the bounds in the order std::clamp requires.
    const long long target = static_cast<long long>(best) + amount;
    return static_cast<int>(std::clamp<long long>(target, 1, std::max(top, 1)));
}

void HookRewardHandler::GiveReward(const RewardItemData& reward) {
    GridManager* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!cells) return;
    const int target = TargetLevel(SpawnController::GetMaxHookLevel(), reward.amountInt(),
                                   board->GetMaxLevelObjectType(GridObjectType::Hook));
    if (cells->IsAnyGridAvailable()) {
        board->SpawnGridObject(GridObjectType::Hook, target, nullptr);
        return;
    }
    DragObjectUtilities* lowest = board->GetLowestHook();
    // An equal level counts as too high: for a level 6 gift a lowest hook of 5 gives way, one of 6
    // stays.
    if (!lowest || lowest->GetLevelOfGridObject() >= target) {
        engine::Log::Warning("[DailyReward] The board is full and holds no hook below level " +
                             std::to_string(target) + "; no hook given");
        return;
    }
    // The cell is reached through the hook, so it is read before the hook is destroyed, and
    // nothing is destroyed unless there is a cell for the new one.
    GridUtilities* home = lowest->GetCurrentGridUtilities();
    Grid* cell = home ? home->GetParentGrid() : nullptr;
    DragNDropObjectController* controller = lowest->GetDragNDropObjectController();
    if (!cell || !controller) return;
    controller->DestroyThis();
    board->SpawnGridObject(GridObjectType::Hook, target, cell);
}

void ChestRewardHandler::GiveReward(const RewardItemData& reward) {
    if (GridManager* board = GridManager::Instance())
        board->SpawnGridObject(GridObjectType::Chest, reward.amountInt(), nullptr);
}

// 250 / 30 is 8 and becomes 10, 600 gives 20, and 3000 gives 100, cut to 30.
int MoneyRewardHandler::IconCount(int amount) { return std::clamp(amount / 30, 10, 30); }

// The gift is the player's the moment it is claimed; the fly-in only shows it arriving.
void MoneyRewardHandler::GiveReward(const RewardItemData& reward) {
    const int amount = reward.amountInt();
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) return;
    // From here each path has to call RevealMoney with this same amount once, or the shown balance
    // stays behind the real one.
    currency->AddMoneyShownLater(amount, Source);
    auto* fly = UiManager::Get<ResourcesAnimationController>();
    if (!fly) {
        currency->RevealMoney(amount);
        return;
    }
    glm::vec3 start(0.f);
    if (auto* manager = DailyRewardManager::Instance())
        if (GiftSlot* slot = manager->GetTodaySlot()) start = glm::vec3(engine::Input::ScreenCenterOf(slot->gameObject()), 0.f);
    // The icons may still be flying when the currency manager goes away, so the callback holds a
    // Ref and tests it.
    engine::Ref<CurrencyManager> wallet(currency);
    fly->Show(start, IconCount(amount), [wallet, amount] {
        if (wallet) wallet->RevealMoney(amount);
    }, ResourceAnimationType::Resource, true);
}
