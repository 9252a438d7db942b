/*
 * Pins the JSON form of a record: member order on writing, defaults for absent members, and the
 * full unsigned 64-bit range of the power.
 */
#include "merge_board/grid_object_serializable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GridObjectSerializableTest, WritesTheOverlayMembersInOrder) {
    EXPECT_EQ(engine::ToJsonText(GridObjectSerializable{}),
              R"({"objectType":0,"gridObjectLevel":0,"gridObjectHealth":0,"hitCount":4})");
}

TEST(GridObjectSerializableTest, ReadsOverlayRecords) {
    struct Case {
        const char* text;
        GridObjectType type;
        int level;
        uint64_t power;
        int hitCount;
    };
    // 18000000000000000000 exceeds the signed 64-bit maximum, so parsing through a signed type
    // would fail here. The last two cases omit members and expect the defaults, such as a hit
    // count of 4.
    const Case cases[] = {
        {R"({"objectType":2,"gridObjectLevel":7,"gridObjectHealth":12,"hitCount":1})", GridObjectType::Cash, 7, 12, 1},
        // Late hooks outgrow 32 bits.
        {R"({"objectType":0,"gridObjectLevel":40,"gridObjectHealth":18000000000000000000})", GridObjectType::Hook, 40,
         18000000000000000000ull, 4},
        {R"({"objectType":1,"gridObjectLevel":5})", GridObjectType::Chest, 5, 0, 4},
    };
    for (const auto& c : cases) {
        auto record = engine::FromJsonText<GridObjectSerializable>(c.text);
        EXPECT_EQ(record.objectType, c.type) << c.text;
        EXPECT_EQ(record.gridObjectLevel, c.level) << c.text;
        EXPECT_EQ(record.gridObjectHealth, c.power) << c.text;
        EXPECT_EQ(record.hitCount, c.hitCount) << c.text;
    }
}

// Converted to uint64_t, -1 would become 18446744073709551615, a huge power, so the parser has to
// throw instead.
TEST(GridObjectSerializableTest, RejectsANegativePower) {
    EXPECT_THROW(engine::FromJsonText<GridObjectSerializable>(R"({"gridObjectHealth":-1})"), engine::JsonError);
}

}  // namespace
