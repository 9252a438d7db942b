/*
 * Pins the number and the spelling of the object kinds against a hand-written table that is
 * independent of the one in the implementation. The first test walks both lists in step and
 * converts each row in every direction. The other two cover what must be refused: numbers between
 * or beyond the members, and names that differ slightly. A failure in the first test means that
 * existing level data would be read as different objects.
 */
#include "level_play/objects/object_type.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// One expected pair; the number is a plain integer so that renumbering the enum cannot silently
// change the expectation.
struct Member {
    int32_t value;
    const char* name;
};

// The stored values of the level data: they must never move.
const Member kMembers[] = {
    {0, "CarBase_1x1"}, {1, "Van_2x1"}, {2, "Truck_3x1"},
    {3, "Bus_4x1"}, {4, "Tank_4x2"}, {5, "prfb_chest_level_01"},
    {6, "LevelEnd"}, {8, "LevelObject_1x5"}, {9, "Compact_2x1"},
    {10, "Sedan_2x1"}, {11, "Pickup_2x1"}, {12, "Muscle_2x1"},
    {13, "StreetRace_2x1"}, {14, "Rally_2x1"}, {15, "Consept_2x1"},
    {16, "TruckTank_5x1"}, {17, "CityTruck_3x1"}, {18, "prfb_2x1_compact_shield"},
    {19, "prfb_2x1_conceptcar_shield"}, {20, "prfb_3x1_truck_shield"}, {21, "prfb_1x1_hatchback_shield"},
    {22, "prfb_2x1_muscle_shield"}, {23, "prfb_2x1_pickup_shield"}, {24, "prfb_2x1_rally_shield"},
    {25, "prfb_2x1_sedan_shield"}, {26, "prfb_2x1_streetrace_shield"}, {27, "prfb_2x1_van_shield"},
    {28, "prfb_3x1_Citytruck_Shield"}, {29, "prfb_4x1_bus_shield"}, {30, "prfb_5x1_trucktank_shield"},
    {31, "prfb_1x1_hatchback2"}, {32, "prfb_1x5_cartransporttruck"}, {33, "prfb_1x4_cartowtruck"},
    {34, "prfb_1x4_longcitytruck"}, {35, "prfb_1x4_concretemixertruck"}, {36, "prfb_1x4_airstriketruck"},
    {37, "prfb_1x2_pickup2"}, {38, "prfb_1x4_buslondon"}, {39, "prfb_1x3_armoredtruck"},
    {40, "prfb_1x3_limo"}, {41, "FireworkHorizontal"}, {42, "FireworkVertical"},
    {43, "Tnt"}, {44, "prfb_money_level_01"}, {45, "prfb_money_level_02"},
    {46, "prfb_money_level_03"}, {47, "prfb_money_level_04"}, {48, "prfb_money_level_05"},
    {50, "prfb_chest_level_02"}, {51, "prfb_chest_level_03"}, {52, "prfb_chest_level_04"},
    {53, "prfb_chest_level_05"}, {54, "prfb_unbreakable_wall"}, {55, "IceCube"},
    {56, "PuzzleWall"}, {57, "PuzzleDoor"}, {58, "IceHookReward"},
    {59, "Helicopter"}, {60, "DiscoBall"}, {61, "None"},
    {62, "Laser"}, {63, "prfb_1x1_hatchback_v1"}, {64, "prfb_2x1_compact_v1"},
    {65, "prfb_2x1_compact_v2"}, {66, "prfb_2x1_sedan_v1"}, {67, "DowngradeBomb"},
    {68, "UpgradeBomb"}, {69, "BossVehicle"}, {70, "AcidBarrel"},
    {71, "SuperSonic"}, {72, "prfb_1x4_swat_car"}, {73, "prfb_1x4_ambulance"},
    {74, "prfb_1x5_garbage_truck"}, {75, "prfb_1x6_firetruck"}, {76, "tip_upgrader"},
    {77, "GoldenBomb"},
};

TEST(ObjectTypeTest, EveryMemberKeepsItsValueAndName) {
    ASSERT_EQ(std::size(kMembers), 76u);
    // The sizes have to agree before the loop, because it indexes both lists with the same i.
    ASSERT_EQ(AllObjectTypes().size(), std::size(kMembers));
    for (size_t i = 0; i < std::size(kMembers); ++i) {
        const Member& m = kMembers[i];
        SCOPED_TRACE(m.name);
        // Index and value differ after a gap: index 7 holds value 8, and index 48 holds value 50.
        EXPECT_EQ(ObjectTypeValue(AllObjectTypes()[i]), m.value) << "members listed in value order";
        EXPECT_EQ(ObjectTypeName(static_cast<ObjectType>(m.value)), m.name);
        // Stops the test here on a missing name, since the next line dereferences the optional.
        ASSERT_TRUE(ObjectTypeFromName(m.name).has_value());
        EXPECT_EQ(ObjectTypeValue(*ObjectTypeFromName(m.name)), m.value);
        ASSERT_TRUE(ObjectTypeFromValue(m.value).has_value());
        EXPECT_EQ(ObjectTypeName(*ObjectTypeFromValue(m.value)), m.name);
    }
}

TEST(ObjectTypeTest, ValuesOutsideTheMembersAreNoKind) {
    std::set<int32_t> used;
    for (const Member& m : kMembers) used.insert(m.value);
    // Of these 83 numbers, 76 are members; the seven that must be refused are -2, -1, 7, 49, 78,
    // 79 and 80.
    for (int32_t v = -2; v <= 80; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ObjectTypeFromValue(v).has_value(), used.count(v) == 1);
    }
    for (int32_t gap : {7, 49}) {
        EXPECT_FALSE(ObjectTypeFromValue(gap).has_value());
        // A gap value can still be cast to the enum, and its name is then its decimal number.
        EXPECT_EQ(ObjectTypeName(static_cast<ObjectType>(gap)), std::to_string(gap));
    }
}

TEST(ObjectTypeTest, NamesMatchExactly) {
    // Wrong case, a trailing space, an empty name and a number in text form must each find
    // nothing.
    for (const char* name : {"tnt", "TNT", "Tnt ", "", "prfb_3x1_citytruck_shield", "7"})
        EXPECT_FALSE(ObjectTypeFromName(name).has_value()) << name;
}

}  // namespace
