#include "engine/ui_slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

TEST(SliderTest, ValueIsClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float set, value, normalized;
    };
    const Case cases[] = {
        {0, 1, false, .25f, .25f, .25f}, {0, 1, false, 2, 1, 1},      {0, 1, false, -3, 0, 0},
        {10, 20, true, 14.6f, 15, .5f},  {10, 20, true, 9.2f, 10, 0}, {5, 5, false, 7, 5, 0},
    };
    World world;
    auto* s = world.CreateGameObject("slider")->AddComponent<Slider>();
    for (const auto& c : cases) {
        s->SetWholeNumbers(c.whole);
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.value) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_FLOAT_EQ(s->normalizedValue(), c.normalized) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST(SliderTest, NotifiesOnlyRealChangesAndMovesTheFill) {
    World world;
    Canvas* canvas = MakeCanvas(world, "canvas");
    auto* go = MakeBox(world, "volume", T(canvas), {100, 100, 400, 50});
    auto* fill = MakeBox(world, "fill", &go->transform(), {0, 0, 0, 0})->GetComponent<RectTransform>();
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    auto* s = go->AddComponent<Slider>();
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetFillRect(fill);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.f);

    s->SetValue(.5f);
    s->SetValue(.5f);
    s->SetValue(3.f);
    s->SetValueWithoutNotify(.25f);
    s->SetMaxValue(.2f);  // re-clamps
    EXPECT_EQ(seen, (std::vector<float>{.5f, 1.f, .2f}));
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.f);
    EXPECT_FLOAT_EQ(fill->anchorMax().y, 1.f) << "the fill keeps its vertical anchors";
    s->SetMaxValue(1.f);
    s->SetValue(.75f);
    EXPECT_NEAR(fill->GetScreenRect().width, 300.f, 1e-3f);
}

TEST(SliderTest, PressAndDragSetTheValueAcrossItsRect) {
    World world;
    Canvas* canvas = MakeCanvas(world, "canvas");
    auto* go = MakeBox(world, "volume", T(canvas), {100, 100, 400, 50});
    go->AddComponent<Image>();
    auto* s = go->AddComponent<Slider>();
    s->SetMaxValue(10.f);
    s->SetWholeNumbers(true);
    Input::InjectPointerDown(0, {200, 120});
    world.Step(1.f / 60.f);
    EXPECT_FLOAT_EQ(s->value(), 3.f);  // 2.5 rounds away from zero
    Input::InjectPointerMove(0, {900, 500});
    world.Step(1.f / 60.f);
    EXPECT_FLOAT_EQ(s->value(), 10.f);
    Input::InjectPointerUp(0, {900, 500});
    world.Step(1.f / 60.f);

    s->SetInteractable(false);
    Input::TapAt({100, 120});
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(s->value(), 10.f);
}

}  // namespace
}  // namespace engine
