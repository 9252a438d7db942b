/*
 * Checks renderers on real World objects: material() hands out one private copy per assignment,
 * boxes follow the transform or ignore it for world-space lines, and blend shapes keep their
 * weights. The blend shape tests share a fixture with two shapes, and a log listener counts the
 * errors that bad indices cause.
 */
#include "engine/renderer.h"

#include <gtest/gtest.h>

#include "engine/testing/expect_vec.h"

#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

using testing::ExpectVec;

TEST(RendererTest, MaterialMakesOneCopyAndLeavesTheSharedOneAlone) {
    World w;
    auto shared = Material::Create("Hook", {1, 1, 1, 1});
    auto* a = w.CreateGameObject("a")->AddComponent<MeshRenderer>();
    auto* b = w.CreateGameObject("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    auto own = a->material();
    // Both renderers were given the same object, so an edit that reached it would show on b too.
    own->color = {1, 0, 0, 1};
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Hook (Instance)");
    EXPECT_EQ(shared->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterial(), own) << "the copy is what the window draws";
    EXPECT_EQ(a->material(), own) << "later calls reuse the copy";

    auto gold = Material::Create("Gold", {1, 0.8f, 0, 1});
    // Slot 0 no longer holds the first copy, so the next material() call must copy gold instead of
    // returning own.
    a->SetSharedMaterial(gold);
    auto second = a->material();
    EXPECT_NE(second, own);
    EXPECT_NE(second, gold);
    EXPECT_EQ(second->color, gold->color) << "a new copy of the newly assigned material";
}

TEST(RendererTest, MaterialCopyKeepsPropertiesAndOtherSlots) {
    World w;
    auto* r = w.CreateGameObject("r")->AddComponent<MeshRenderer>();
    auto body = Material::Create("Body");
    body->texture = "hook_icon";
    body->SetFloat("_Glow", 0.5f);
    auto rim = Material::Create("Rim");
    r->SetSharedMaterials({body, rim});

    auto own = r->material();
    // The copy already carries 0.5 from body; writing 2 must leave body's value alone.
    own->SetFloat("_Glow", 2.f);
    EXPECT_EQ(own->texture, "hook_icon");
    EXPECT_FLOAT_EQ(body->GetFloat("_Glow"), 0.5f);
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    EXPECT_EQ(r->sharedMaterials()[1], rim);
}

TEST(RendererTest, BoundsFollowScaleRotationAndPosition) {
    World w;
    auto* go = w.CreateGameObject("box");
    auto* r = go->AddComponent<MeshRenderer>();
    r->size = {2, 1, 1};
    go->transform().SetPosition({1, 2, 3});
    go->transform().SetLocalScale({2, 2, 2});
    go->transform().SetEulerAngles({0, 90, 0});
    // Scale doubles the box to 4 x 2 x 2, then the quarter turn about y swaps x and z, giving 2 x
    // 2 x 4.
    Bounds b = r->bounds();
    ExpectVec(b.center, {1, 2, 3});
    ExpectVec(b.size(), {2, 2, 4});
}

TEST(RendererTest, LineBoundsRespectTheSpaceOfItsPoints) {
    World w;
    auto* go = w.CreateGameObject("rope");
    go->transform().SetPosition({10, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {2, 0, 0}};
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;

    // The object's x of 10 must not count for world points: the centre is (0 + 2) / 2 = 1. Once
    // the points are local it is added, giving 11.
    ExpectVec(line->bounds().center, {1, 0, 0});
    ExpectVec(line->bounds().size(), {2.2f, 0.2f, 0.2f});
    line->useWorldSpace = false;
    ExpectVec(line->bounds().center, {11, 0, 0});
}

// googletest builds a new fixture for each test, so each one starts with Open at 0 and Bend at 30,
// whatever another test set.
class BlendShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        smr = w.CreateGameObject("hook")->AddComponent<SkinnedMeshRenderer>();
        open = smr->AddBlendShape("Open");
        bend = smr->AddBlendShape("Bend", 30.f);
    }
    World w;
    SkinnedMeshRenderer* smr = nullptr;
    int open = -1, bend = -1;
};

TEST_F(BlendShapeTest, ShapesAreFoundByNameAndKeepTheirOwnWeights) {
    EXPECT_EQ(smr->blendShapeCount(), 2);
    EXPECT_EQ(smr->GetBlendShapeIndex("Bend"), bend);
    EXPECT_EQ(smr->GetBlendShapeIndex("Missing"), -1);
    EXPECT_EQ(smr->AddBlendShape("Open"), open) << "a taken name is not added twice";
    smr->SetBlendShapeWeight(open, 75.f);
    EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(open), 75.f);
    EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(bend), 30.f);
}

TEST_F(BlendShapeTest, WeightsAreClampedToZeroToHundred) {
    // -5 and 250 land on the nearest limit; both limits and a value between them pass unchanged.
    struct Case { float in, out; } cases[] = {{0, 0}, {42.5f, 42.5f}, {100, 100}, {-5, 0}, {250, 100}};
    for (auto& c : cases) {
        smr->SetBlendShapeWeight(open, c.in);
        EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(open), c.out) << "set " << c.in;
    }
}

TEST_F(BlendShapeTest, BadIndexIsLoggedAndChangesNothing) {
    int errors = 0;
    int id = Log::AddListener([&](const LogEntry& e) { errors += e.type == LogType::Error; });
    // With two shapes, 2 is the first index past the end. Two bad writes and one bad read log an
    // error each, hence 3 below.
    smr->SetBlendShapeWeight(2, 50.f);
    smr->SetBlendShapeWeight(-1, 50.f);
    EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(5), 0.f);
    // The listener captures a local by reference, so it has to go before the test returns.
    Log::RemoveListener(id);
    EXPECT_EQ(errors, 3);
    EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(open), 0.f);
    EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(bend), 30.f);
}

}  // namespace
}  // namespace engine
