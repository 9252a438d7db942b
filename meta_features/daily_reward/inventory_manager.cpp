/*
 * Supplies the default item pictures and finds a row by a linear search in list order, so of
 * duplicate rows the first wins.
 */
#include "meta_features/daily_reward/inventory_manager.h"

std::shared_ptr<InventoryItemsSo> InventoryItemsSo::CreateDefault() {
    auto items = std::make_shared<InventoryItemsSo>();
    items->m_itemSpriteDataList = {
        {{ItemType::Hook, 0}, "grid_hook_1"},
        {{ItemType::Chest, 0}, "icon_chest"},
        {{ItemType::Money, 0}, "icon_money"},
    };
    return items;
}

// The pointer leads into the list itself, so do not keep it across SetItems.
const ItemSpriteData* InventoryManager::GetItemData(ItemType type) const {
    if (!m_inventoryItemsSo) return nullptr;
    for (const auto& row : m_inventoryItemsSo->m_itemSpriteDataList)
        if (row.itemType == type) return &row;
    return nullptr;
}

// Both fields must match: with the default rows a hook with id 2 finds nothing, though the search
// by kind alone finds one.
const ItemSpriteData* InventoryManager::GetItemData(ItemType type, int itemID) const {
    if (!m_inventoryItemsSo) return nullptr;
    for (const auto& row : m_inventoryItemsSo->m_itemSpriteDataList)
        if (row.itemType == type && row.itemID == itemID) return &row;
    return nullptr;
}
