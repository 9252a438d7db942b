/*
 * Runs the hook achievement on a real board and checks, through the stored preference and the
 * asset's sprite, which spawns count as a new best.
 */
#include "meta_features/achievements/board_achievement.h"

#include <gtest/gtest.h>

#include "level_play/board/board_test_support.h"
#include "meta_features/achievements/achievement_manager.h"

namespace {

class BoardAchievementTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AchievementManager::ResetInstanceField();
        BoardAchievement::ResetInstanceField();
        // The manager is created before the hook achievement, whose Start looks it up to register
        // its asset.
        world->CreateGameObject("AchievementManager")->AddComponent<AchievementManager>();
        hooks = world->CreateGameObject("BoardAchievement")->AddComponent<BoardAchievement>();
    }
    float Stored() const { return VeskPrefAdapter::GetFloat("NewHook_Event", 0.f); }

    BoardAchievement* hooks = nullptr;
};

// Every spawn above the stored progress reports its level with its picture; spawns at or
// below it report nothing.
TEST_F(BoardAchievementTest, ASpawnAboveTheBestLevelIsReportedWithItsPicture) {
    // Building the board already reports its level 2 hook, so the stored progress starts the loop
    // at 2.
    Build({{GridObjectType::Hook, 2, 0, 0}});
    EXPECT_EQ(Stored(), 2.f) << "the saved board's hook beat nothing stored";
    EXPECT_EQ(hooks->asset().UIItem.Sprite, BoardCatalogue::SpriteName(GridObjectType::Hook, 2));
    struct Spawn {
        int level;
        float stored;
    };
    // Levels 1 and 2 do not exceed the stored 2, 4 raises it to 4, and 3 then falls below it.
    const Spawn spawns[] = {{1, 2.f}, {2, 2.f}, {4, 4.f}, {3, 4.f}};
    for (const Spawn& s : spawns) {
        SCOPED_TRACE(s.level);
        board->SpawnGridObject(GridObjectType::Hook, s.level, nullptr);
        EXPECT_EQ(Stored(), s.stored);
    }
    // The sprite is still level 4's, as the later level 3 spawn returned before setting one.
    EXPECT_EQ(hooks->asset().UIItem.Sprite, BoardCatalogue::SpriteName(GridObjectType::Hook, 4));
}

}  // namespace
