#include "presentation/screens/notification_canvas_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/time.h"
#include "presentation/screens/hud_test_support.h"

namespace {

class NotificationBannerTest : public hud_test::HudScreenTest {
protected:
    void SetUp() override {
        HudScreenTest::SetUp();
        banner = NotificationCanvasController::Create(*world, root->transform());
        world->Step(kFrame);
    }
    float PanelX() const { return banner->panel()->anchoredPosition().x; }
    std::string Sprite() const { return banner->m_notifImage->sprite(); }
    float PictureAlpha() const { return banner->m_notifImage->color().a; }
    // Steps to the given time since the first request.
    void WaitUntil(float t) {
        while (elapsed < t - 1e-4f) {
            world->Step(0.05f);
            elapsed += 0.05f;
        }
    }

    NotificationCanvasController* banner = nullptr;
    float elapsed = 0.f;
};

// Three banners asked for within a second come in request order, 5 s apart; each next one
// takes the picture and text at the hide time of the one before, while the panel slides out
// (1 s) and back in (1 s).
TEST_F(NotificationBannerTest, QueuedBannersFollowInOrderFiveSecondsApart) {
    const float rest = banner->restPosition().x;
    const float shown = banner->shownX();
    ASSERT_GT(shown, rest);
    std::vector<std::string> hidden;
    banner->Show({"pic_a", "first"}, [&] { hidden.push_back("first"); });
    WaitUntil(0.3f);
    banner->Show({"pic_b", "second"}, [&] { hidden.push_back("second"); });
    WaitUntil(0.9f);
    banner->Show({"pic_c", "third"}, [&] { hidden.push_back("third"); });
    EXPECT_FALSE(banner->IsEnable());
    EXPECT_EQ(banner->queued(), 2u);
    EXPECT_EQ(banner->text(), "first");

    WaitUntil(1.05f);
    EXPECT_NEAR(PanelX(), shown, 0.5f) << "slid in over 1 s";
    struct Moment {
        float at;
        const char* text;
        const char* sprite;
        float x;  // NAN: between rest and shown
    };
    const float out = rest - NotificationCanvasController::SlideOutDistance;
    const Moment timeline[] = {
        {4.9f, "first", "pic_a", shown},   {5.1f, "second", "pic_b", NAN}, {6.0f, "second", "pic_b", out},
        {7.05f, "second", "pic_b", shown}, {9.9f, "second", "pic_b", shown}, {10.1f, "third", "pic_c", NAN},
        {12.05f, "third", "pic_c", shown}, {15.1f, "third", "pic_c", NAN},  {16.1f, "third", "pic_c", out},
    };
    for (const Moment& m : timeline) {
        WaitUntil(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(banner->text(), m.text);
        EXPECT_EQ(Sprite(), m.sprite);
        if (std::isnan(m.x)) {
            EXPECT_LT(PanelX(), shown - 1.f);
            EXPECT_GT(PanelX(), out + 1.f);
        } else {
            EXPECT_NEAR(PanelX(), m.x, 0.5f);
        }
    }
    EXPECT_EQ(hidden, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(banner->IsEnable());
    EXPECT_EQ(banner->queued(), 0u);
}

// The hide timer runs on real time: a stopped game still takes the banner away.
TEST_F(NotificationBannerTest, TheBannerHidesOnRealTimeWhileTheGameIsStopped) {
    banner->Show({"pic", "paused"}, nullptr);
    engine::Time::SetTimeScale(0.f);
    WaitUntil(5.1f);
    engine::Time::SetTimeScale(1.f);
    EXPECT_TRUE(banner->IsEnable());
}

TEST_F(NotificationBannerTest, AnItemWithoutAPictureShowsItsTextWithAnInvisiblePicture) {
    banner->Show({"pic", "with"}, nullptr);
    EXPECT_EQ(PictureAlpha(), 1.f);
    WaitUntil(5.1f);
    banner->Show({"", "without"}, nullptr);
    EXPECT_EQ(banner->text(), "without");
    EXPECT_EQ(PictureAlpha(), 0.f);
    EXPECT_TRUE(banner->GetComponent<engine::Canvas>()->enabled()) << "the screen stays shown";
}

}  // namespace
