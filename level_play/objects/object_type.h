#pragma once
// Kinds of level object. Values are stored as 32-bit integers in the level data, so they
// never change; 7 and 49 are unused. Member names double as pool keys and template names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ObjectType : int32_t {
    CarBase_1x1 = 0,
    Van_2x1 = 1,
    Truck_3x1 = 2,
    Bus_4x1 = 3,
    Tank_4x2 = 4,
    prfb_chest_level_01 = 5,
    LevelEnd = 6,
    LevelObject_1x5 = 8,
    Compact_2x1 = 9,
    Sedan_2x1 = 10,
    Pickup_2x1 = 11,
    Muscle_2x1 = 12,
    StreetRace_2x1 = 13,
    Rally_2x1 = 14,
    Consept_2x1 = 15,
    TruckTank_5x1 = 16,
    CityTruck_3x1 = 17,
    prfb_2x1_compact_shield = 18,
    prfb_2x1_conceptcar_shield = 19,
    prfb_3x1_truck_shield = 20,
    prfb_1x1_hatchback_shield = 21,
    prfb_2x1_muscle_shield = 22,
    prfb_2x1_pickup_shield = 23,
    prfb_2x1_rally_shield = 24,
    prfb_2x1_sedan_shield = 25,
    prfb_2x1_streetrace_shield = 26,
    prfb_2x1_van_shield = 27,
    prfb_3x1_Citytruck_Shield = 28,
    prfb_4x1_bus_shield = 29,
    prfb_5x1_trucktank_shield = 30,
    prfb_1x1_hatchback2 = 31,
    prfb_1x5_cartransporttruck = 32,
    prfb_1x4_cartowtruck = 33,
    prfb_1x4_longcitytruck = 34,
    prfb_1x4_concretemixertruck = 35,
    prfb_1x4_airstriketruck = 36,
    prfb_1x2_pickup2 = 37,
    prfb_1x4_buslondon = 38,
    prfb_1x3_armoredtruck = 39,
    prfb_1x3_limo = 40,
    FireworkHorizontal = 41,
    FireworkVertical = 42,
    Tnt = 43,
    prfb_money_level_01 = 44,
    prfb_money_level_02 = 45,
    prfb_money_level_03 = 46,
    prfb_money_level_04 = 47,
    prfb_money_level_05 = 48,
    prfb_chest_level_02 = 50,
    prfb_chest_level_03 = 51,
    prfb_chest_level_04 = 52,
    prfb_chest_level_05 = 53,
    prfb_unbreakable_wall = 54,
    IceCube = 55,
    PuzzleWall = 56,
    PuzzleDoor = 57,
    IceHookReward = 58,
    Helicopter = 59,
    DiscoBall = 60,
    None = 61,
    Laser = 62,
    prfb_1x1_hatchback_v1 = 63,
    prfb_2x1_compact_v1 = 64,
    prfb_2x1_compact_v2 = 65,
    prfb_2x1_sedan_v1 = 66,
    DowngradeBomb = 67,
    UpgradeBomb = 68,
    BossVehicle = 69,
    AcidBarrel = 70,
    SuperSonic = 71,
    prfb_1x4_swat_car = 72,
    prfb_1x4_ambulance = 73,
    prfb_1x5_garbage_truck = 74,
    prfb_1x6_firetruck = 75,
    tip_upgrader = 76,
    GoldenBomb = 77,
};

// Every member in value order (76 of them).
const std::vector<ObjectType>& AllObjectTypes();

// The member name ("Tnt"); a value that is no member gives its decimal number.
std::string ObjectTypeName(ObjectType type);

// The member of that exact name, or nothing.
std::optional<ObjectType> ObjectTypeFromName(std::string_view name);

// The member of that stored value, or nothing (7, 49, negatives, 78 and up).
std::optional<ObjectType> ObjectTypeFromValue(int32_t value);

inline int32_t ObjectTypeValue(ObjectType type) { return static_cast<int32_t>(type); }
