/*
 * Checks how RopeController places, stretches, shifts and colours the single mesh that stands for
 * the rope. The fixture builds a hook with a tip and a pivot as children and the mesh below the
 * pivot, then wakes the hook and runs one frame. Each test moves the tip or calls the controller,
 * steps the world where the result needs a frame, and reads the pivot's transform or the mesh's
 * material.
 */
#include "presentation/rope_controller.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class RopeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        hook = world.CreateGameObject("Hook");
        tip = world.CreateGameObject("Tip", &hook->transform());
        tip->transform().SetLocalPosition({0.f, 0.3f, 0.5f});
        pivot = world.CreateGameObject("OptimizedRope", &hook->transform());
        pivot->transform().SetLocalPosition({0.f, 0.3f, 1.f});
        // The turn and the z of 1 are deliberately wrong values, so the first test can see that
        // waking replaced both.
        pivot->transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
        pivot->transform().SetLocalScale({1.f, 1.f, 1.6f});
        pivot->SetActive(false);
        mesh = world.CreateGameObject("RopeMesh", &pivot->transform())->AddComponent<engine::MeshRenderer>();
        // The hook is switched off while the component is added, so it gets its tip and pivot
        // before it wakes on SetActive(true).
        hook->SetActive(false);
        rope = hook->AddComponent<RopeController>();
        rope->SetTip(&tip->transform());
        rope->SetOptimizedRope(&pivot->transform());
        hook->SetActive(true);
        world.Step(kFrame);
    }
    float ScaleZ() const { return pivot->transform().localScale().z; }

    engine::World world;
    engine::GameObject* hook = nullptr;
    engine::GameObject* tip = nullptr;
    engine::GameObject* pivot = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    RopeController* rope = nullptr;
};

TEST_F(RopeControllerTest, WakingPlacesTheMeshBehindTheHookUnturnedAndTheFirstFrameShowsIt) {
    EXPECT_FLOAT_EQ(pivot->transform().localPosition().z, -0.3f);
    EXPECT_EQ(pivot->transform().localEulerAngles(), glm::vec3(0.f));
    EXPECT_TRUE(pivot->activeSelf());
    EXPECT_TRUE(rope->optimizeMode());
    EXPECT_FLOAT_EQ(ScaleZ(), 1.6f) << "the tip has not moved";
}

TEST_F(RopeControllerTest, TheLengthGrowsByTwiceTheTipsZDistanceEitherWayUntilTheStartIsReset) {
    struct Case {
        float tipDz;
        float scaleZ;
    };
    // The pivot starts with a z scale of 1.6, and each unit of tip travel adds 2: 3 units either
    // way give 7.6, 10 give 21.6, and a return to 0 gives 1.6 again, so nothing adds up between
    // frames.
    const Case cases[] = {{3.f, 1.6f + 6.f}, {-3.f, 1.6f + 6.f}, {10.f, 1.6f + 20.f}, {0.f, 1.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipDz);
        tip->transform().SetLocalPosition({0.4f, 0.3f, 0.5f + c.tipDz});  // x does not count
        world.Step(kFrame);
        EXPECT_NEAR(ScaleZ(), c.scaleZ, 1e-4f);
        EXPECT_FLOAT_EQ(pivot->transform().localScale().x, 1.f);
    }
    // The tip stands 4 from its old start, which would give 9.6 without the reset.
    tip->transform().SetLocalPosition({0.f, 0.3f, 4.5f});
    rope->ResetStartPos();
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(ScaleZ(), 1.6f) << "measured from the new start";
}

TEST_F(RopeControllerTest, TheSideOffsetMovesOnlyLocalXAndTheColourIsTheRopesOwn) {
    // The y of 5 and z of 9 must be ignored.
    rope->NewOffsetSet({0.07f, 5.f, 9.f});
    EXPECT_EQ(pivot->transform().localPosition(), glm::vec3(0.07f, 0.3f, -0.3f));
    auto shared = engine::Material::Create("Rope", {0.f, 0.f, 0.f, 1.f});
    mesh->SetSharedMaterial(shared);
    rope->SetColor({1.f, 0.f, 0.f, 1.f});
    // The renderer must now hold a different material from the one it was given, since the black
    // one is checked again below.
    EXPECT_EQ(mesh->sharedMaterial()->color, glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(mesh->sharedMaterial()->GetColor("_BaseColor"), glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(shared->color, glm::vec4(0.f, 0.f, 0.f, 1.f)) << "other hooks keep theirs";
}

}  // namespace
