#include "presentation/screens/top_bar_canvas_controller.h"

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace {

class TopBarPulseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* bar = world.CreateGameObject("TopBar");
        bar->AddComponent<engine::RectTransform>();
        bar->AddComponent<engine::Canvas>();
        bar->AddComponent<engine::CanvasGroup>();
        topBar = bar->AddComponent<TopBarCanvasController>();
        money = Icon("Money", bar);
        gold = Icon("Gold", bar);
        topBar->SetBalanceIcons(money, gold);
    }
    engine::RectTransform* Icon(const char* name, engine::GameObject* parent) {
        auto* rect = world.CreateGameObject(name, &parent->transform())->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({80.f, 80.f});
        return rect;
    }

    engine::World world;
    TopBarCanvasController* topBar = nullptr;
    engine::RectTransform* money = nullptr;
    engine::RectTransform* gold = nullptr;
};

TEST_F(TopBarPulseTest, PulsesOutAndBackThenRests) {
    topBar->SetTween(false);
    struct Step {
        float dt;
        float goldSize;
    };
    // Linear from 80 to 110 in 0.2 s, back in 0.2 s, then the resting size.
    const Step steps[] = {{0.1f, 95.f}, {0.1f, 110.f}, {0.1f, 95.f}, {0.1f, 93.f}};
    for (const Step& s : steps) {
        world.Step(s.dt);
        EXPECT_NEAR(gold->sizeDelta().x, s.goldSize, 1e-3f);
        EXPECT_NEAR(gold->sizeDelta().y, s.goldSize, 1e-3f);
        EXPECT_EQ(money->sizeDelta(), glm::vec2(80.f)) << "only the chosen icon";
    }
}

TEST_F(TopBarPulseTest, ANewPulseCompletesTheRunningOne) {
    topBar->SetTween(true);
    world.Step(0.1f);
    topBar->SetTween(true);
    EXPECT_EQ(money->sizeDelta(), glm::vec2(93.f)) << "the first pulse jumped to its end";
    world.Step(0.1f);
    EXPECT_GT(money->sizeDelta().x, 93.f);
}

}  // namespace
