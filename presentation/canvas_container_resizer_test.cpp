/*
 * Checks that containers under one canvas follow the banner state through their manager, and that
 * the banner backdrop fades with its own show and hide. The container tests build objects with the
 * fixture's helpers, step a frame so that Start has run, and then compare the offsets read back
 * from the rects. The screen is 1080 by 1920, and screen rectangles are compared in the same units
 * as the offsets.
 */
#include "presentation/canvas_container_resizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "presentation/banner_controller.h"
#include "presentation/canvas_container_resizer_manager.h"

namespace {

class BannerInsetsTest : public ::testing::Test {
protected:
    void SetUp() override { NewWorld(); }
    void NewWorld() {
        engine::Screen::SetSize(1080, 1920);
        // The new world is built before the assignment destroys the old one, so pointers taken
        // from the old world are dead after this line; canvas is set again below for that reason.
        worldPtr = std::make_unique<engine::World>();
        auto* go = world().CreateGameObject("Canvas");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>();
        canvas = &go->transform();
    }

    // A full-screen container, its x offsets 10 and -20 so we see they stay.
    CanvasContainerResizer* Container(const std::string& name, float offsetTop = 0.f) {
        auto* go = world().CreateGameObject(name, canvas);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.f, 0.f});
        // Anchors at the parent's corners make each offset the distance from the matching parent
        // edge, so an offsetMin.y of 120 reads directly as a bottom inset of 120.
        rect->SetAnchorMax({1.f, 1.f});
        rect->SetSizeDelta({0.f, 0.f});
        rect->SetOffsetMin({10.f, 0.f});
        rect->SetOffsetMax({-20.f, 0.f});
        auto* resizer = go->AddComponent<CanvasContainerResizer>();
        resizer->OffsetTop = offsetTop;
        return resizer;
    }
    CanvasContainerResizerManager* Manager() {
        return world().CreateGameObject("CanvasContainerResizerManager")->AddComponent<CanvasContainerResizerManager>();
    }
    // The container's vertical offsets (bottom, top) and its x offsets (left, right).
    static glm::vec4 Offsets(const CanvasContainerResizer* r) {
        const auto* rect = r->rect();
        return {rect->offsetMin().y, rect->offsetMax().y, rect->offsetMin().x, rect->offsetMax().x};
    }
    void Frame() { world().Step(1.f / 60.f); }

    engine::World& world() { return *worldPtr; }
    std::unique_ptr<engine::World> worldPtr;
    engine::Transform* canvas = nullptr;
};

TEST_F(BannerInsetsTest, TheBannerShownRaisesEveryContainersBottomEdgeAndHiddenPutsBothEdgesBack) {
    auto* plain = Container("Plain");
    auto* topped = Container("Topped", 30.f);
    // Created after the containers, so both its scan and their Start can list them; the count of 2
    // below shows that neither is listed twice.
    auto* manager = Manager();
    Frame();
    EXPECT_EQ(manager->count(), 2u);
    EXPECT_EQ(Offsets(plain), glm::vec4(0.f, 0.f, 10.f, -20.f));

    manager->UpdateCanvasScales(true);
    EXPECT_TRUE(manager->bannerEnable());
    EXPECT_EQ(Offsets(plain), glm::vec4(120.f, 0.f, 10.f, -20.f));
    // OffsetTop is added to the top anchor, so 30 puts the upper edge 30 units above it, while the
    // bottom uses the default 120.
    EXPECT_EQ(Offsets(topped), glm::vec4(120.f, 30.f, 10.f, -20.f));
    // On the screen: 120 units up from the bottom, the top where it was.
    const engine::Rect r = plain->rect()->GetScreenRect();
    EXPECT_FLOAT_EQ(r.y, 120.f);
    // The height shrinks to 1920 - 120 = 1800, so the sum is still the full screen height: the
    // container is resized, not moved.
    EXPECT_FLOAT_EQ(r.y + r.height, 1920.f);

    manager->UpdateCanvasScales(false);
    EXPECT_EQ(Offsets(plain), glm::vec4(0.f, 0.f, 10.f, -20.f));
    EXPECT_EQ(Offsets(topped), glm::vec4(0.f, 0.f, 10.f, -20.f));
}

