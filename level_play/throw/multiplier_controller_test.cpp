/*
 * Checks how the pull and throw multipliers choose a row by level length and grow frame by frame,
 * and how the rope colour table chooses by hook level. Both controllers go through the same cases,
 * since they must agree on the choice and the growth. The small tables are written in the tests;
 * the last test reads the shared colour table instead.
 */
#include <gtest/gtest.h>

#include "engine/world.h"
#include "level_play/throw/pull_multiplier_controller.h"
#include "level_play/throw/rope_color_data_list.h"
#include "level_play/throw/throw_multiplier_controller.h"

namespace {

// The start time serves as a tag that tells which row was chosen; the two remaining values are the
// same in every row.
MultiplierData Row(float length, float start) { return MultiplierData{length, start, 1.f, 1.f}; }

TEST(MultiplierControllerTest, RowIsTheLastQualifyingOneInListOrder) {
    struct Case {
        std::vector<MultiplierData> rows;
        float length;
        float chosenStart;
    };
    // Position in the list decides, not the closest length: at 60 both rows of the reversed table
    // qualify and the later one, starting at 1, wins. At length 5 the single row of 10 does not
    // qualify, yet as the first row it is used.
    const Case cases[] = {
        {{Row(0, 1), Row(50, 2)}, 40, 1},
        {{Row(0, 1), Row(50, 2)}, 60, 2},
        {{Row(50, 2), Row(0, 1)}, 60, 1},
        {{Row(50, 2), Row(0, 1)}, 50, 1},
        {{Row(10, 3)}, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        PullMultiplierController pull;
        pull.SetTable({c.rows});
        pull.SetData(c.length);
        ASSERT_TRUE(pull.chosenRow());
        EXPECT_FLOAT_EQ(pull.chosenRow()->StartTime, c.chosenStart);
        ThrowMultiplierController late;
        late.SetTable({c.rows});
        late.SetData(c.length);
        ASSERT_TRUE(late.chosenRow());
        EXPECT_FLOAT_EQ(late.chosenRow()->StartTime, c.chosenStart);
    }
}

// Length 60 picks the second row. Length 5 then reaches neither row, and the earlier choice stays
// instead of falling back to the first row as a fresh controller does.
TEST(MultiplierControllerTest, AShortLevelKeepsThePreviousRow) {
    ThrowMultiplierController late;
    late.SetTable({{Row(10, 1), Row(50, 2)}});
    late.SetData(60);
    late.SetData(5);
    EXPECT_FLOAT_EQ(late.chosenRow()->StartTime, 2.f);
}

TEST(MultiplierControllerTest, EmptyTablesUseTheBuiltInRowAndGrowPerFrameByTheFixedStep) {
    engine::World world;
    // Set explicitly because the expected growth depends on the fixed step, while the frame time
    // is varied below to show that it does not matter.
    engine::Time::SetFixedDeltaTime(0.02f);
    PullMultiplierController pull;
    ThrowMultiplierController late;
    late.SetData(30);
    EXPECT_FALSE(late.chosenRow()) << "no row to choose";
    for (float frame : {1.f / 30.f, 1.f / 120.f}) {
        SCOPED_TRACE(frame);
        // Both controllers are reused for the second frame time, so without the reset that run
        // would start from 1.026 instead of 1.
        pull.ResetTime();
        late.ResetTime();
        EXPECT_FLOAT_EQ(pull.GetPullValue(), 1.f);
        EXPECT_FLOAT_EQ(late.GetThrowValue(), 1.f);
        for (int i = 0; i < 10; ++i) {
            world.Step(frame);
            pull.Update();
            late.Update();
        }
        EXPECT_NEAR(pull.GetPullValue(), 1.f + 10 * 0.0026f, 1e-5f) << "0.0026 per frame whatever the frame time";
        EXPECT_NEAR(late.GetThrowValue(), 1.f + 10 * 0.0026f, 1e-5f);
        // The argument replaces the starting 1 and the growth is added to it: 2 + 0.026 = 2.026,
        // not 2 * 1.026.
        EXPECT_NEAR(pull.GetPullValue(2.f), 2.f + 10 * 0.0026f, 1e-5f);
    }
}

TEST(RopeColorDataListTest, ColourOfTheLastLevelBelowTheHookElseTheFirst) {
    const RopeColor red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    const RopeColor darkRed{0.5f, 0, 0, 1}, darkGreen{0, 0.5f, 0, 1}, darkBlue{0, 0, 0.5f, 1};
    RopeColorDataList table;
    table.ropeColorDataList = {{1, red, darkRed}, {2, green, darkGreen}, {3, blue, darkBlue}};
    struct Case {
        int level;
        RopeColor color;
        RopeColor locked;
    };
    // A row counts when its level is below the hook's: level 3 passes rows 1 and 2 and takes
    // green. Levels 0 and 1 pass none and take the first row, and 9 takes the last.
    const Case cases[] = {{1, red, darkRed}, {2, red, darkRed}, {3, green, darkGreen}, {4, blue, darkBlue},
                          {9, blue, darkBlue}, {0, red, darkRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(table.GetColor(c.level), c.color.rgba());
        EXPECT_EQ(table.GetLockedColor(c.level), c.locked.rgba());
    }
    EXPECT_EQ(RopeColorDataList{}.GetColor(3), glm::vec4(0, 0, 0, 1)) << "an empty table is opaque black";
}

TEST(RopeColorDataListTest, TheAuthoredTableColoursEveryHookLevelDifferently) {
    auto table = RopeColorDataList::Shared();
    ASSERT_GE(table->ropeColorDataList.size(), 5u);
    // Compares neighbours only, from 2 against 1 up to 5 against 4. In the small table above,
    // levels 1 and 2 share red; the shared table must keep them apart.
    for (int level = 2; level <= 5; ++level) {
        EXPECT_NE(table->GetColor(level), table->GetColor(level - 1)) << level;
        EXPECT_NE(table->GetColor(level), table->GetLockedColor(level)) << level;
    }
}

}  // namespace
