// The game screen's corner buttons, each library's own, laid out together: none covers another.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/rect_transform.h"
#include "game/flow_test_support.h"

namespace {

class HudLayoutTest : public flow_test::FlowTest {};

TEST_F(HudLayoutTest, TheCornerButtonsNeverCoverOneAnother) {
    StartGame();
    Wait(0.5f);
    const char* buttons[] = {"SettingsButton", "NoAdsButton",         "PiggyBankButton",
                             "ChallengeButton", "ChallengeExitButton", "RaceBarButton"};
    // A missing button fails the test here but yields a default rect, so the remaining pairs are
    // still compared. ASSERT_NE would not compile in a lambda that returns a value.
    auto rectOf = [&](const char* name) {
        engine::GameObject* go = world->FindByName(name, true);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<engine::RectTransform>()->GetScreenRect() : engine::Rect{};
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const engine::Rect a = rectOf(buttons[i]);
        // Starting at i + 1 takes each pair once and never a button with itself: six buttons give
        // 15 pairs.
        for (size_t j = i + 1; j < std::size(buttons); ++j) {
            const engine::Rect b = rectOf(buttons[j]);
            // Strict comparisons let buttons touch: one ending at x 100 and one starting at 100 do
            // not overlap.
            const bool overlap = a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
            EXPECT_FALSE(overlap) << buttons[i] << " covers " << buttons[j];
        }
    }
}

}  // namespace
