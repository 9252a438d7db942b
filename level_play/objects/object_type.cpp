/*
 * Translates object kinds to names and stored numbers and back, all from one constexpr table. The
 * three lookups scan that table from the front and stop at the first match, at most 76
 * comparisons. The listing function copies its kinds into a vector once, so the order of the rows
 * is the order callers see. Adding a kind means adding its row here as well as its enumerator.
 */
#include "level_play/objects/object_type.h"

#include <array>
#include <utility>

namespace {

struct Entry {
    ObjectType type;
    std::string_view name;
};

// The one token gives both the enumerator and its text, so the two cannot drift apart and a
// misspelt row does not compile.
#define OT(m) Entry{ObjectType::m, #m}

// The size must match the row count: a row too many fails to compile, while a missing one leaves a
// zeroed entry, which would list CarBase_1x1 twice and make the empty name a match.
constexpr std::array<Entry, 76> kEntries{{
    OT(CarBase_1x1), OT(Van_2x1), OT(Truck_3x1), OT(Bus_4x1),
    OT(Tank_4x2), OT(prfb_chest_level_01), OT(LevelEnd), OT(LevelObject_1x5),
    OT(Compact_2x1), OT(Sedan_2x1), OT(Pickup_2x1), OT(Muscle_2x1),
    OT(StreetRace_2x1), OT(Rally_2x1), OT(Consept_2x1), OT(TruckTank_5x1),
    OT(CityTruck_3x1), OT(prfb_2x1_compact_shield), OT(prfb_2x1_conceptcar_shield), OT(prfb_3x1_truck_shield),
    OT(prfb_1x1_hatchback_shield), OT(prfb_2x1_muscle_shield), OT(prfb_2x1_pickup_shield), OT(prfb_2x1_rally_shield),
    OT(prfb_2x1_sedan_shield), OT(prfb_2x1_streetrace_shield), OT(prfb_2x1_van_shield), OT(prfb_3x1_Citytruck_Shield),
    OT(prfb_4x1_bus_shield), OT(prfb_5x1_trucktank_shield), OT(prfb_1x1_hatchback2), OT(prfb_1x5_cartransporttruck),
    OT(prfb_1x4_cartowtruck), OT(prfb_1x4_longcitytruck), OT(prfb_1x4_concretemixertruck), OT(prfb_1x4_airstriketruck),
    OT(prfb_1x2_pickup2), OT(prfb_1x4_buslondon), OT(prfb_1x3_armoredtruck), OT(prfb_1x3_limo),
    OT(FireworkHorizontal), OT(FireworkVertical), OT(Tnt), OT(prfb_money_level_01),
    OT(prfb_money_level_02), OT(prfb_money_level_03), OT(prfb_money_level_04), OT(prfb_money_level_05),
    OT(prfb_chest_level_02), OT(prfb_chest_level_03), OT(prfb_chest_level_04), OT(prfb_chest_level_05),
    OT(prfb_unbreakable_wall), OT(IceCube), OT(PuzzleWall), OT(PuzzleDoor),
    OT(IceHookReward), OT(Helicopter), OT(DiscoBall), OT(None),
    OT(Laser), OT(prfb_1x1_hatchback_v1), OT(prfb_2x1_compact_v1), OT(prfb_2x1_compact_v2),
    OT(prfb_2x1_sedan_v1), OT(DowngradeBomb), OT(UpgradeBomb), OT(BossVehicle),
    OT(AcidBarrel), OT(SuperSonic), OT(prfb_1x4_swat_car), OT(prfb_1x4_ambulance),
    OT(prfb_1x5_garbage_truck), OT(prfb_1x6_firetruck), OT(tip_upgrader), OT(GoldenBomb),
}};
#undef OT

}  // namespace

const std::vector<ObjectType>& AllObjectTypes() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<ObjectType> all = [] {
        std::vector<ObjectType> v;
        v.reserve(kEntries.size());
        for (const auto& e : kEntries) v.push_back(e.type);
        return v;
    }();
    return all;
}

std::string ObjectTypeName(ObjectType type) {
    for (const auto& e : kEntries)
        if (e.type == type) return std::string(e.name);
    // This text does not convert back: 7 gives "7", but ObjectTypeFromName("7") finds nothing.
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<ObjectType> ObjectTypeFromName(std::string_view name) {
    for (const auto& e : kEntries)
        if (e.name == name) return e.type;
    return std::nullopt;
}

std::optional<ObjectType> ObjectTypeFromValue(int32_t value) {
    for (const auto& e : kEntries)
        if (static_cast<int32_t>(e.type) == value) return e.type;
    return std::nullopt;
}
