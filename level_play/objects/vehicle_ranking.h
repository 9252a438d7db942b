#pragma once
// The vehicles in rank order, lowest first: upgrade bombs move a vehicle one rank up,
// downgrade bombs send it to the lowest rank.
#include <array>
#include <optional>

#include "level_play/objects/object_type.h"

namespace vehicle_ranking {

inline constexpr std::array<ObjectType, 27> VehicleRanking{
    ObjectType::CarBase_1x1,
    ObjectType::Compact_2x1,
    ObjectType::Sedan_2x1,
    ObjectType::Pickup_2x1,
    ObjectType::Muscle_2x1,
    ObjectType::StreetRace_2x1,
    ObjectType::Rally_2x1,
    ObjectType::Consept_2x1,
    ObjectType::Van_2x1,
    ObjectType::Truck_3x1,
    ObjectType::CityTruck_3x1,
    ObjectType::Bus_4x1,
    ObjectType::TruckTank_5x1,
    ObjectType::prfb_1x1_hatchback2,
    ObjectType::prfb_1x2_pickup2,
    ObjectType::prfb_1x3_limo,
    ObjectType::prfb_1x4_longcitytruck,
    ObjectType::prfb_1x3_armoredtruck,
    ObjectType::prfb_1x4_concretemixertruck,
    ObjectType::prfb_1x4_cartowtruck,
    ObjectType::prfb_1x4_buslondon,
    ObjectType::prfb_1x4_airstriketruck,
    ObjectType::prfb_1x5_cartransporttruck,
    ObjectType::prfb_1x1_hatchback_v1,
    ObjectType::prfb_2x1_compact_v1,
    ObjectType::prfb_2x1_compact_v2,
    ObjectType::prfb_2x1_sedan_v1,
};

// The rank of a vehicle kind, or none for a kind outside the table.
std::optional<int> RankOf(ObjectType type);
// What a bomb makes of a vehicle of that kind: the next rank (upgrade) or the lowest rank
// (downgrade); none when the vehicle stays as it is (the top rank upgraded, the lowest
// downgraded, a kind outside the table).
std::optional<ObjectType> BombResult(ObjectType type, bool downgrade);

}  // namespace vehicle_ranking
