/*
 * Checks the data store's look-ups on hand-filled tables, then Init on the real ones. The first
 * two tests write the public tables directly and skip Init, so neither remote values nor the row
 * clamp affect them. Error lines are captured to pin both their wording and how often they appear.
 */
#include "merge_board/grid_data_store.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/log_capture.h"
#include "foundation/sdk/remote_config.h"

namespace {

TEST(GridDataStoreTest, RowLengthIsTheLastEntryAtOrBelowTheLevel) {
    GridDataStore store;
    // Level 5 tests the exact boundary, 7 a gap between entries and 12 a level past the last
    // entry.
    store.RemoteData.RowLengthByLevelData = {{0, 2}, {5, 3}, {10, 4}};
    struct Case {
        int level;
        int rows;
    };
    for (const Case c : {Case{1, 2}, Case{5, 3}, Case{7, 3}, Case{12, 4}}) EXPECT_EQ(store.GetRowLengthByLevel(c.level), c.rows) << c.level;

    GridDataStore empty;
    engine::testing::LogCapture errors(engine::LogType::Error);
    EXPECT_EQ(empty.GetRowLengthByLevel(7), 2);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"Level 7 not found in grid data"}));
}

// A table that misses a cash level must not make that cash worth anything undefined.
TEST(GridDataStoreTest, ACashLevelWithoutARowIsWorthNothingAndLogsOnce) {
    GridDataStore store;
    // Level 2 appears twice with different factors to show which row is used, and levels 4 and 5
    // are absent.
    store.CashGridMoneyTable.m_cashGridMoneyList = {{1, 3}, {2, 7}, {2, 9}};
    engine::testing::LogCapture errors(engine::LogType::Error);
    EXPECT_EQ(store.GetCashMoneyByLevel(1), 3);
    EXPECT_EQ(store.GetCashMoneyByLevel(2), 7) << "the first row of a level counts";
    EXPECT_EQ(store.GetCashMoneyByLevel(4), 0);
    EXPECT_EQ(store.GetCashMoneyByLevel(4), 0);
    EXPECT_EQ(store.GetCashMoneyByLevel(5), 0);
    ASSERT_EQ(errors.messages.size(), 2u) << "one line per missing level";
    EXPECT_NE(errors.messages[0].find("cash level 4"), std::string::npos);
    EXPECT_NE(errors.messages[1].find("cash level 5"), std::string::npos);
}

TEST(GridDataStoreTest, InitReadsTheShippedTablesAndTheRemoteTutorialLevel) {
    // Remote values left by another test would otherwise change the tutorial level expected below.
    RemoteConfig::GetInstance().Clear();
    GridDataStore store;
    store.Init();
    EXPECT_EQ(store.TutorialShowLevel, 5);
    ASSERT_FALSE(store.CashGridMoneyTable.m_cashGridMoneyList.empty());
    // Every cash level of the shipped catalogue is worth something.
    for (int level = 1; level <= 5; ++level) EXPECT_GT(store.GetCashMoneyByLevel(level), 0) << level;
    EXPECT_EQ(store.GetRowLengthByLevel(1), 2);
}

}  // namespace
