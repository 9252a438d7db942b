/*
 * Steps a world by hand through a counting tween and checks the label's last text, its easing and
 * the null-label case.
 */
#include "presentation/tween_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rect_transform.h"
#include "engine/world.h"

namespace {

TEST(TweenExtensions, CountsTheLabelFromStartToEnd) {
    engine::World world;
    auto* go = world.CreateGameObject("Count");
    go->AddComponent<engine::RectTransform>();
    auto* label = go->AddComponent<engine::Text>();
    struct Case {
        int from, to;
        const char *before, *after, *last;
    };
    // One case counts up with both affixes, the other counts down with a suffix alone.
    for (const Case c : {Case{0, 250, "+", "$", "+250$"}, Case{90, 10, "", " left", "10 left"}}) {
        SCOPED_TRACE(c.last);
        ASSERT_NE(TweenExtensions::SetTextWithTween(label, c.from, c.to, 0.5f, c.before, c.after), nullptr);
        std::vector<std::string> seen;
        // 30 steps of 0.02 s make 0.6 s, enough to finish the 0.5 s tween.
        for (int i = 0; i < 30; ++i) {
            world.Step(0.02f);
            seen.push_back(label->text());
        }
        EXPECT_EQ(seen.back(), c.last);
        // Out-sine: past half way well before half the time.
        const int mid = std::stoi(seen[10].substr(std::string(c.before).size()));
        // Entry 10 is taken after 0.22 s, 44% of the time, when out-sine has covered about 64%:
        // roughly 159 of 250.
        EXPECT_GT(std::abs(mid - c.from), std::abs(c.to - c.from) / 2);
    }
    EXPECT_EQ(TweenExtensions::SetTextWithTween(nullptr, 0, 5, 1.f, "", ""), nullptr);
}

}  // namespace
