#include "merge_board/grid_object_data_list_so.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

// The plain answer: every row read.
int PlainTop(const GridObjectDataListSo& list, GridObjectType type) {
    int top = 0;
    for (const auto& row : list.gridObjectDatas())
        if (row.gridObjectSerializable.objectType == type) top = std::max(top, row.gridObjectSerializable.gridObjectLevel);
    return top;
}

// Rows added, dropped, retyped and relevelled in place, through either way of editing them,
// with reads between: the kept top levels answer as a reading of every row does.
TEST(GridObjectDataListSoTest, TopLevelsFollowEveryEditOfTheRows) {
    auto list = GridObjectDataListSo::CreateDefault();
    std::mt19937 random(77);
    std::uniform_int_distribution<int> kind(0, 4), level(-2, 30), pick(0, 5);
    // 4 is no kind of the enumeration: it has no rows and must not reach outside the kept ones.
    auto typeOf = [&] { return static_cast<GridObjectType>(kind(random)); };
    // Each edit goes through one way only, so either way alone must drop the kept answers.
    auto row = [&]() -> GridObjectData* {
        auto& rows = list->EditRows();
        return rows.empty() ? nullptr : &rows[random() % rows.size()];
    };
    for (int round = 0; round < 400; ++round) {
        switch (pick(random)) {
            case 0: list->EditRows().push_back({{typeOf(), level(random)}, "t", "s"}); break;
            case 1:
                if (auto& rows = list->EditRows(); !rows.empty())
                    rows.erase(rows.begin() + static_cast<long>(random() % rows.size()));
                break;
            case 2:
                if (GridObjectData* r = row()) r->gridObjectSerializable.gridObjectLevel = level(random);
                break;
            case 3:
                if (GridObjectData* r = row()) r->gridObjectSerializable.objectType = typeOf();
                break;
            case 4:
                // A row asked for by its kind and level, edited through the pointer given.
                if (const auto& rows = list->gridObjectDatas(); !rows.empty()) {
                    const GridObjectSerializable named = rows[random() % rows.size()].gridObjectSerializable;
                    GridObjectData* found = list->GetGridObjectLevel(named.objectType, named.gridObjectLevel);
                    ASSERT_NE(found, nullptr);
                    found->gridObjectSerializable.gridObjectLevel = level(random);
                }
                break;
            default: break;  // nothing changes: the kept answers are read
        }
        for (int k = 0; k <= 4; ++k) {
            const auto type = static_cast<GridObjectType>(k);
            ASSERT_EQ(list->GetMaxLevelObject(type), PlainTop(*list, type)) << "round " << round << ", kind " << k;
        }
    }
    list->EditRows().clear();
    EXPECT_EQ(list->GetMaxLevelObject(GridObjectType::Hook), 0);
}

TEST(GridObjectDataListSoTest, TheShippedCatalogueTopsEachKindAtItsLastLevel) {
    const auto list = GridObjectDataListSo::CreateDefault();
    for (GridObjectType type :
         {GridObjectType::Hook, GridObjectType::Chest, GridObjectType::Cash, GridObjectType::BubbleOffer})
        EXPECT_EQ(list->GetMaxLevelObject(type), BoardCatalogue::MaxLevel(type)) << ToString(type);
}

}  // namespace
