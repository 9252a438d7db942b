#include "foundation/time_task.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(TimeTaskTest, SecondsLeftTruncatesBothSidesAndNeverGoesBelowZero) {
    struct Case {
        double triggerTime;
        double now;
        int left;
    };
    const Case cases[] = {
        {105.4, 100.4, 5},  // added at 100.4 with period 5
        {105.4, 101.0, 4},
        {105.4, 104.9, 1},
        {105.4, 105.0, 0},  // shows 0 for the last part of a second before it fires
        {105.4, 105.9, 0},
        {105.4, 130.0, 0},
        {101.0, 100.99, 1},
        {3.5e9, 0.0, INT_MAX},
    };
    for (const Case& c : cases) {
        TimeTask task;
        task.triggerTime = c.triggerTime;
        EXPECT_EQ(task.SecondsLeft(c.now), c.left) << c.triggerTime << " at " << c.now;
    }
}

}  // namespace