TEST_F(BannerInsetsTest, AContainerThatStartsLaterTakesTheCurrentStateWhenItStarts) {
    struct Case {
        bool bannerVisible;
        float bottom;
    };
    for (const Case c : {Case{true, 120.f}, Case{false, 0.f}}) {
        SCOPED_TRACE(c.bannerVisible);
        // A fresh world for each case, so the count of 1 below covers just this case's container.
        NewWorld();
        auto* manager = Manager();
        Frame();
        manager->UpdateCanvasScales(true);
        // The false case passes through true first, so a container given the earlier state would
        // end at 120 instead of 0.
        manager->UpdateCanvasScales(c.bannerVisible);
        auto* late = Container("Late");
        EXPECT_EQ(Offsets(late).x, 0.f);  // untouched until it starts
        Frame();
        EXPECT_EQ(manager->count(), 1u);
        EXPECT_EQ(Offsets(late), glm::vec4(c.bottom, 0.f, 10.f, -20.f));
    }
}

TEST_F(BannerInsetsTest, AContainerRegistersOnceAndLeavesWhenDestroyed) {
    auto* manager = Manager();
    auto* container = Container("Container");
    Frame();  // its start registers it
    // A second registration by hand, on top of the one from Start, must leave one entry.
    manager->RegisterCanvasResizer(container);
    EXPECT_EQ(manager->count(), 1u);
    world().Destroy(&container->gameObject());
    Frame();
    // Reading the count removes nothing, so 0 here comes from the container unregistering in
    // OnDestroy, before any banner switch clears dead entries.
    EXPECT_EQ(manager->count(), 0u);
    manager->UpdateCanvasScales(true);  // nothing left to touch
    EXPECT_TRUE(manager->bannerEnable());
}

TEST_F(BannerInsetsTest, ASecondManagerRemovesItselfAndTheFirstStaysTheInstance) {
    auto* first = Manager();
    auto* second = Manager();
    Frame();
    EXPECT_EQ(CanvasContainerResizerManager::Instance(), first);
    // Only the address is compared, as the second manager may already be destroyed.
    EXPECT_NE(CanvasContainerResizerManager::Instance(), second);
    EXPECT_EQ(world().FindObjectsOfType<CanvasContainerResizerManager>().size(), 1u);
}

TEST_F(BannerInsetsTest, TheBackdropWakesInvisibleOnItsCanvasAndFadesWithTheBanner) {
    auto* backdrop = BannerController::Create(world(), *canvas);
    EXPECT_EQ(BannerController::Instance(), backdrop);
    EXPECT_TRUE(backdrop->gameObject().GetComponent<engine::Canvas>()->enabled());
    EXPECT_FLOAT_EQ(backdrop->canvasGroup()->alpha(), 0.f);
    // Along the whole bottom edge, 120 units and the Android build's 5 more.
    const engine::Rect strip = backdrop->bannerBackground()->GetScreenRect();
    EXPECT_FLOAT_EQ(strip.y, 0.f);
    EXPECT_FLOAT_EQ(strip.width, 1080.f);
    EXPECT_FLOAT_EQ(strip.height, 125.f);

    backdrop->Show();
    world().Step(0.15f);
    EXPECT_GT(backdrop->canvasGroup()->alpha(), 0.f);
    EXPECT_LT(backdrop->canvasGroup()->alpha(), 1.f);
    // The steps add up to 0.15 + 0.2 = 0.35 s: the first lands inside the fade and the second past
    // its end, without fixing the exact duration.
    world().Step(0.2f);
    EXPECT_FLOAT_EQ(backdrop->canvasGroup()->alpha(), 1.f);
    backdrop->Hide();
    world().Step(0.35f);
    EXPECT_FLOAT_EQ(backdrop->canvasGroup()->alpha(), 0.f);
}

}  // namespace
