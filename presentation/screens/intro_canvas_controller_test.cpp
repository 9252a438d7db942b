/*
 * Runs the intro hint in a test world and checks when it comes up, how a tap dismisses it and how
 * its caption sits on the screen. The helper struct sets remote values, creates the controller and
 * counts shows from the captured log, so timing is checked by letting simulated seconds pass and
 * comparing counts. Saved prefs, remote values and the injected pointer outlive a single hint, so
 * the tests put them back between cases.
 */
#include "presentation/screens/intro_canvas_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input.h"
#include "engine/ui_raycaster.h"
#include "engine/ui_text.h"
#include "engine/prefs_store.h"
#include "foundation/vesk_pref_adapter.h"
#include "presentation/screen_test_support.h"

namespace {

// Empties the store and then the adapter's own registry, so a dismissal saved by one case is not
// carried into the next.
void ResetPrefs() {
    engine::PrefsStore::Instance().DeleteAll();
    VeskPrefAdapter::ForgetRegistry();
}

struct Hint {
    // Remote values go in before Create, so the controller can already find them when it is built.
    // An absent value leaves the config as it was.
    explicit Hint(std::optional<std::string> first = {}, std::optional<std::string> afk = {}) {
        if (first) RemoteConfig::GetInstance().SetValues({{screen_test::Versioned("first_tutorial_time"), *first}});
        if (afk) RemoteConfig::GetInstance().SetValues({{screen_test::Versioned("afk_tutorial_time"), *afk}});
        hint = IntroCanvasController::Create(screens.world, screens.root->transform());
    }
    // How often the hint came up in that time.
    int ShowsWithin(float seconds) {
        // Taking the difference leaves out shows from earlier waits, which lets one test call this
        // several times in a row.
        const size_t before = shows();
        screens.Wait(seconds);
        return static_cast<int>(shows() - before);
    }
    size_t shows() const {
        size_t n = 0;
        // Both words must be in the same message, so the show lines of other screens are not
        // counted.
        for (auto& m : log.Messages(engine::LogType::Info))
            if (m.find("UI Show") != std::string::npos && m.find("IntroCanvasController") != std::string::npos) ++n;
        return n;
    }

    screen_test::ScreenFixture screens;
    screen_test::LogCapture log;
    IntroCanvasController* hint = nullptr;
};

class IntroHintTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPrefs(); }
    void TearDown() override { ResetPrefs(); }
};

TEST_F(IntroHintTest, ComesOnItsTimerUntilDismissedThenOnlyWhenIdle) {
    struct Case {
        const char* name;
        bool dismissedBefore;
        bool fingerHeld;
        std::optional<std::string> first, afk;
        float seconds;
        int shows;
    };
    const Case cases[] = {
        {"first hints ignore touches", false, true, {}, {}, 35.f, 3},
        {"first hints while idle", false, false, {}, {}, 25.f, 2},
        {"remote first time", false, false, std::string("4"), {}, 13.f, 3},
        {"a held finger keeps a dismissed hint away", true, true, {}, {}, 300.f, 0},
        {"a dismissed hint comes back when idle", true, false, {}, {}, 250.f, 2},
        {"remote idle time", true, false, {}, std::string("30"), 100.f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not once per table row, so each row clears the prefs
        // itself.
        ResetPrefs();
        // Saved before the hint is created, so that it starts out as already dismissed.
        if (c.dismissedBefore) VeskPrefAdapter::SetInt(IntroCanvasController::Pref, 1);
        Hint h(c.first, c.afk);
        if (c.fingerHeld) engine::Input::InjectPointerDown(0, {100.f, 100.f});
        // With a remote first time of 4, shows at 4, 8 and 12 seconds give the 3 expected within
        // 13.
        EXPECT_EQ(h.ShowsWithin(c.seconds), c.shows);
        if (c.dismissedBefore && c.fingerHeld) {
            EXPECT_EQ(h.hint->currentTime(), 0.f);
        }
        // The pointer state is shared, so a finger left down would make the next row look busy.
        if (c.fingerHeld) engine::Input::InjectPointerUp(0, {100.f, 100.f});
        RemoteConfig::GetInstance().Clear();
    }
}

TEST_F(IntroHintTest, ATapDismissesTheHintForGood) {
    Hint h;
    ASSERT_EQ(h.ShowsWithin(10.5f), 1);
    ASSERT_TRUE(screen_test::StateOf(*h.hint).canvasOn);
    engine::Input::TapAt(engine::Input::ScreenCenterOf(h.hint->button()->gameObject()));
    h.screens.Wait(0.5f);
    EXPECT_EQ(VeskPrefAdapter::GetInt(IntroCanvasController::Pref, 0), 1);
    EXPECT_FALSE(screen_test::StateOf(*h.hint).canvasOn);
    // Only a long idle time brings it back now.
    EXPECT_EQ(h.ShowsWithin(100.f), 0);
    // The waits add up: nothing in the first 100 idle seconds, then one show by about 125.
    EXPECT_EQ(h.ShowsWithin(25.f), 1);
}

// Shared edges count as inside, so a rect is inside itself.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.max().x <= outer.max().x && inner.max().y <= outer.max().y;
}

TEST_F(IntroHintTest, TheShownHintSaysWhatToDoOnABannerItsButtonCovers) {
    Hint h;
    ASSERT_EQ(h.ShowsWithin(10.5f), 1);
    const engine::Text* caption = nullptr;
    const engine::Graphic* banner = nullptr;  // painted under the caption, around it
    std::vector<const engine::Graphic*> below;
    // Draw order runs from back to front, so what is collected before the caption is what lies
    // under it.
    for (engine::Graphic* g : engine::UiRaycaster::DrawOrder(h.screens.world)) {
        if (!g->transform().IsChildOf(&h.hint->transform())) continue;
        auto* text = dynamic_cast<const engine::Text*>(g);
        // Tags are stripped first, so a text made of markup alone does not pass for the caption.
        if (text && !engine::Text::StripTags(text->text()).empty()) {
            caption = text;
            break;
        }
        below.push_back(g);
    }
    ASSERT_NE(caption, nullptr) << "the hint shows no text";
    const engine::Rect box = caption->rectTransform()->GetScreenRect();
    // A later match replaces an earlier one, so the banner found is the one nearest to the
    // caption. Faint graphics, with an alpha of 0.5 or less, do not count.
    for (const engine::Graphic* g : below)
        if (g->effectiveColor().a > 0.5f && Inside(box, g->rectTransform()->GetScreenRect())) banner = g;
    EXPECT_NE(banner, nullptr) << "the text has no banner under it";
    const auto* button = h.hint->button()->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(Inside(box, button->GetScreenRect())) << "a tap on the text closes the hint";
}

}  // namespace
