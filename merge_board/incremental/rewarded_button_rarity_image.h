#pragma once
// The rewarded hook button's rarity frames, most likely first: the frame shows how likely the
// rolled level difference was.
//
//   frame->SetSprite(rarity.GetSpriteByRarity(2));
#include <string>
#include <vector>

struct RewardedButtonRarityImage {
    std::vector<std::string> rarityImages;

    // The frame at rarity, held to the frames there are; empty without any.
    std::string GetSpriteByRarity(int rarity) const;
    // The frames the bottom screen uses when the scene sets none.
    static RewardedButtonRarityImage Default();
};
