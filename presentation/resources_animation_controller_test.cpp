#include "presentation/resources_animation_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "presentation/screen_points.h"
#include "presentation/screen_test_support.h"

namespace {

constexpr float kFrame = 0.02f;

class FlyInTest : public ::testing::Test {
protected:
    FlyInTest() {
        fly = screens.Add<ResourcesAnimationController>("ResourcesAnimation");
        money = Counter("MoneyCounter", {-300.f, 800.f});
        gold = Counter("GoldCounter", {0.f, 800.f});
        chest = Counter("ChestCounter", {300.f, 800.f});
        fly->SetTargets(&money->transform(), &gold->transform(), &chest->transform());
    }

    engine::RectTransform* Counter(const std::string& name, glm::vec2 pos) {
        auto* rect = screens.world.CreateGameObject(name, &screens.root->transform())->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(pos);
        return rect;
    }

    // Icons under the screen that have not been destroyed.
    std::vector<engine::GameObject*> Icons() const {
        std::vector<engine::GameObject*> out;
        for (auto* child : fly->transform().children())
            if (!child->gameObject().IsDestroying()) out.push_back(&child->gameObject());
        return out;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) screens.world.Step(kFrame);
    }

    screen_test::ScreenFixture screens;
    ResourcesAnimationController* fly = nullptr;
    engine::RectTransform *money = nullptr, *gold = nullptr, *chest = nullptr;
};

// The reward is credited only in the callback, so the balance must not move until the last
// icon lands, and then by the whole amount, once.
TEST_F(FlyInTest, PaysOnceWhenTheLastIconArrives) {
    struct Case {
        int amount;
        int icons;
    };
    for (const Case c : {Case{1, 1}, Case{5, 5}, Case{20, 20}, Case{35, 20}}) {
        SCOPED_TRACE(c.amount);
        int balance = 0, payments = 0, mostIcons = 0;
        fly->Show(glm::vec3(540.f, 600.f, 0.f), c.amount,
                  [&] {
                      balance += c.amount;
                      ++payments;
                      // The final icon has just landed: no other icon of this burst is left.
                      EXPECT_EQ(fly->iconsInFlight(), 0);
                  },
                  ResourceAnimationType::Resource, true);
        // Each icon waits at least a frame before it is made, then flies for 1.5 s.
        for (int frame = 0; frame < c.icons + 90; ++frame) {
            Step(1);
            mostIcons = std::max(mostIcons, fly->iconsInFlight());
            if (fly->iconsInFlight() > 0) {
                EXPECT_EQ(balance, 0) << "paid with icons still flying, frame " << frame;
            }
        }
        EXPECT_EQ(mostIcons, c.icons);
        EXPECT_EQ(payments, 1);
        EXPECT_EQ(balance, c.amount);
        Step(5);
        EXPECT_TRUE(Icons().empty()) << "arrived icons are destroyed";
        EXPECT_EQ(payments, 1);
    }
}

// Nothing to fly must not leave a waiting flow stuck: the callback runs at once.
TEST_F(FlyInTest, NothingToFlyPaysAtOnce) {
    for (int amount : {0, -1, -250}) {
        SCOPED_TRACE(amount);
        int payments = 0;
        fly->Show(glm::vec3(540.f, 600.f, 0.f), amount, [&] { ++payments; }, ResourceAnimationType::Gold, true);
        EXPECT_EQ(payments, 1) << "before any frame";
        Step(100);
        EXPECT_EQ(payments, 1);
        EXPECT_TRUE(Icons().empty());
    }
    // A missing callback is fine too.
    fly->Show(glm::vec3(0.f), 0, nullptr, ResourceAnimationType::Resource, true);
    Step(2);
}

TEST_F(FlyInTest, EachKindFliesItsOwnIconToItsOwnCounter) {
    struct Case {
        ResourceAnimationType type;
        const char* icon;
        engine::RectTransform* counter;
    };
    const Case cases[] = {
        {ResourceAnimationType::Resource, "ResourceIcon", money},
        {ResourceAnimationType::Gold, "GoldResourceIcon", gold},
        {ResourceAnimationType::Chest, "ChestIcon", chest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        glm::vec2 landed(-1.f);
        std::string name;
        fly->Show(glm::vec3(540.f, 400.f, 0.f), 1,
                  [&] {
                      auto icons = Icons();
                      ASSERT_EQ(icons.size(), 1u);
                      name = icons[0]->name();
                      landed = ScreenPoints::PivotOf(*icons[0]->GetComponent<engine::RectTransform>());
                  },
                  c.type, true);
        Step(90);
        const glm::vec2 target = c.counter->GetScreenRect().center();
        EXPECT_EQ(name, c.icon);
        EXPECT_NEAR(landed.x, target.x, 0.01f);
        EXPECT_NEAR(landed.y, target.y, 0.01f);
    }
}

// Icons spring out within the spread box around the start (above it only when spreading is
// off); only Show shows the screen.
TEST_F(FlyInTest, IconsSpreadAroundTheStart) {
    struct Case {
        bool viaShow;
        bool spreading;
        float minDy;
    };
    const glm::vec2 start(540.f, 900.f);
    for (const Case c : {Case{true, true, -200.f}, Case{false, false, 0.f}}) {
        SCOPED_TRACE(c.spreading);
        float lowest = 1e9f;
        for (int i = 0; i < 12; ++i) {
            if (c.viaShow)
                fly->Show(glm::vec3(start, 0.f), 1, nullptr, ResourceAnimationType::Gold, true);
            else
                fly->Play(glm::vec3(start, 0.f), 1, c.spreading, nullptr, true, ResourceAnimationType::Gold);
            EXPECT_EQ(screen_test::StateOf(*fly).canvasOn, c.viaShow);
            while (Icons().empty()) Step(1);
            // The spread takes 0.5 s from the icon's first frame; the flight starts after it.
            Step(24);
            auto icons = Icons();
            ASSERT_EQ(icons.size(), 1u);
            const glm::vec2 d = ScreenPoints::PivotOf(*icons[0]->GetComponent<engine::RectTransform>()) - start;
            EXPECT_GE(d.x, -200.f - 0.5f);
            EXPECT_LE(d.x, 200.f + 0.5f);
            EXPECT_GE(d.y, c.minDy - 0.5f);
            EXPECT_LE(d.y, 200.f + 0.5f);
            lowest = std::min(lowest, d.y);
            Step(60);
        }
        // Twelve draws over the whole box land below the start at least once.
        if (c.minDy < 0.f) {
            EXPECT_LT(lowest, 0.f);
        }
        fly->HideInstant();
    }
}

// A world position starts where the main camera sees it.
TEST_F(FlyInTest, AWorldStartIsSeenThroughTheMainCamera) {
    auto* camObject = screens.world.CreateGameObject("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    camObject->transform().SetPosition({0.f, 5.f, -10.f});
    const glm::vec3 world(1.f, 2.f, 3.f);
    const glm::vec3 seen = cam->WorldToScreenPoint(world);

    fly->Play(world, 1, true, nullptr, false, ResourceAnimationType::Resource);
    for (int i = 0; i < 5 && Icons().empty(); ++i) Step(1);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 1u);
    const glm::vec2 at = ScreenPoints::PivotOf(*icons[0]->GetComponent<engine::RectTransform>());
    // One frame into an out-cubic spread of at most 283 points moves it less than 40.
    EXPECT_LT(glm::length(at - glm::vec2(seen.x, seen.y)), 40.f);
}

}  // namespace
