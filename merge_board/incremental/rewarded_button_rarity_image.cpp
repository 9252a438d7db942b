/*
 * Turns a rarity index into a frame's sprite name, holding out-of-range indexes to the nearest
 * end.
 */
#include "merge_board/incremental/rewarded_button_rarity_image.h"

#include <algorithm>

std::string RewardedButtonRarityImage::GetSpriteByRarity(int rarity) const {
    // An empty list would make last -1 and hand std::clamp reversed bounds, which is undefined
    // behaviour.
    if (rarityImages.empty()) return {};
    const int last = static_cast<int>(rarityImages.size()) - 1;
    return rarityImages[static_cast<size_t>(std::clamp(rarity, 0, last))];
}

RewardedButtonRarityImage RewardedButtonRarityImage::Default() {
    return {{"rarity_common", "rarity_rare", "rarity_epic", "rarity_legendary"}};
}
