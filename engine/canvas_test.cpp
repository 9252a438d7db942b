/*
 * Checks how CanvasScaler turns the screen size into a factor, how a nested canvas takes scale and
 * visibility from the ones above it, and isVisible() over a random tree of canvases. The screen
 * size is set through static calls and outlives each World, so the tests that change it put
 * 1080x1920 back before they end. The random test works out its expected answers with a plain walk
 * up the parents.
 */
#include "engine/canvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine {
namespace {

TEST(CanvasScalerTest, FactorBlendsWidthAndHeightFits) {
    struct Case {
        int w, h;
        float match, factor;
    };
    // The blend is geometric, not linear: 2160x1920 fits the width 2 times and the height once,
    // and halfway gives sqrt(2 * 1) = 1.41421 rather than 1.5.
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
    // This reference equals the screen, so it would give a factor of 1 if it counted; the .5
    // expected below can only come from the root, 540 / 1080.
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

// A canvas shows while it and every canvas above it are on; objects in between may hold
// none, one or two, on or off, and other components.
TEST(CanvasTest, ACanvasIsVisibleExactlyWhenNoCanvasAboveItIsOff) {
    std::mt19937 rng(3);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    World world;
    std::vector<GameObject*> objects;
    std::vector<Canvas*> canvases;
    for (int i = 0; i < 80; ++i) {
        // The empty check comes first because pick(0) would divide by zero. Parents are drawn from
        // objects already made, so no cycle can arise.
        Transform* parent = objects.empty() || pick(6) == 0 ? nullptr : &objects[size_t(pick(int(objects.size())))]->transform();
        GameObject* go = world.CreateGameObject("o" + std::to_string(i), parent);
        if (pick(3) == 0) go->AddComponent<RectTransform>();
        for (int n = pick(4) == 0 ? 2 : pick(2); n > 0; --n) {
            Canvas* c = go->AddComponent<Canvas>();
            c->SetEnabled(pick(4) != 0);
            canvases.push_back(c);
        }
        objects.push_back(go);
    }
    int shown = 0, hidden = 0;
    for (Canvas* c : canvases) {
        bool want = c->isActiveAndEnabled();
        // Starts at the parent: a second canvas on the same object has no say in the expected
        // answer.
        for (Transform* t = c->transform().parent(); t; t = t->parent())
            for (Canvas* above : t->gameObject().GetComponents<Canvas>()) want = want && above->enabled();
        EXPECT_EQ(c->isVisible(), want) << c->gameObject().name();
        (want ? shown : hidden) += 1;
    }
    // Guards against a tree so one-sided that the comparison above would prove little.
    EXPECT_GT(shown, 5);
    EXPECT_GT(hidden, 5);
}

}  // namespace
}  // namespace engine
