/*
 * Finds sprites by linear scan; returned references point into the store.
 */
#include "presentation/sprite_store_so.h"

const std::string& SpriteStoreSO::GetSprite(const std::string& key) const {
    for (const auto& entry : Sprites)
        if (entry.Key == key) return entry.Sprite;
    return DefaultSprite;
}
