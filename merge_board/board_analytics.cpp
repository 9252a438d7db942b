/*
 * Turns board actions into named analytics events: each function fills a Params and hands it to
 * Event. The two shop events read only the item or cell passed in plus the challenge flag, while
 * the incremental click looks up its level, clicks and price in the manager.
 */
#include "merge_board/board_analytics.h"

#include <string>

#include "foundation/vesk_event.h"
#include "merge_board/incremental/incremental_manager.h"

void VeskEvent::IncrementalButtonClicked(DataType type) {
    IncrementalManager* manager = IncrementalManager::Instance();
    if (!manager) return;  // Instance has logged the missing manager
    ButtonLevelPref saved = manager->GetSavedLevel(type);
    Params p = Params::New();
    p.Set("button_type", ToString(type))
        .Set("level", saved.level)
        .Set("current_click_count", saved.currentClickCount)
        .Set("button_price", manager->GetCurrentCost(type));
    Event("incremental_button_clicked", &p);
}

void VeskEvent::SendShopItemSoldEvent(const GridObjectSerializable& item) {
    Params p = Params::New();
    p.Set("type", ToString(item.objectType))
        .Set("level", item.gridObjectLevel)
        .Set("is_challenge", IsChallenge() ? 1 : 0);
    Event("shop_item_sold", &p);
}

void VeskEvent::SendShopItemCollectedEvent(const ShopGridSerializable& cell) {
    // One string fills both type and offerType, so the two parameters always agree.
    const std::string type = ToString(cell.GetGridObjectType());
    Params p = Params::New();
    p.Set("type", type)
        .Set("level", cell.GetObjectLevel())
        .Set("offerType", type)
        .Set("tier", ToString(cell.GetTier()))
        .Set("is_challenge", IsChallenge() ? 1 : 0);
    Event("shop_item_collected", &p);
}
