/*
 * Turns a vehicle kind into its index in VehicleRanking and picks the kind a bomb leaves in its
 * place.
 */
#include "level_play/objects/vehicle_ranking.h"

#include <algorithm>

namespace vehicle_ranking {

std::optional<int> RankOf(ObjectType type) {
    const auto it = std::find(VehicleRanking.begin(), VehicleRanking.end(), type);
    if (it == VehicleRanking.end()) return std::nullopt;
    // The rank is the position in the table, so reordering the table changes what bombs do.
    return static_cast<int>(it - VehicleRanking.begin());
}

std::optional<ObjectType> BombResult(ObjectType type, bool downgrade) {
    const auto rank = RankOf(type);
    if (!rank) return std::nullopt;
    const int last = static_cast<int>(VehicleRanking.size()) - 1;
    if (downgrade) {
        if (*rank == 0) return std::nullopt;
        // A thousand ranks down, held to the table: always the lowest rank.
        return VehicleRanking[static_cast<size_t>(std::clamp(*rank - 1000, 0, last))];
    }
    // Keeps rank + 1 inside the table: with 27 entries the last rank is 26. Rank 1, Compact_2x1,
    // becomes rank 2, Sedan_2x1.
    if (*rank == last) return std::nullopt;
    return VehicleRanking[static_cast<size_t>(*rank + 1)];
}

}  // namespace vehicle_ranking
