/*
 * Drags hooks and chests onto each other on a built board and checks which merges raise
 * OnMergeOfferOpened, and that a merge with a null object is refused. The fixture subscribes
 * before a board is built and appends each announced level to a list, so a test can compare the
 * whole history after a drag. In the first test the drags share one board and must run in the
 * order given.
 */
#include "merge_board/merge_controller.h"

#include <gtest/gtest.h>

#include "level_play/board/board_test_support.h"

namespace {

using board_test::BoardTest;
using board_test::Placed;
constexpr GridObjectType Hook = GridObjectType::Hook;
constexpr GridObjectType Chest = GridObjectType::Chest;

class MergeOfferTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        tokens += MergeController::OnMergeOfferOpened.Subscribe([this](int level) { opened.push_back(level); });
    }
    std::vector<int> opened;
};

TEST_F(MergeOfferTest, OnlyANewRecordHookLevelFromTheOfferLevelOnOpensTheOffer) {
    SetTable(RemoteKey::MERGE_OFFER_LEVEL, "5");
    Build({{Hook, 3, 0, 0}, {Hook, 3, 1, 0}, {Hook, 4, 2, 0}, {Hook, 4, 3, 0}, {Hook, 4, 0, 1}, {Hook, 4, 1, 1},
           {Chest, 1, 2, 1}, {Chest, 1, 3, 1}, {Hook, 5, 4, 0}});
    struct Merge {
        int fromX, fromZ, toX, toZ;
        std::vector<int> opened;
    };
    // The second drag leaves a level 5 hook on (3, 0), and the last drags it onto the one built at
    // (4, 0) to make level 6. Changing the order would break the later rows.
    const Merge merges[] = {
        {0, 0, 1, 0, {}},   // level 4 is below the offer level
        {2, 0, 3, 0, {5}},  // the first level-5 hook
        {0, 1, 1, 1, {5}},  // level 5 again: no new record
        {2, 1, 3, 1, {5}},  // chests never open it
        {3, 0, 4, 0, {5, 6}},
    };
    for (const auto& m : merges) {
        SCOPED_TRACE(Describe(m.fromX, m.fromZ) + " onto " + Describe(m.toX, m.toZ));
        const int mergesBefore = Count("on_merge");
        DragCell(m.fromX, m.fromZ, m.toX, m.toZ);
        EXPECT_EQ(Count("on_merge"), mergesBefore + 1);
        EXPECT_EQ(opened, m.opened);
    }
    // The stored record ends at the level of the last merge, 6.
    EXPECT_EQ(VeskPrefAdapter::GetInt(MergeController::MaxMergePref), 6);
}

TEST_F(MergeOfferTest, AMergeWithAPartMissingIsRefusedByName) {
    Build({{Hook, 1, 0, 0}});
    MergeController* merge = board->mergeController();
    ASSERT_NE(merge, nullptr);
    DragObjectUtilities* hook = At(0, 0)->GetDragObjectUtilities();
    struct Case {
        DragObjectUtilities* current;
        DragObjectUtilities* snapped;
        const char* logged;
    };
    for (const Case& c : {Case{nullptr, hook, "currentObject is NULL"}, Case{hook, nullptr, "snappedObject is NULL"}}) {
        // Cleared for each case, so a line logged by the first cannot satisfy the second.
        logs.clear();
        EXPECT_FALSE(merge->MergeObjects(c.current, c.snapped));
        EXPECT_TRUE(AnyLogContains(c.logged)) << c.logged;
    }
    EXPECT_EQ(Describe(0, 0), "Hook 1");
    EXPECT_EQ(Count("on_merge"), 0);
}

}  // namespace
