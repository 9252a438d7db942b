/*
 * Checks the offer rule with a table of thresholds, fail counts and the challenge flag, without
 * building a screen.
 */
#include "presentation/screens/skip_level_canvas_controller.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The level road's part (the 3rd failure, the skip) is in game/offer_screens_flow_test.cpp.
TEST(SkipLevelRuleTest, OfferedFromTheThresholdOnAndNeverInAChallenge) {
    struct Case {
        float threshold;
        int fails;
        bool challenge, offered;
    };
    // Two fails stay under 2.5 because the comparison is made in floats; a threshold of 0 offers
    // with no fails at all.
    const Case cases[] = {{3.f, 2, false, false}, {3.f, 3, false, true},   {3.f, 5, false, true},
                          {3.f, 5, true, false},  {2.5f, 2, false, false}, {0.f, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + " " + std::to_string(c.fails) + (c.challenge ? " challenge" : ""));
        EXPECT_EQ(SkipLevelCanvasController::ShouldOffer(c.threshold, c.fails, c.challenge), c.offered);
    }
}

}  // namespace
