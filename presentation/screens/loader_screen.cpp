#include "presentation/screens/loader_screen.h"

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "foundation/drovmark_studio_logo_helper.h"
#include "presentation/screen_parts.h"

namespace LoaderScreen {

namespace {

// Under the loader's consent pop-up.
engine::GameObject* RootCanvas(engine::World& world, const char* name) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(-1);
    go->AddComponent<engine::CanvasScaler>();
    return go;
}

}  // namespace

DrovmarkStudioLogoHelper* Build(engine::World& world) {
    engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();

    auto& loader = RootCanvas(world, "LoaderCanvas")->transform();
    // The publisher's logo: its name on an emblem, above the studio's logo.
    engine::Image* emblem = ScreenParts::AddImage(world, loader, "QuorvikLogo", {0.f, 330.f}, {620.f, 220.f},
                                                  {1.f, 1.f, 1.f, 0.12f}, "quorvik_logo");
    emblem->SetRaycastTarget(false);
    ScreenParts::AddText(world, emblem->transform(), "QuorvikLogoText", {0.f, 0.f}, {600.f, 200.f}, PublisherName,
                         120);
    ScreenParts::AddText(world, loader, "LoadingText", {0.f, -700.f}, {600.f, 90.f}, LoadingText, 48);

    // The studio's logo, below the publisher's; the helper hides it when none ships.
    engine::GameObject* studio = RootCanvas(world, "StudioLogoCanvas");
    engine::Image* logo =
        ScreenParts::AddImage(world, studio->transform(), "StudioLogo", {0.f, 0.f}, {400.f, 400.f}, glm::vec4(1.f));
    logo->SetRaycastTarget(false);

    engine::GameObject* branding = world.CreateGameObject("StudioLogoHelper");
    branding->SetActive(false);
    auto* helper = branding->AddComponent<DrovmarkStudioLogoHelper>();
    helper->canvas = studio->GetComponent<engine::Canvas>();
    helper->logoImage = logo;
    helper->quorvikLogo = {&emblem->gameObject()};
    branding->SetActive(true);
    return helper;
}

}  // namespace LoaderScreen
