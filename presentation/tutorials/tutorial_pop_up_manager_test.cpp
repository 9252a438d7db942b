// The level builder's tutorial cards: each kind a fresh build places may ask for its card.
#include "presentation/tutorials/tutorial_pop_up_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_play/level_manager.h"
#include "level_play/level_test_support.h"

namespace {

// Supplies the object power table that the test sends through remote config, on top of what
// LevelTest sets up.
class LevelManagerTest : public LevelTest {
protected:
    static ObjectPowerData Powers() {
        ObjectPowerData power;
        power.PowerConfigList = {Power(ObjectType::Compact_2x1, 10, 2.f, 7), Power(ObjectType::LevelEnd, 1, 1.f, 0),
                                 Power(ObjectType::prfb_money_level_01, 1, 1.f, 25)};
        return power;
    }
};

// Two passes share one tutorial manager but each makes its own level manager. The switch is on in
// the first pass and off in the second.
TEST_F(LevelManagerTest, PlacingAKindAsksForItsTutorialCardOnFreshBuildsOnly) {
    auto* tutorials = world->CreateGameObject("TutorialPopUpManager")->AddComponent<TutorialPopUpManager>();
    LevelData data;
    LevelConfig level = Level(11);
    level.ObjectList.push_back(Object(ObjectType::prfb_unbreakable_wall, 4.f, -10.f));
    // The wall asks for its own card. This kind is expected to add just Shield, which comes from
    // the "shield" in its name.
    level.ObjectList.push_back(Object(ObjectType::prfb_4x1_bus_shield, -4.f, -10.f, "1"));
    data.LevelConfigList = {level};
    for (const char* generate : {"true", "false"}) {
        Remote({{"level_data", data.ToCompressedText()},
                {"object_power_data", engine::ToJsonText(Powers())},
                {"level_order", "11"},
                {"show_tutorial_level_generate", generate}});
        // The request list keeps growing across both passes, so this count marks where the current
        // pass begins.
        const size_t before = tutorials->requested().size();
        LevelManager* m = MakeManager();
        m->LoadLoopedLevel(1);
        m->LoadLoopedLevel(1);  // a retry places nothing
        // Two loads ran, so a retry that placed objects again would show up here as four requests
        // instead of two.
        const std::vector<TutorialPopUpType> asked(tutorials->requested().begin() + static_cast<long>(before), tutorials->requested().end());
        if (std::string(generate) == "true")
            EXPECT_EQ(asked, (std::vector<TutorialPopUpType>{TutorialPopUpType::UnbreakableWall, TutorialPopUpType::Shield}));
        else
            EXPECT_TRUE(asked.empty());
        // The step lets the destroyed manager go before the next pass makes another.
        world->Destroy(&m->gameObject());
        world->Step(0.f);
    }
}

}  // namespace
