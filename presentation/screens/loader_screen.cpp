/*
 * Builds the loader's objects in code: a camera, a canvas for the publisher's logo and loading
 * line, another for the studio's logo, and a separate consent pop-up. Build hands the canvas and
 * logos to the branding helper and returns it, while BuildConsentPopUp makes the pop-up with its
 * accept button connected. The two logo canvases sort below the pop-up, so it covers them when
 * shown.
 */
#include "presentation/screens/loader_screen.h"

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "engine/canvas_group.h"
#include "foundation/drovmark_studio_logo_helper.h"
#include "foundation/sdk/drovmark_consent_pop_up.h"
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

    // The loading line and the publisher's logo share this canvas; the studio's logo has its own,
    // so it can be handled apart from them.
    auto& loader = RootCanvas(world, "LoaderCanvas")->transform();
    // The publisher's logo: its name on an emblem, above the studio's logo.
    engine::Image* emblem = ScreenParts::AddImage(world, loader, "QuorvikLogo", {0.f, 330.f}, {620.f, 220.f},
                                                  {1.f, 1.f, 1.f, 0.12f}, "quorvik_logo");
    emblem->SetRaycastTarget(false);
    // A child of the emblem, so the name moves and hides together with it.
    ScreenParts::AddText(world, emblem->transform(), "QuorvikLogoText", {0.f, 0.f}, {600.f, 200.f}, PublisherName,
                         120);
    ScreenParts::AddText(world, loader, "LoadingText", {0.f, -700.f}, {600.f, 90.f}, LoadingText, 48);

    // The studio's logo, below the publisher's; the helper hides it when none ships.
    engine::GameObject* studio = RootCanvas(world, "StudioLogoCanvas");
    // The logo is 400 high around 0 and so ends at 200, while the emblem, 220 high around 330,
    // starts at 220. That leaves a gap of 20 between them.
    engine::Image* logo =
        ScreenParts::AddImage(world, studio->transform(), "StudioLogo", {0.f, 0.f}, {400.f, 400.f}, glm::vec4(1.f));
    logo->SetRaycastTarget(false);

    engine::GameObject* branding = world.CreateGameObject("StudioLogoHelper");
    // Kept inactive until the fields below are set, so nothing that runs on activation finds them
    // empty.
    branding->SetActive(false);
    auto* helper = branding->AddComponent<DrovmarkStudioLogoHelper>();
    helper->canvas = studio->GetComponent<engine::Canvas>();
    helper->logoImage = logo;
    helper->quorvikLogo = {&emblem->gameObject()};
    branding->SetActive(true);
    return helper;
}

DrovmarkConsentPopUp* BuildConsentPopUp(engine::World& world) {
    engine::GameObject* go = world.CreateGameObject("ConsentPopUp");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::CanvasScaler>();
    go->AddComponent<engine::CanvasGroup>();
    auto& t = go->transform();
    // Without these the pop-up held the loader back with nothing on screen to answer.
    ScreenParts::AddImage(world, t, "ConsentDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.7f});
    ScreenParts::AddImage(world, t, "ConsentPanel", {0.f, 0.f}, {880.f, 760.f}, {0.08f, 0.1f, 0.16f, 1.f});
    // Title, text and button stack without touching inside the panel, which spans -380 to 380: the
    // title covers 195 to 305, the text -120 to 180 and the button -320 to -180. A taller text has
    // to keep within these gaps.
    ScreenParts::AddText(world, t, "ConsentTitle", {0.f, 250.f}, {800.f, 110.f}, ConsentTitle, 64);
    ScreenParts::AddText(world, t, "ConsentText", {0.f, 30.f}, {800.f, 300.f}, ConsentText, 42);
    engine::Button* accept = ScreenParts::AddButton(world, t, "AcceptButton", {0.f, -250.f}, {480.f, 140.f},
                                                    ConsentAcceptLabel, {0.2f, 0.7f, 0.25f, 1.f});
    // Added once the canvas, the group and the children exist, so the component comes up on a
    // finished object.
    auto* popUp = go->AddComponent<DrovmarkConsentPopUp>();
    popUp->SetAcceptButton(accept);
    return popUp;
}

}  // namespace LoaderScreen
