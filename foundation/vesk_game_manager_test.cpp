#include "foundation/vesk_game_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs_store.h"

namespace {

// A damaged or edited store may hold any int as the level: the game reads one it can play.
TEST(VeskGameManagerTest, AStoredLevelIsReadInsideThePlayableRange) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int stored, index, shown;
    };
    const Case cases[] = {{7, 7, 8}, {0, 0, 1}, {-1, 0, 1}, {kMin, 0, 1}, {kMax, VeskGameManager::kMaxLevelIndex, VeskGameManager::kMaxLevelIndex + 1}};
    auto& store = engine::PrefsStore::Instance();
    for (const auto& c : cases) {
        store.SetInt(VeskGameManager::LevelSaveString, c.stored);
        EXPECT_EQ(VeskGameManager::GetLevelIndex(), c.index) << c.stored;
        EXPECT_EQ(VeskGameManager::GetLevel(), c.shown) << c.stored;
    }
    store.DeleteAll();
}

}  // namespace
