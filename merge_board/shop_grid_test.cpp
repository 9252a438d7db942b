#include "merge_board/shop_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {

class ShopGridViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto*& v : views) v = world.CreateGameObject("View");
        cell.SetViews(views[0], views[1], views[2]);
    }
    // Which of default, locked and best offer are on.
    std::string Shown() const {
        std::string s;
        for (auto* v : views) s += v->activeSelf() ? '1' : '0';
        return s;
    }
    engine::World world;
    engine::GameObject* views[3] = {};
    ShopGrid cell;
};

// From any mix of views on, a cell shows exactly the one asked for; a value outside the
// three hides them all.
TEST_F(ShopGridViewsTest, ShowsOnlyTheViewAskedForWhateverWasOnBefore) {
    struct Case {
        const char* before;
        int view;
        const char* after;
    };
    const Case cases[] = {
        {"100", ShopGrid::Default, "100"}, {"100", ShopGrid::Locked, "010"}, {"100", ShopGrid::Special, "001"},
        {"010", ShopGrid::Default, "100"}, {"001", ShopGrid::Special, "001"}, {"111", ShopGrid::Locked, "010"},
        {"000", ShopGrid::Special, "001"}, {"011", ShopGrid::Special, "001"}, {"110", 7, "000"},
        {"111", -1, "000"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) views[i]->SetActive(c.before[i] == '1');
        cell.SetView(c.view);
        EXPECT_EQ(Shown(), c.after) << "from " << c.before << " to view " << c.view;
    }
}

// A view gone from the scene is skipped; the others still follow the ask.
TEST_F(ShopGridViewsTest, AViewGoneFromTheSceneIsSkipped) {
    views[1]->SetActive(true);
    world.Destroy(views[0]);
    world.Step(0.1f);
    cell.SetView(ShopGrid::Special);
    EXPECT_FALSE(views[1]->activeSelf());
    EXPECT_TRUE(views[2]->activeSelf());
    cell.SetView(ShopGrid::Default);
    EXPECT_FALSE(views[1]->activeSelf());
    EXPECT_FALSE(views[2]->activeSelf());
}

}  // namespace
