#pragma once
// The game's sprite catalogue by key, with a fallback for keys it does not know.
#include <string>
#include <vector>

#include "foundation/singleton_data_asset.h"

struct SpriteData {
    std::string Key;
    std::string Sprite;  // a sprite id
};

class SpriteStoreSO : public SingletonDataAsset<SpriteStoreSO> {
public:
    // The sprite of the first entry with this key, else DefaultSprite.
    const std::string& GetSprite(const std::string& key) const;

    std::vector<SpriteData> Sprites;
    std::string DefaultSprite;
};
