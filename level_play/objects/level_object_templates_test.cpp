/*
 * Builds level objects from their registered templates and checks what comes out: collider size,
 * handler class, reward level and power label. The two sweeps walk AllObjectTypes, so a newly
 * added kind is checked without a new test, and the handler sweep compares the built object with
 * FootprintOf for the same kind. The factory tests swap handlers through process-wide state, which
 * FactoryTest saves with Keep and puts back in TearDown. Keep therefore has to run before a test
 * sets a factory of its own.
 */
#include "level_play/objects/level_object_templates.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/renderer.h"
#include "level_play/objects/acid_barrel_level_object_handler.h"
#include "level_play/objects/basic_level_object_handler.h"
#include "level_play/objects/booster_templates.h"
#include "level_play/objects/boss_vehicle_level_object_handler.h"
#include "level_play/objects/debug_level_object_handler.h"
#include "level_play/objects/firework_level_object_handler.h"
#include "level_play/objects/golden_bomb_level_object_handler.h"
#include "level_play/objects/ice_cube_level_object_handler.h"
#include "level_play/objects/ice_tip_reward_level_object_handler.h"
#include "level_play/objects/objects_test_support.h"
#include "level_play/objects/shield_basic_level_object_handler.h"
#include "level_play/objects/tnt_level_object_handler.h"
#include "level_play/objects/unbreakable_level_object_handler.h"
#include "level_play/objects/vehicle_bomb_level_object_handler.h"

