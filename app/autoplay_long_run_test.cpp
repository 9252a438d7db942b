// The long autoplay of the built-in levels, in the optimised tree only: a hundred levels take
// tens of seconds there and many minutes under the sanitizers.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay_test_support.h"

namespace {

using autoplay_test::Autoplay;

// The built-in settings: a hundred levels within the frame cap, the first ten at the first
// attempt, every level up to 50 within five.
TEST(AutoplayTest, CarefulPlayerReachesLevelHundredWinningTheFirstTenAtOnceAndTheFirstFiftyWithinFive) {
    const nlohmann::json played = Autoplay(100, 60 * 60 * 120, "throwline-autoplay-test");
    const auto& levels = played["levels"];
    ASSERT_GE(levels.size(), 100u) << played.dump();
    for (const auto& l : levels) {
        const int level = l["level"].get<int>();
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(l["result"], "won");
        if (level <= 10) {
            EXPECT_EQ(l["attempts"], 1);
        }
        if (level <= 50) {
            EXPECT_LE(l["attempts"].get<int>(), 5);
        }
    }
    EXPECT_EQ(levels.back()["level"], 100);
}

}  // namespace
