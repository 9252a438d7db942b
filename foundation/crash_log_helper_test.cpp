/*
 * Checks both outcomes: a set reference leaves the whole log empty, a null one adds one exception
 * line.
 */
#include "foundation/crash_log_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/testing/log_capture.h"

using engine::testing::AllLogLines;

TEST(CrashLogHelper, LogsOnlyMissingReferencesAsExceptions) {
    AllLogLines logs;
    // The address is tested, not the number stored there.
    int value = 0;
    EXPECT_FALSE(CrashLogHelper::LogWhenNull(&value, "thrower"));
    EXPECT_TRUE(logs.entries.empty());

    EXPECT_TRUE(CrashLogHelper::LogWhenNull(nullptr, "hitArray"));
    EXPECT_EQ(logs.Messages(engine::LogType::Exception), std::vector<std::string>{"hitArray is NULL"});
}
