/*
 * Checks which hook tip a broken upgrader chooses and how remote settings replace the template's.
 * LayWithHooks adds three hooks, lays the lane and throws; the tests then move the tips to exact
 * distances, destroy the upgrader and read the tips' power.
 */
#include "level_play/objects/tip_upgrade_level_object_handler.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "level_play/objects/booster_lane_test_support.h"
#include "level_play/objects/booster_templates.h"
#include "level_play/throw/drag_object_tip_model_controller.h"

namespace {

using booster_test::BoosterLaneTest;
using T = ObjectType;

class TipUpgradeTest : public BoosterLaneTest {
protected:
    // The upgrader at 20 in column 2 (world x -4); three hooks: column 1, and two in column 3.
    void LayWithHooks() {
        MakeThrow();
        first = AddHook(1, 0, 10, 4);
        second = AddHook(3, 0, 10, 4);
        third = AddHook(3, 1, 10, 4);
        Lay({{T::tip_upgrader, 2, 20.f}, {T::LevelEnd, 2, 40.f}});
        upgrader = At(0);
        handler = dynamic_cast<TipUpgradeLevelObjectHandler*>(upgrader->GetUtility());
        ASSERT_NE(handler, nullptr);
        manager->ThrowAll();
    }
    // Puts a tip at that distance from the upgrader, beside it across the lane.
    void Place(HookObject* hook, float distance, float side) {
        const glm::vec3 at = upgrader->transform().position();
        // The offset is along x alone, so distance is exactly what NearestTip measures; side, 1 or
        // -1, only picks the side of the upgrader.
        Tip(hook)->transform().SetPosition(at + glm::vec3(side * distance, 0.f, 0.f));
    }

    HookObject* first = nullptr;
    HookObject* second = nullptr;
    HookObject* third = nullptr;
    LevelObject* upgrader = nullptr;
    TipUpgradeLevelObjectHandler* handler = nullptr;
};

TEST_F(TipUpgradeTest, UpgradesTheNearestTipInItsRadiusTheEarlierColumnThenHookOnATie) {
    struct Case {
        const char* name;
        float first, second, third;
        int upgraded;  // 0 none, else 1 to 3
    };
    // The three numbers are the tips' distances, against a radius of 3. In the second case the
    // first tip is kept at 2, the second beats it at 1, and the third, also at 1, is not strictly
    // nearer, so hook 2 wins.
    const Case cases[] = {
        {"a tie across columns: the earlier column", 1.f, 1.f, 1.f, 1},
        {"a tie in a column: the earlier hook", 2.f, 1.f, 1.f, 2},
        {"the nearest wins", 2.f, 1.5f, 0.5f, 3},
        {"at the radius still counts", 3.f, 4.f, 5.f, 1},
        {"all beyond the radius: none", 3.1f, 4.f, 5.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework sets the fixture up once per test, so each case tears it down and builds
        // it again by hand to start with tips that were never upgraded.
        TearDown();
        SetUp();
        LayWithHooks();
        Place(first, c.first, 1.f);
        Place(second, c.second, -1.f);
        Place(third, c.third, -1.f);
        upgrader->SetDestroyed(false, false);
        HookObject* hooksInOrder[] = {first, second, third};
        for (int i = 0; i < 3; ++i) {
            auto* tip = Tip(hooksInOrder[i]);
            const bool expected = c.upgraded == i + 1;
            EXPECT_EQ(tip->isUpgradedTip(), expected) << "hook " << i + 1;
            // An upgraded tip goes from 10 to 20, a factor of 2; the others must keep their 10.
            EXPECT_EQ(tip->Power, expected ? 20u : 10u) << "hook " << i + 1;
        }
        EXPECT_TRUE(handler->isExploded());
        auto* model = booster_test::FindPart(upgrader->transform(), booster_parts::TipUpgraderModel);
        EXPECT_FALSE(model->gameObject().activeSelf()) << "the model hides either way";
        // A second zero-power step must be stopped by the exploded flag. The sum of the levels
        // stays at 1, or at 0 in the case where no tip was in range.
        upgrader->OnPowerZero();
        EXPECT_LE(Tip(first)->tipUpgradeLevel() + Tip(second)->tipUpgradeLevel() + Tip(third)->tipUpgradeLevel(), 1)
            << "once until reset";
    }
}

TEST_F(TipUpgradeTest, TheRemoteTableReplacesTheTemplatesWholeRecord) {
    // Has to be in place before the lane is laid, as the handler reads its settings when it is
    // initialized.
    remote["tip_upgrade_config"] = R"({"radius": 5, "powerMultipliers": [3]})";
    LayWithHooks();
    EXPECT_EQ(handler->config().radius, 5.f);
    EXPECT_TRUE(handler->config().scaleMultipliers.empty()) << "fields left out take the record's defaults";
    // 4.5 is inside the remote radius of 5 but outside the 3 used in the other test, so an upgrade
    // here shows that the remote radius applies. The power then becomes 3 times 10.
    Place(first, 4.5f, 1.f);
    Place(second, 6.f, -1.f);
    Place(third, 7.f, -1.f);
    upgrader->SetDestroyed(false, false);
    EXPECT_EQ(Tip(first)->Power, 30u);

    // A retry clears the flag and shows the model, so the upgrader can be broken again.
    Retry();
    EXPECT_FALSE(handler->isExploded());
    EXPECT_TRUE(booster_test::FindPart(upgrader->transform(), booster_parts::TipUpgraderModel)->gameObject().activeSelf());
}

}  // namespace
