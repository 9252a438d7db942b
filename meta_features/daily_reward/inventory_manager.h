#pragma once
// The item picture catalogue: one row per item kind and id with its sprite. The gift slots
// find their pictures here.
//
//   const ItemSpriteData* row = InventoryManager::Instance()->GetItemData(ItemType::Hook, 0);
#include <memory>
#include <string>
#include <vector>

#include "foundation/scene_singleton.h"
#include "meta_features/daily_reward/item_data.h"

struct ItemSpriteData : ItemData {
    std::string sprite;
};

struct InventoryItemsSo {
    std::vector<ItemSpriteData> m_itemSpriteDataList;

    // The rows the game ships with: one picture for hooks, chests and money.
    static std::shared_ptr<InventoryItemsSo> CreateDefault();
};

class InventoryManager : public SceneSingleton<InventoryManager> {
public:
    InventoryManager() : m_inventoryItemsSo(InventoryItemsSo::CreateDefault()) {}

    // The first row of that kind; none without one.
    const ItemSpriteData* GetItemData(ItemType type) const;
    // The first row of that kind and id; none without one.
    const ItemSpriteData* GetItemData(ItemType type, int itemID) const;
    const ItemSpriteData* GetItemData(const ItemData& item) const { return GetItemData(item.itemType, item.itemID); }

    void SetItems(std::shared_ptr<InventoryItemsSo> items) { m_inventoryItemsSo = std::move(items); }

private:
    std::shared_ptr<InventoryItemsSo> m_inventoryItemsSo;
};
