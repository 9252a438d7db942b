#include "engine/ui_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas_group.h"
#include "engine/ui_slider.h"
#include "engine/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

struct Widgets {
    CanvasGroup* group;
    Image* image;
    RectTransform* rect;
    Slider* slider;
};

struct TweenCase {
    const char* name;
    std::function<Tween&(Widgets&)> start;
    std::function<float(Widgets&)> read;
    Object* (*target)(Widgets&);
    float from, to;
};

TEST(UiTweensTest, EachHelperReachesItsEndAndIsKilledByItsComponent) {
    const TweenCase cases[] = {
        {"group fade", [](Widgets& w) -> Tween& { return UiTweens::FadeTo(*w.group, 0.f, 1.f); },
         [](Widgets& w) { return w.group->alpha(); }, [](Widgets& w) -> Object* { return w.group; }, 1.f, 0.f},
        {"graphic fade", [](Widgets& w) -> Tween& { return UiTweens::FadeTo(*w.image, .2f, 1.f); },
         [](Widgets& w) { return w.image->color().a; }, [](Widgets& w) -> Object* { return w.image; }, 1.f, .2f},
        {"colour", [](Widgets& w) -> Tween& { return UiTweens::ColorTo(*w.image, {0, 0, 1, 1}, 1.f); },
         [](Widgets& w) { return w.image->color().r; }, [](Widgets& w) -> Object* { return w.image; }, 1.f, 0.f},
        {"anchored position", [](Widgets& w) -> Tween& { return UiTweens::AnchorPosTo(*w.rect, {300, 40}, 1.f); },
         [](Widgets& w) { return w.rect->anchoredPosition().x; }, [](Widgets& w) -> Object* { return w.rect; }, 0.f,
         300.f},
        {"anchored y", [](Widgets& w) -> Tween& { return UiTweens::AnchorPosYTo(*w.rect, -80, 1.f); },
         [](Widgets& w) { return w.rect->anchoredPosition().y; }, [](Widgets& w) -> Object* { return w.rect; }, 0.f,
         -80.f},
        {"size", [](Widgets& w) -> Tween& { return UiTweens::SizeTo(*w.rect, {100, 500}, 1.f); },
         [](Widgets& w) { return w.rect->sizeDelta().y; }, [](Widgets& w) -> Object* { return w.rect; }, 100.f,
         500.f},
        {"fill", [](Widgets& w) -> Tween& { return UiTweens::FillTo(*w.image, 0.f, 1.f); },
         [](Widgets& w) { return w.image->fillAmount(); }, [](Widgets& w) -> Object* { return w.image; }, 1.f, 0.f},
        {"slider", [](Widgets& w) -> Tween& { return UiTweens::ValueTo(*w.slider, 1.f, 1.f); },
         [](Widgets& w) { return w.slider->value(); }, [](Widgets& w) -> Object* { return w.slider; }, 0.f, 1.f},
    };
    for (const auto& c : cases) {
        for (bool kill : {false, true}) {
            World world;
            Canvas* canvas = MakeCanvas(world, "canvas");
            Image* image = MakeImage(world, "bar", T(canvas), {0, 0, 100, 100});
            Widgets w{image->gameObject().AddComponent<CanvasGroup>(), image,
                      image->GetComponent<RectTransform>(), image->gameObject().AddComponent<Slider>()};
            c.start(w).SetEase(Ease::Linear);
            world.StepFrames(30, 1.f / 60.f);
            float half = c.read(w);
            EXPECT_NEAR(half, c.from + (c.to - c.from) * .5f, std::abs(c.to - c.from) * .02f) << c.name;
            if (kill) {
                EXPECT_EQ(Tweens::Kill(c.target(w)), 1) << c.name;
                world.StepFrames(40, 1.f / 60.f);
                EXPECT_FLOAT_EQ(c.read(w), half) << c.name << ": stays where the kill left it";
            } else {
                world.StepFrames(40, 1.f / 60.f);
                EXPECT_NEAR(c.read(w), c.to, 1e-4f) << c.name;
            }
        }
    }
}

// A group fade sets the alpha straight; it must move exactly as a float tween through a
// getter and a setter on the same group does, whatever the options.
TEST(UiTweensTest, AGroupFadeMovesAsTheGenericFloatTweenDoes) {
    struct Case {
        const char* name;
        float startAlpha, end;
        std::function<void(Tween&)> options;
    };
    const Case cases[] = {
        {"plain", 1.f, 0.f, [](Tween&) {}},
        {"eased with a delay", 0.2f, 0.9f, [](Tween& t) { t.SetEase(Ease::OutBack).SetDelay(0.1f); }},
        {"relative", 0.3f, 0.5f, [](Tween& t) { t.SetRelative(); }},
        {"from", 0.8f, 0.1f, [](Tween& t) { t.From(); }},
        {"yoyo loops", 0.f, 1.f, [](Tween& t) { t.SetLoops(3, LoopType::Yoyo); }},
        {"incremental loops", 0.1f, 0.3f, [](Tween& t) { t.SetLoops(4, LoopType::Incremental); }},
        {"zero duration", 0.5f, 0.f, [](Tween&) {}},
    };
    for (const Case& c : cases) {
        World world;
        CanvasGroup* fast = world.CreateGameObject("fast")->AddComponent<CanvasGroup>();
        CanvasGroup* generic = world.CreateGameObject("generic")->AddComponent<CanvasGroup>();
        fast->SetAlpha(c.startAlpha);
        generic->SetAlpha(c.startAlpha);
        const float duration = std::string(c.name) == "zero duration" ? 0.f : 0.25f;
        std::vector<std::string> calls;
        Tween& a = UiTweens::FadeTo(*fast, c.end, duration);
        Tween& b = Tweens::To([generic] { return generic->alpha(); }, [generic](float v) { generic->SetAlpha(v); },
                              c.end, duration)
                       .SetTarget(generic);
        for (Tween* t : {&a, &b}) {
            const std::string who = t == &a ? "fast" : "generic";
            c.options(*t);
            t->OnComplete([&calls, who] { calls.push_back(who + " complete"); });
            t->OnKill([&calls, who] { calls.push_back(who + " kill"); });
        }
        EXPECT_EQ(fast->alpha(), generic->alpha()) << c.name << " at once";
        for (int frame = 0; frame < 80; ++frame) {
            world.StepFrames(1, 1.f / 60.f);
            ASSERT_EQ(fast->alpha(), generic->alpha()) << c.name << ", frame " << frame;
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"fast complete", "fast kill", "generic complete", "generic kill"}))
            << c.name;
    }
}

TEST(UiTweensTest, SliderTweensReportEveryStep) {
    World world;
    auto* s = world.CreateGameObject("slider")->AddComponent<Slider>();
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    UiTweens::ValueTo(*s, 1.f, .1f).SetEase(Ease::Linear);
    world.StepFrames(10, 1.f / 60.f);
    ASSERT_GT(seen.size(), 2u) << "notified along the way, not only at the end";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.f);
}

}  // namespace
}  // namespace engine
