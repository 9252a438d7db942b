/*
 * Pins down the text formats of the level data: the "x;z" position strings, the compressed JSON of
 * whole levels and the rows of object power. Positions are tested in both directions, since what
 * SetPosition writes is what Position later parses. The level tests also cover the parsed copy
 * that FromCompressedText keeps between calls, which must never leak one text's levels into
 * another's or be changed through a returned value.
 */
#include "level_play/level_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/vesk_compression.h"
#include "level_play/object_power_data.h"

namespace {

TEST(ObjectConfigPosition, ParsesXAndZAndFallsBackToTheOrigin) {
    struct Case {
        const char* text;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"1.5;-20", {1.5f, 0.f, -20.f}},
        {"-4;-12.25", {-4.f, 0.f, -12.25f}},
        {" 2 ; -3 ", {2.f, 0.f, -3.f}},   // blanks around a number are allowed
        {"3;4;5", {3.f, 0.f, 4.f}},       // items after z are ignored
        {"1e1;+2", {10.f, 0.f, 2.f}},
        {"", {0.f, 0.f, 0.f}},
        {"4", {0.f, 0.f, 0.f}},           // fewer than two items
        {"a;1", {0.f, 0.f, 0.f}},
        {"1;", {0.f, 0.f, 0.f}},
        {"1.5x;2", {0.f, 0.f, 0.f}},       // trailing junk is no number
    };
    // A bad item zeroes the whole position, not just its own axis: "a;1" gives z 0, not 1. The
    // expected values are exact in a float, so plain equality works.
    for (const auto& c : cases) {
        ObjectConfig config;
        config.positionData = c.text;
        EXPECT_EQ(config.Position(), c.expected) << '"' << c.text << '"';
    }
}

TEST(ObjectConfigPosition, WritesOneDecimalWithAPointAndDropsY) {
    struct Case {
        glm::vec3 position;
        const char* text;
    };
    const Case cases[] = {
        {{2.f, 7.f, -20.f}, "2.0;-20.0"},
        {{1.25f, 0.f, -1.25f}, "1.3;-1.3"},  // a true half rounds away from zero
        {{0.04f, 0.f, -0.04f}, "0.0;-0.0"},
        {{-3.96f, 0.f, 12.34f}, "-4.0;12.3"},
        {{123456.7f, 0.f, 0.f}, "123456.7;0.0"},
    };
    // For 1.25 the tenths are 12.5, which round to 13 and print as "1.3". For -0.04 they round to
    // zero but the sign stays, hence "-0.0".
    for (const auto& c : cases) {
        ObjectConfig config;
        config.SetPosition(c.position);
        EXPECT_EQ(config.positionData, c.text);
        EXPECT_EQ(ObjectConfig::Vector3ToString(c.position), c.text);
    }
}

TEST(ObjectConfigPosition, PositionsTooLargeForTenthsReadBackAsThemselves) {
    const float max = std::numeric_limits<float>::max();
    const glm::vec3 cases[] = {
        {1e30f, 0.f, -1e30f},
        {max, 0.f, -max},
        {1e17f, 0.f, 9.3e17f},  // either side of where tenths leave a long long
        {-3e20f, 0.f, 4.5f},
    };
    // 1e17 still goes through whole tenths, about 1e18 of them. 9.3e17 would need 9.3e18, above
    // the long long limit of about 9.22e18, so it is written from the float's own digits.
    for (const glm::vec3& p : cases) {
        ObjectConfig config;
        config.SetPosition(p);
        EXPECT_EQ(config.Position(), p) << config.positionData;
    }
}

