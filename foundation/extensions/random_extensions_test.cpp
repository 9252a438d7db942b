/*
 * Checks the random helpers against a World whose generator starts each test from a fixed seed, so
 * the tolerances on counts and shares judge the same draws on every run. Repeatability is tested
 * by reseeding, the distributions by drawing thousands of times and counting.
 */
#include "foundation/extensions/random_extensions.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/world.h"

namespace {

class RandomExtensionsTest : public ::testing::Test {
protected:
    engine::World world;
    void SetUp() override { world.Seed(99u); }
};

TEST_F(RandomExtensionsTest, DrawsRepeatWithTheWorldSeed) {
    auto draw = [&] {
        world.Seed(42);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) out.push_back(RandomExtensions::GetRandomNumberAroundTo(10.f, 5.f));
        return out;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(RandomExtensionsTest, GetRandomItemReachesEveryIndexAndNoOther) {
    const std::vector<int> items{10, 11, 12, 13, 14};
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) ++seen[RandomExtensions::GetRandomItem(items)];
    ASSERT_EQ(seen.size(), items.size());
    // 5000 draws over 5 items average 1000 each.
    for (const auto& [item, count] : seen) EXPECT_NEAR(count, 1000, 150) << item;
    EXPECT_THROW(RandomExtensions::GetRandomItem(std::vector<int>{}), std::out_of_range);
}

TEST_F(RandomExtensionsTest, GetRandomItemByRatioPicksInProportionToWeight) {
    // The weights sum to 10, giving shares of 0.3, 0.1, 0 and 0.6; 'c' is passed over because r is
    // still above 0 when its 0 is subtracted.
    const std::vector<std::pair<char, int>> items{{'a', 3}, {'b', 1}, {'c', 0}, {'d', 6}};
    std::map<char, int> picks;
    const int runs = 20000;
    for (int i = 0; i < runs; ++i) ++picks[RandomExtensions::GetRandomItemByRatio(items, [](auto& p) { return p.second; }).first];
    EXPECT_EQ(picks['c'], 0);
    EXPECT_NEAR(picks['a'] / double(runs), 0.3, 0.015);
    EXPECT_NEAR(picks['b'] / double(runs), 0.1, 0.01);
    EXPECT_NEAR(picks['d'] / double(runs), 0.6, 0.015);
}

TEST_F(RandomExtensionsTest, NumbersAroundStayInsideTheLimitAndSpanIt) {
    float lo = 100.f, hi = -100.f;
    for (int i = 0; i < 5000; ++i) {
        const float v = RandomExtensions::GetRandomNumberAroundTo(3.f, 2.f);
        ASSERT_GE(v, 1.f);
        ASSERT_LE(v, 5.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Each end strip is 0.01 of a range 4 wide, so about 12 of the 5000 draws should land in it.
    EXPECT_LT(lo, 1.01f);
    EXPECT_GT(hi, 4.99f);
    // A limit of 0 makes both ends equal, so the result is the number itself.
    EXPECT_EQ(RandomExtensions::GetRandomNumberAroundTo(3.f, 0.f), 3.f);
}

TEST_F(RandomExtensionsTest, RandomColorKeepsTheAlpha) {
    for (int i = 0; i < 100; ++i) {
        const glm::vec4 c = RandomExtensions::RandomColor(glm::vec4(0.f), 0.25f);
        EXPECT_EQ(c.a, 0.25f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(c[k], 0.f);
            EXPECT_LE(c[k], 1.f);
        }
    }
}

}  // namespace