namespace {

// The smaller number is the width whichever side it stands on: Tank_4x2 and prfb_1x4_cartowtruck
// are both 4 long, but 2 and 1 columns wide. BossVehicle, LevelEnd and the money kind have no size
// in their names, so their rows pin the values chosen for them.
TEST(FootprintTest, ComesFromTheSizeInTheName) {
    struct Case {
        ObjectType type;
        int columns;
        float length;
    };
    const Case cases[] = {
        {ObjectType::CarBase_1x1, 1, 1},        {ObjectType::Van_2x1, 1, 2},
        {ObjectType::Tank_4x2, 2, 4},           {ObjectType::prfb_1x4_cartowtruck, 1, 4},
        {ObjectType::prfb_1x6_firetruck, 1, 6}, {ObjectType::prfb_3x1_Citytruck_Shield, 1, 3},
        {ObjectType::LevelObject_1x5, 1, 5},    {ObjectType::BossVehicle, 2, 8},
        {ObjectType::LevelEnd, 1, 2},           {ObjectType::prfb_money_level_03, 1, 1},
    };
    for (const Case& c : cases) {
        const LevelObjectFootprint f = FootprintOf(c.type);
        EXPECT_EQ(f.columns, c.columns) << ObjectTypeName(c.type);
        EXPECT_EQ(f.length, c.length) << ObjectTypeName(c.type);
    }
}

// Chest and money kinds share the numbering, while LevelEnd and vehicles must give 0. The handler
// sweep below relies on that zero to tell reward kinds from ordinary ones.
TEST(FootprintTest, RewardLevelOfCratesAndCash) {
    EXPECT_EQ(LevelObjectRewardLevel(ObjectType::prfb_chest_level_01), 1);
    EXPECT_EQ(LevelObjectRewardLevel(ObjectType::prfb_chest_level_04), 4);
    EXPECT_EQ(LevelObjectRewardLevel(ObjectType::prfb_money_level_05), 5);
    EXPECT_EQ(LevelObjectRewardLevel(ObjectType::LevelEnd), 0);
    EXPECT_EQ(LevelObjectRewardLevel(ObjectType::Van_2x1), 0);
}

// For an explosive or ice kind, whether its handler is that kind's; none for other kinds.
std::optional<bool> ExplosiveHandlerMatches(ObjectType type, ILevelObjectHandler* handler) {
    switch (type) {
        case ObjectType::Tnt: return dynamic_cast<TntLevelObjectHandler*>(handler) != nullptr;
        case ObjectType::FireworkHorizontal:
        case ObjectType::FireworkVertical: return dynamic_cast<FireworkLevelObjectHandler*>(handler) != nullptr;
        case ObjectType::GoldenBomb: return dynamic_cast<GoldenBombLevelObjectHandler*>(handler) != nullptr;
        case ObjectType::AcidBarrel: return dynamic_cast<AcidBarrelLevelObjectHandler*>(handler) != nullptr;
        case ObjectType::UpgradeBomb:
        case ObjectType::DowngradeBomb: {
            // Both bomb kinds use one handler class, so the cast alone can't tell them apart. The
            // flag has to agree with the kind as well, and a failed cast gives false before the
            // flag is read.
            auto* bomb = dynamic_cast<VehicleBombLevelObjectHandler*>(handler);
            return bomb && bomb->isDowngradeBomb() == (type == ObjectType::DowngradeBomb);
        }
        case ObjectType::IceCube: return dynamic_cast<IceCubeLevelObjectHandler*>(handler) != nullptr;
        case ObjectType::IceHookReward: return dynamic_cast<IceTipRewardLevelObjectHandler*>(handler) != nullptr;
        // An empty result differs from false: the caller tests whether a value is present, so a
        // mismatched explosive still enters its branch and fails there, while other kinds go on to
        // the later branches.
        default: return std::nullopt;
    }
}

TEST_F(ObjectsTest, EveryKindWithBehaviourBuildsWithItsHandlerAndFootprint) {
    int built = 0;
    for (ObjectType type : AllObjectTypes()) {
        // FactoryTest can give None a block template in the same process, and counting it would
        // make the total below depend on which tests ran before.
        if (!HasLevelObjectTemplate(type) || type == ObjectType::None) continue;
        SCOPED_TRACE(ObjectTypeName(type));
        ++built;
        LevelObject* object = Spawn(type, 10, 0);
        ASSERT_NE(object, nullptr);
        engine::GameObject* go = &object->gameObject();
        EXPECT_EQ(object->GetObjectType(), type);
        auto* box = go->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const LevelObjectFootprint f = FootprintOf(type);
        // Columns are 2 units wide and the box leaves 0.4 free, so one column gives 1.6 and two
        // give 3.6. Neighbouring objects then don't touch.
        EXPECT_NEAR(box->size().x, f.columns * 2.f - 0.4f, 1e-4f);
        EXPECT_NEAR(box->size().z, f.length, 1e-4f);
        // The front face lies at the object's own z and the box runs away from the board. A length
        // of 4 puts the centre at -2 and the box from 0 to -4.
        EXPECT_NEAR(box->center().z, -f.length / 2.f, 1e-4f) << "stands behind its position";
        if (type != ObjectType::BossVehicle) {  // its model comes from the boss table
            EXPECT_NE(go->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
        }
        EXPECT_NE(object->GetUtility(), nullptr);

        const std::string name = ObjectTypeName(type);
        auto* handler = object->GetUtility();
        // Shielded kinds are picked out by name in both spellings, since the enum has
        // prfb_2x1_sedan_shield as well as prfb_3x1_Citytruck_Shield. The chain ends in the basic
        // handler, so a kind with special behaviour needs a branch before that.
        if (name.find("shield") != std::string::npos || name.find("Shield") != std::string::npos)
            EXPECT_NE(dynamic_cast<ShieldBasicLevelObjectHandler*>(handler), nullptr);
        else if (type == ObjectType::BossVehicle)
            EXPECT_NE(dynamic_cast<BossVehicleLevelObjectHandler*>(handler), nullptr);
        else if (type == ObjectType::prfb_unbreakable_wall)
            EXPECT_NE(dynamic_cast<UnbreakableLevelObjectHandler*>(handler), nullptr);
        else if (auto explosive = ExplosiveHandlerMatches(type, handler))
            EXPECT_TRUE(*explosive);
        else if (IsBoosterKind(type))
            EXPECT_EQ(dynamic_cast<BasicLevelObjectHandler*>(handler), nullptr) << "its own kind's handler";
        else if (LevelObjectRewardLevel(type) > 0 || type == ObjectType::LevelEnd) {
            // The throw code's handler once it has set its factory, the debug one before.
            EXPECT_EQ(dynamic_cast<BasicLevelObjectHandler*>(handler), nullptr);
            // The flag is compared for crates and cash too, so a reward kind that reported itself
            // as the level end would fail here.
            EXPECT_EQ(object->IsLevelEnd(), type == ObjectType::LevelEnd);
        } else
            EXPECT_NE(dynamic_cast<BasicLevelObjectHandler*>(handler), nullptr);
    }
    // The groups add up to 75. The count catches a kind whose template was dropped, which the loop
    // would otherwise skip in silence; adding a kind with a template means raising it.
    EXPECT_EQ(built, 33 + 13 + 1 + 1 + 6 + 5 + 7 + 2 + 7);  // ..., explosives, ice, boosters and puzzles
}

TEST_F(ObjectsTest, EveryKindALevelCanPlaceHasATemplate) {
    for (ObjectType type : AllObjectTypes()) {
        if (type == ObjectType::None) continue;
        EXPECT_TRUE(HasLevelObjectTemplate(type)) << ObjectTypeName(type);
        // Levels and tests instantiate by name, so the template must be registered under the exact
        // member name as well as known to HasLevelObjectTemplate.
        EXPECT_TRUE(engine::Templates::Has(ObjectTypeName(type))) << ObjectTypeName(type);
    }
}

// A stand-in for a handler the throw code supplies.
class MarkedHandler : public DebugLevelObjectHandler {
public:
    // The lookup runs in the constructor, so lid records whether the child existed at the moment
    // the factory was called. It stays null for a root without one.
    explicit MarkedHandler(engine::GameObject& root) : lid(root.transform().Find("Lid")) {}
    engine::Transform* lid;
};

// Factories are process-wide: each test puts back what the game had set.
class FactoryTest : public ObjectsTest {
protected:
    // Stores the factory in force at the time of the call, possibly an empty one. Called after the
    // test's own SetLevelObjectHandlerFactory, it would keep the test's factory and leak it into
    // later tests.
    void Keep(ObjectType type) { kept_.emplace_back(type, GetLevelObjectHandlerFactory(type)); }
    void TearDown() override {
        for (auto& [type, factory] : kept_) SetLevelObjectHandlerFactory(type, factory);
        ObjectsTest::TearDown();
    }

private:
    std::vector<std::pair<ObjectType, LevelObjectHandlerFactory>> kept_;
};

TEST_F(FactoryTest, FactoryAttachesItsHandlerToObjectsBuiltAfterwards) {
    Keep(ObjectType::prfb_chest_level_02);
    // Clears whatever the game may have registered, so that the first crate is built with the
    // built-in handler.
    SetLevelObjectHandlerFactory(ObjectType::prfb_chest_level_02, nullptr);
    engine::GameObject* before = world->Instantiate("prfb_chest_level_02");
    SetLevelObjectHandlerFactory(ObjectType::prfb_chest_level_02, [](engine::GameObject& root, ObjectType type) {
        EXPECT_EQ(type, ObjectType::prfb_chest_level_02);
        return std::make_unique<MarkedHandler>(root);
    });
    engine::GameObject* after = world->Instantiate("prfb_chest_level_02");
    auto* marked = dynamic_cast<MarkedHandler*>(after->GetComponent<LevelObject>()->GetUtility());
    ASSERT_NE(marked, nullptr);
    EXPECT_NE(marked->lid, nullptr) << "the crate's lid is in place when the factory runs";
    // Setting a factory doesn't touch objects that already exist: the first crate keeps the
    // handler it was built with.
    EXPECT_EQ(dynamic_cast<MarkedHandler*>(before->GetComponent<LevelObject>()->GetUtility()), nullptr);

    SetLevelObjectHandlerFactory(ObjectType::prfb_chest_level_02, nullptr);
    engine::GameObject* reset = world->Instantiate("prfb_chest_level_02");
    EXPECT_EQ(dynamic_cast<MarkedHandler*>(reset->GetComponent<LevelObject>()->GetUtility()), nullptr);
}

TEST_F(FactoryTest, FactoryForAKindWithoutTemplateGivesItABlock) {
    // None: a kind no level places, so the block it gets here stays out of the game's way.
    Keep(ObjectType::None);
    SetLevelObjectHandlerFactory(ObjectType::None, [](engine::GameObject& root, ObjectType) {
        return std::make_unique<MarkedHandler>(root);
    });
    // Setting the factory is enough to create the template; nothing else registers one for None
    // here.
    ASSERT_TRUE(HasLevelObjectTemplate(ObjectType::None));
    LevelObject* block = Spawn(ObjectType::None, 1, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(dynamic_cast<MarkedHandler*>(block->GetUtility()), nullptr);
    EXPECT_NE(block->GetComponent<engine::BoxCollider>(), nullptr);
}

// The label follows the current power, through a hit (1500 - 500 = 1000) and back through the
// reset, with no frame stepped in between.
TEST_F(ObjectsTest, BodyLabelShowsThePower) {
    LevelObject* car = Spawn(ObjectType::Compact_2x1, 1500, 0);
    auto* body = car->transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(body->label, "1500");
    car->DecreasePower(500, LevelObject::AnimationType::Punch);
    EXPECT_EQ(body->label, "1000");
    car->OnReset();
    EXPECT_EQ(body->label, "1500");
}

}  // namespace
