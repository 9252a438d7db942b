/*
 * Sends a rectangle to several screen points and reads its pivot back through the same namespace,
 * under a parent layout chosen to be awkward.
 */
#include "presentation/screen_points.h"

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace {

// A fly-in icon lands where it is sent, whatever layout its parents have, and from wherever
// it stood before.
TEST(ScreenPointsTest, APlacedPivotLandsOnTheScreenPoint) {
    // Not the size restored at the end, so the canvas scaler takes part in the mapping.
    engine::Screen::SetSize(540, 960);
    engine::World world;
    auto* root = world.CreateGameObject("canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    auto* panelGo = world.CreateGameObject("panel", &root->transform());
    auto* panel = panelGo->AddComponent<engine::RectTransform>();
    // The panel covers the lower half of its parent, is shifted, and is scaled differently in x
    // and y, so one shared factor for both axes would miss.
    panel->SetAnchorMin({0.f, 0.f});
    panel->SetAnchorMax({1.f, .5f});
    panel->SetAnchoredPosition({40.f, -25.f});
    panelGo->transform().SetLocalScale({.5f, 2.f, 1.f});
    auto* iconGo = world.CreateGameObject("icon", &panelGo->transform());
    auto* icon = iconGo->AddComponent<engine::RectTransform>();
    icon->SetAnchorMin({.75f, .25f});
    icon->SetAnchorMax({.75f, .25f});
    // An off-centre pivot tells the pivot apart from the rectangle's middle.
    icon->SetPivot({.2f, .9f});
    icon->SetAnchoredPosition({300.f, -120.f});
    iconGo->transform().SetLocalScale({1.5f, .5f, 1.f});

    // The screen's corner, its centre, and a fractional point near the right edge. Each placement
    // starts from where the last one ended.
    for (const glm::vec2 target : {glm::vec2(0.f), glm::vec2(270.f, 480.f), glm::vec2(531.5f, 12.25f)}) {
        ScreenPoints::PlacePivotAt(*icon, target);
        const glm::vec2 got = ScreenPoints::PivotOf(*icon);
        EXPECT_NEAR(got.x, target.x, 1e-3f);
        EXPECT_NEAR(got.y, target.y, 1e-3f);
    }
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
