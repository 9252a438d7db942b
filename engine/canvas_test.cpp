#include "engine/canvas.h"

#include <gtest/gtest.h>

#include "engine/screen.h"
#include "engine/world.h"

namespace engine {
namespace {

TEST(CanvasScalerTest, FactorBlendsWidthAndHeightFits) {
    struct Case {
        int w, h;
        float match, factor;
    };
    const Case cases[] = {
        {1080, 1920, 0.f, 1.f},     {1080, 1920, 1.f, 1.f},     {540, 960, 0.f, .5f},
        {540, 960, 1.f, .5f},       {1080, 1080, 0.f, 1.f},     {1080, 1080, 1.f, .5625f},
        {1080, 1080, .5f, .75f},    {2160, 1920, .5f, 1.41421f}, {2160, 960, .5f, 1.f},
        {1080, 1920, 2.f, 1.f},  // match is clamped
    };
    World world;
    auto* scaler = world.CreateGameObject("canvas")->AddComponent<CanvasScaler>();
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->scaleFactor(), c.factor, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
    Screen::SetSize(1080, 1920);
}

TEST(CanvasTest, NestedCanvasesUseTheRootScaleAndHideWithIt) {
    Screen::SetSize(540, 960);
    World world;
    auto* rootGo = world.CreateGameObject("root");
    auto* root = rootGo->AddComponent<Canvas>();
    rootGo->AddComponent<CanvasScaler>();
    auto* innerGo = world.CreateGameObject("inner", &rootGo->transform());
    auto* inner = innerGo->AddComponent<Canvas>();
    innerGo->AddComponent<CanvasScaler>()->SetReferenceResolution({540, 960});  // not the root: ignored

    EXPECT_TRUE(root->isRootCanvas());
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_EQ(inner->rootCanvas(), root);
    EXPECT_FLOAT_EQ(inner->scaleFactor(), .5f);
    EXPECT_FLOAT_EQ(inner->canvasSize().x, 1080.f);

    EXPECT_TRUE(inner->isVisible());
    root->SetEnabled(false);
    EXPECT_FALSE(inner->isVisible());
    Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace engine
