#include "foundation/crash_log_helper.h"

#include <gtest/gtest.h>

#include "presentation/screen_test_support.h"

namespace {

TEST(CrashLogHelper, LogsOnlyMissingReferencesAsExceptions) {
    screen_test::LogCapture logs;
    int value = 0;
    EXPECT_FALSE(CrashLogHelper::LogWhenNull(&value, "thrower"));
    EXPECT_TRUE(logs.entries.empty());

    EXPECT_TRUE(CrashLogHelper::LogWhenNull(nullptr, "hitArray"));
    EXPECT_EQ(logs.Messages(engine::LogType::Exception), std::vector<std::string>{"hitArray is NULL"});
}

}  // namespace