TEST(LevelDataText, CompressedJsonRoundTripsWithTheRecordNames) {
    LevelData data;
    LevelConfig level;
    level.LevelId = -95;
    level.LevelObjective.LevelEndChestCount = 2;
    ObjectConfig shield;
    shield.ObjectType = ObjectType::prfb_2x1_van_shield;
    shield.positionData = "-2.0;-14.0";
    shield.Data = "2";
    level.ObjectList.push_back(shield);
    data.LevelConfigList.push_back(level);

    // The exact text matters because stored levels use these names: renaming a record field or
    // renumbering an ObjectType would stop existing data from reading back the same. Enums are
    // written as numbers, here 27.
    const std::string json = engine::ToJsonText(data);
    EXPECT_EQ(json,
              R"({"LevelConfigList":[{"LevelId":-95,"LevelObjective":{"LevelEndChestCount":2},)"
              R"("ObjectList":[{"ObjectType":27,"positionData":"-2.0;-14.0","Data":"2"}]}]})");
    EXPECT_EQ(VeskCompression::Decompress(data.ToCompressedText()), json);
    const LevelData back = LevelData::FromCompressedText(data.ToCompressedText());
    ASSERT_NE(back.FindLevel(-95), nullptr);
    EXPECT_EQ(engine::ToJsonText(back), json);
    EXPECT_EQ(back.FindLevel(7), nullptr);

    // The two failures come from different stages: this text cannot be decompressed, while the
    // next one decompresses to valid JSON that has a number where the list belongs.
    EXPECT_THROW(LevelData::FromCompressedText("not base64 !"), CompressionError);
    EXPECT_THROW(LevelData::FromCompressedText(VeskCompression::Compress(std::string("{\"LevelConfigList\":3}"))), engine::JsonError);
}

// The last text read is kept parsed: each text must still read as itself, in any order,
// and a text that fails must fail every time.
TEST(LevelDataText, EachTextReadsAsItselfWhateverWasReadBefore) {
    auto textOf = [](int id) {
        LevelData data;
        LevelConfig level;
        level.LevelId = id;
        data.LevelConfigList.push_back(level);
        return data.ToCompressedText();
    };
    const std::string a = textOf(3), b = textOf(8);
    // The order covers a repeat of the kept text, a switch to the other one, a switch back and a
    // repeat after a switch.
    for (const std::string* text : {&a, &a, &b, &a, &b, &b}) {
        const LevelData read = LevelData::FromCompressedText(*text);
        ASSERT_EQ(read.LevelConfigList.size(), 1u);
        EXPECT_EQ(read.LevelConfigList[0].LevelId, text == &a ? 3 : 8);
    }
    // A copy, not the kept one: changing it changes no later read.
    LevelData changed = LevelData::FromCompressedText(a);
    changed.LevelConfigList.clear();
    EXPECT_EQ(LevelData::FromCompressedText(a).LevelConfigList.size(), 1u);
    // The second round would return levels instead of throwing if a failed text had been recorded
    // as the kept one.
    for (int i = 0; i < 2; ++i) EXPECT_THROW(LevelData::FromCompressedText("not base64 !"), CompressionError);
    EXPECT_EQ(LevelData::FromCompressedText(a).LevelConfigList.size(), 1u);
}

TEST(ObjectPowerRows, FirstRowOfAKindAndPowerPerPass) {
    ObjectPowerData data;
    data.PowerConfigList = {{ObjectType::Van_2x1, 60, 1.5f, 30}, {ObjectType::Van_2x1, 999, 9.f, 9}, {ObjectType::Tnt, 16777217, 1.f, 0}};
    const ObjectPowerConfig* van = data.GetObjectPowerConfig(ObjectType::Van_2x1);
    ASSERT_NE(van, nullptr);
    EXPECT_EQ(van->Reward, 30) << "the first row of the kind";
    EXPECT_EQ(data.GetObjectPowerConfig(ObjectType::Bus_4x1), nullptr);

    // Each pass multiplies by 1.5: 60, 90, 135, 202.5.
    const float expected[] = {60.f, 90.f, 135.f, 202.5f};
    for (int loop = 0; loop < 4; ++loop) EXPECT_FLOAT_EQ(van->PowerForLoop(loop), expected[loop]) << loop;
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it becomes 16777216.
    EXPECT_EQ(data.GetObjectPowerConfig(ObjectType::Tnt)->PowerForLoop(0), 16777216.f) << "computed in 32-bit floats";

    ObjectPowerData parsed = engine::FromJsonText<ObjectPowerData>(R"({"PowerConfigList":[{"ObjectType":3,"ObjectBasePower":160}]})");
    EXPECT_EQ(parsed.PowerConfigList.at(0).ObjectType, ObjectType::Bus_4x1);
    // Still 160 at loop 5, so a missing multiplier acts as 1.
    EXPECT_EQ(parsed.PowerConfigList.at(0).PowerForLoop(5), 160.f) << "a row without a multiplier keeps its power";
}

}  // namespace
