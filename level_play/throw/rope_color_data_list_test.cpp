#include "level_play/throw/rope_color_data_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The table's rule as authored: every row below the level replaces the colour, and so does
// any row while the colour is black.
glm::vec4 WalkEveryRow(const std::vector<RopeColorData>& rows, int level, bool locked) {
    const glm::vec4 black{0.f, 0.f, 0.f, 1.f};
    glm::vec4 result = black;
    for (const RopeColorData& row : rows) {
        const glm::vec4 c = locked ? row.lockedColor.rgba() : row.color.rgba();
        const glm::vec4 d = result - black;
        if (glm::dot(d, d) < 9.9999994e-11f) result = c;
        if (row.level < level) result = c;
    }
    return result;
}

TEST(RopeColorDataListTest, BlackRowsAndUnsortedLevelsGiveWhatTheRowByRowWalkGives) {
    // Black, nearly black (within and past the tolerance), transparent black and plain colours.
    const RopeColor shades[] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0.000005f, 0, 0, 1}, {0.001f, 0, 0, 1},
                                {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 1},       {0, 0, 1, 0.5f}};
    std::mt19937 random(7);
    auto shade = [&] { return shades[random() % std::size(shades)]; };
    for (int n = 0; n < 2000; ++n) {
        RopeColorDataList table;
        const int rows = static_cast<int>(random() % 6);
        for (int r = 0; r < rows; ++r)
            table.ropeColorDataList.push_back({static_cast<int32_t>(random() % 5), shade(), shade()});
        for (int level = -1; level <= 5; ++level) {
            SCOPED_TRACE(testing::Message() << "table " << n << ", level " << level);
            EXPECT_EQ(table.GetColor(level), WalkEveryRow(table.ropeColorDataList, level, false));
            EXPECT_EQ(table.GetLockedColor(level), WalkEveryRow(table.ropeColorDataList, level, true));
        }
    }
}

}  // namespace
