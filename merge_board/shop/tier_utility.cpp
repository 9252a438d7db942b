/*
 * Draws an object row by weight, then turns its level rule into a real level. A failed draw comes
 * up as null and ends as a default ObjectDefinition.
 */
#include "merge_board/shop/tier_utility.h"

#include <algorithm>

#include "engine/log.h"
#include "merge_board/weighted_pick.h"

const TierRandom* TierRandomizer::GetRandomData(TierType tier, std::mt19937& random) const {
    const TierData* row = _data.Find(tier);
    if (!row) {
        engine::Log::Exception("Tier data not found: tier = " + ToString(tier));
        return nullptr;
    }
    // Both ends are included, so there are 100 equally likely rolls.
    return GetRandomFromTier(*row, std::uniform_int_distribution<int>(0, 99)(random));
}

const TierRandom* TierRandomizer::GetRandomFromTier(const TierData& tier, int r) {
    if (tier.tierRandomList.empty()) {
        engine::Log::Error("Tier " + ToString(tier.tier) + " has no objects to offer");
        return nullptr;
    }
    return PickByWeight(tier.tierRandomList, static_cast<float>(r));
}

ObjectDefinition TierUtility::GetTierObjectDefinition(TierType tier, const ShopProgress& progress,
                                                      std::mt19937& random) const {
    const TierRandom* row = _tierRandomizer.GetRandomData(tier, random);
    return row ? GetTier(tier, *row, progress) : ObjectDefinition{};
}

ObjectDefinition TierUtility::GetTier(TierType tier, const TierRandom& row, const ShopProgress& progress) {
    ObjectDefinition offer{row.gridObjectType, row.level};
    if (row.gridObjectType != GridObjectType::Hook) return offer;
    // Bought level 9 plus row level 3 with a top of 10 gives 10, not 12.
    if (tier == TierType::Tier4) {
        // A hook above the catalogue's top could not be built.
        offer.objectLevel = std::min(progress.boughtHookLevel + row.level, progress.topHookLevel);
    } else if (tier == TierType::Tier5 && row.level == -1) {
        // Here -1 is a marker, not an offset: the branch below would turn it into one level above
        // the best hook.
        offer.objectLevel = progress.boughtHookLevel;
    } else {
        // Best level 6 less 2 gives 4; best level 2 less 3 is held at 1.
        offer.objectLevel = std::max(progress.maxHookLevel - row.level, 1);
    }
    return offer;
}
