/*
 * Plays puzzle buttons and walls in a laid-out lane and checks hit counting, closing, retry and
 * the logged ray miss. Objects are reached by their index in the layout, so the order of the rows
 * passed to Lay matters to the later checks. Tests apply hits directly and then step time forward,
 * because closing happens at the end of a tween and not in the hit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "level_play/objects/booster_lane_test_support.h"
#include "level_play/objects/puzzle_button_controller.h"
#include "level_play/objects/puzzle_button_level_object_handler.h"
#include "level_play/objects/puzzle_wall_level_object_handler.h"

namespace {

using booster_test::BoosterLaneTest;
using T = ObjectType;

// LayPuzzle fills the handler pointers for the current lane, so it has to run again after the lane
// is rebuilt.
class PuzzleTest : public BoosterLaneTest {
protected:
    // The button at 16 in column 2 between walls in columns 0 and 4 of its row, a wall in
    // another row, and the chest.
    void LayPuzzle() {
        // Row 0 is the button and rows 1 to 3 are the walls, so walls[i] belongs to At(i + 1).
        Lay({{T::PuzzleDoor, 2, 16.f},
             {T::PuzzleWall, 0, 16.f},
             {T::PuzzleWall, 4, 16.f},
             {T::PuzzleWall, 1, 22.f},
             {T::LevelEnd, 2, 30.f}});
        button = dynamic_cast<PuzzleButtonLevelObjectHandler*>(At(0)->GetUtility());
        ASSERT_NE(button, nullptr);
        walls.clear();
        for (size_t i = 1; i <= 3; ++i) {
            walls.push_back(dynamic_cast<PuzzleWallLevelObjectHandler*>(At(i)->GetUtility()));
            ASSERT_NE(walls.back(), nullptr);
        }
    }
    PuzzleButtonLevelObjectHandler* button = nullptr;
    std::vector<PuzzleWallLevelObjectHandler*> walls;
};

TEST_F(PuzzleTest, AWallTakesItsHitCountOfHitsThenStopsTipsForGood) {
    struct Case {
        const char* remoteCount;
        int hits;
    };
    // Null keeps the built-in count of 5, and "2.9" shows that a fraction is cut off, not rounded
    // up to 3.
    for (const Case& c : {Case{nullptr, 5}, Case{"3", 3}, Case{"2.9", 2}}) {
        SCOPED_TRACE(c.remoteCount ? c.remoteCount : "default");
        // A fresh world per case keeps the previous case's remote count out of this one.
        TearDown();
        SetUp();
        if (c.remoteCount) remote["puzzle_wall_hit_count"] = c.remoteCount;
        LayPuzzle();
        LevelObject* wall = At(1);
        EXPECT_EQ(walls[0]->hitCount(), c.hits);
        EXPECT_TRUE(wall->HasShield());
        for (int i = 0; i < c.hits; ++i) {
            // Checked before the hit: with a count of 2 the wall is still breakable ahead of hits
            // 0 and 1, and unbreakable once both have landed.
            EXPECT_FALSE(wall->IsUnbreakable()) << "hit " << i;
            EXPECT_TRUE(wall->IsObjectHit());
            // A huge amount still spends a single hit and leaves the power at the fixed wall
            // value.
            wall->DecreasePower(1000000, LevelObject::AnimationType::Punch);
            EXPECT_EQ(wall->GetObjectPower(), PuzzleWallLevelObjectHandler::WallPower);
        }
        EXPECT_TRUE(wall->IsUnbreakable());
        EXPECT_FALSE(wall->IsDestroyed());
    }
}

TEST_F(PuzzleTest, TheButtonsFirstHitClosesTheWallsOfItsRowOnceAndRunsTheirCallbacks) {
    LayPuzzle();
    int called = 0;
    // Listens on one of the two walls in the row, so a single closing gives exactly one call.
    At(1)->GetUtility()->AddListener([&called] { ++called; });
    At(0)->DecreasePower(1, LevelObject::AnimationType::Punch);
    EXPECT_EQ(At(0)->GetObjectPower(), PuzzleButtonLevelObjectHandler::PressedPower);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(At(0)->IsDestroyed());
    EXPECT_FALSE(walls[0]->isClosed()) << "closing waits for the cap to go down";
    // Cap and sinking take 0.15 s each, 0.3 s in total, so half a second covers the whole chain.
    Step(0.5f);
    EXPECT_TRUE(walls[0]->isClosed() && walls[1]->isClosed());
    EXPECT_FALSE(walls[2]->isClosed()) << "another row";
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(At(1)->IsDestroyed());
    EXPECT_FALSE(At(1)->IsExploded()) << "closed without blow-up";
    EXPECT_FALSE(At(1)->IsObjectHit()) << "tips pass a closed wall";
    EXPECT_NEAR(At(1)->transform().position().y, PuzzleWallLevelObjectHandler::SinkHeight, 1e-3f);
    EXPECT_NEAR(At(0)->transform().position().y, PuzzleButtonLevelObjectHandler::SinkHeight, 1e-3f);

    At(0)->DecreasePower(1, LevelObject::AnimationType::Punch);
    EXPECT_EQ(At(0)->GetObjectPower(), PuzzleButtonLevelObjectHandler::LaterHitPower) << "a second hit only answers 1000";
    Step(0.5f);
    // Counts calls after another half second, which would expose a second chain started by the
    // later hit.
    EXPECT_EQ(called, 1) << "the walls close once";

    // A retry puts wall and button back where they stood, open and armed.
    const float wallZ = At(1)->transform().position().z;
    // The wall's z was read while it was sunk; sinking changes only y, so it is still the lane
    // position.
    Retry();
    EXPECT_FALSE(walls[0]->isClosed());
    EXPECT_EQ(walls[0]->hits(), 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_NEAR(At(1)->transform().position().y, 0.f, 1e-3f);
    EXPECT_NEAR(At(1)->transform().position().z, wallZ, 1e-3f);
    EXPECT_NEAR(At(0)->transform().position().y, 0.f, 1e-3f);
    EXPECT_TRUE(At(1)->IsObjectHit());
}

TEST_F(PuzzleTest, ARayThatMeetsNothingIsLogged) {
    Lay({{T::PuzzleDoor, 2, 16.f}, {T::LevelEnd, 2, 30.f}});
    std::vector<std::string> errors;
    // The listener writes into a local vector by reference, so it is removed before the test ends.
    const int listener = engine::Log::AddListener([&errors](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.message);
    });
    // The button's own box is the only thing on its rays until it sinks; far below the lane
    // there is nothing at all.
    At(0)->transform().SetPosition(glm::vec3(0.f, -50.f, 0.f));
    // Calls ThrowRay directly for one ray and therefore one error; OnClick would throw two.
    At(0)->GetComponent<PuzzleButtonController>()->ThrowRay(glm::vec3(0.f, -100.f, 0.f), glm::vec3(1.f, 0.f, 0.f));
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[PuzzleButton] Raycast cant hit anything");
}

}  // namespace
