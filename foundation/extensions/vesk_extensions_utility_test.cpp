/*
 * Steps a world in quarter seconds and checks the values that the two tweens pass to a recording
 * callback.
 */
#include "foundation/extensions/vesk_extensions_utility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/world.h"

namespace {

class VeskExtensionsUtilityTest : public ::testing::Test {
protected:
    engine::World world;
    std::vector<float> values;
    std::function<void(float)> Record() {
        return [this](float v) { values.push_back(v); };
    }
};

TEST_F(VeskExtensionsUtilityTest, ZeroToOneWithTheDefaultEase) {
    bool done = false;
    VeskExtensionsUtility::To(Record(), 1.f).OnComplete([&] { done = true; });
    world.StepFrames(4, 0.25f);
    ASSERT_EQ(values.size(), 4u);
    // At half time a quadratic ease-out gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would
    // give 0.5.
    EXPECT_NEAR(values[1], 0.75f, 1e-5f) << "eased out: three quarters at half time";
    EXPECT_FLOAT_EQ(values.back(), 1.f);
    EXPECT_TRUE(done);
}

TEST_F(VeskExtensionsUtilityTest, ZeroToEndValueLinearly) {
    VeskExtensionsUtility::To(Record(), 10.f, 1.f);
    // Six steps cover 1.5 s, past the 1 s duration, so exactly four values also show that a
    // finished tween stops calling back.
    world.StepFrames(6, 0.25f);
    ASSERT_EQ(values.size(), 4u);
    const float expected[] = {2.5f, 5.f, 7.5f, 10.f};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(values[i], expected[i], 1e-5f) << i;
}

}  // namespace
