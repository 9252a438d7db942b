/*
 * Runs the ad-break overlay in a stepped world, once with its remote switch off and once with it
 * on. Make sets the remotes and builds the screen; a test then calls Show, lets time pass with
 * Wait and reports the ad's close by calling OnCompleteAd itself. The callback given to Show takes
 * the place of the ad.
 */
#include "presentation/screens/ad_break_canvas_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/screens/hud_test_support.h"

namespace {

class AdBreakTest : public hud_test::HudScreenTest {
protected:
    AdBreakCanvasController* Make(bool enabled, const char* coins = nullptr) {
        SetVersionedRemote("ad_break_enabled", enabled ? "true" : "false");
        // With coins null the amount remote is left alone, so a test that expects a payment has to
        // pass one.
        if (coins) SetVersionedRemote("ad_break_coin_amount", coins);
        AddFlyIns();
        auto* screen = AdBreakCanvasController::Create(*world, root->transform());
        world->Step(kFrame);
        return screen;
    }
    bool Visible(const AdBreakCanvasController* s) const { return s->GetComponent<engine::Canvas>()->enabled(); }
};

// Off (the default): the interstitial's action runs at once, nothing shows, no gold.
TEST_F(AdBreakTest, DisabledItRunsTheAdAtOnceAndPaysNothing) {
    auto* screen = Make(false);
    EXPECT_EQ(AdBreakCanvasController::Instance(), screen);
    int ads = 0;
    screen->Show([&] { ++ads; });
    EXPECT_EQ(ads, 1);
    EXPECT_FALSE(Visible(screen));
    screen->OnCompleteAd();
    // Two seconds is well past the 0.2 s fade after which a running sequence would have sent its
    // event.
    Wait(2.f);
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(EventSent("ad_break"));
}

// On: fade in 0.2 s, "ad_break", the ad 1 s later, hidden 1 s after that; the closed ad pays
// the gold with "ad_break" at once.
TEST_F(AdBreakTest, TheSequenceShowsTheAdAndItsCloseGrantsTheGold) {
    auto* screen = Make(true, "3");
    std::vector<std::string> trace;
    tokens += Drovmark::onEventRecorded.Subscribe([&](const EventData& e) {
        if (e.type == "ad_break") trace.push_back("event");
    });
    screen->Show([&] { trace.push_back("ad"); });
    EXPECT_TRUE(Visible(screen));
    // The waits add up to 0.15, 0.25, 1.15, 1.35 and 2.4 s, which fall on either side of the steps
    // due at 0.2 s (event), 1.2 s (ad) and 2.2 s (hide).
    Wait(0.15f);
    EXPECT_TRUE(trace.empty()) << "still fading in";
    Wait(0.1f);
    EXPECT_EQ(trace, std::vector<std::string>{"event"});
    Wait(0.9f);
    EXPECT_EQ(trace, std::vector<std::string>{"event"});
    Wait(0.2f);
    EXPECT_EQ(trace, (std::vector<std::string>{"event", "ad"}));
    EXPECT_TRUE(Visible(screen));
    Wait(1.05f);
    EXPECT_FALSE(Visible(screen)) << "hidden 1 s after the ad started";

    const int gold = currency->gold();
    screen->OnCompleteAd();
    EXPECT_EQ(currency->gold(), gold + 3);
    EXPECT_EQ(paid.back(), (hud_test::Paid{"coin", 3, "ad_break"}));
    EXPECT_EQ(screen->m_coinText->text(), "+3");
}

}  // namespace
