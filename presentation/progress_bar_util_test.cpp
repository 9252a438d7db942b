/*
 * Sets fills from empty to past full and reads the weight and colour back from the renderer.
 */
#include "presentation/progress_bar_util.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

TEST(ProgressBarUtil, EmptiesTheShapeAndBlendsFromRedToGreen) {
    engine::World world;
    auto* renderer = world.CreateGameObject("Bar")->AddComponent<engine::SkinnedMeshRenderer>();
    // SetPercentage writes blend shape 0 and colours the shared material, so the renderer needs
    // both before the bar is driven.
    renderer->AddBlendShape("fill");
    renderer->SetSharedMaterial(engine::Material::Create("bar"));
    ProgressBarUtil bar(renderer, 0.f, 100.f);
    struct Case {
        float p;
        float weight;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {0.f, 100.f, {1.f, 0.f, 0.f, 1.f}},
        {0.5f, 50.f, {1.f, 1.f, 0.f, 1.f}},  // half way round to green is yellow
        {0.25f, 75.f, {1.f, 0.5f, 0.f, 1.f}},
        {1.f, 0.f, {0.f, 1.f, 0.f, 1.f}},
        {1.5f, 0.f, {0.f, 1.f, 0.f, 1.f}},  // the colour is clamped, the shape too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        bar.SetPercentage(c.p);
        // The stored fraction is not clamped: 1.5 reads back as 1.5, while the weight and colour
        // stop at their full-bar values.
        EXPECT_FLOAT_EQ(bar.GetPercentage(), c.p);
        EXPECT_NEAR(renderer->GetBlendShapeWeight(0), c.weight, 1e-4f);
        const glm::vec4 got = renderer->sharedMaterial()->color;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.colour[i], 1e-4f) << "channel " << i;
    }
}

}  // namespace
