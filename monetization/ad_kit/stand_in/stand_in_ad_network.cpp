#include "monetization/ad_kit/stand_in/stand_in_ad_network.h"

#include <cmath>
#include <string>

#include "engine/component_lookup.h"
#include "engine/time.h"
#include "monetization/ad_kit/ad_kit_services.h"
#include "monetization/ad_kit/stand_in/stand_in_ad_bidder.h"
#include "monetization/ad_kit/stand_in/stand_in_mediation_sdk.h"
#include "presentation/screen_parts.h"

namespace {

// Above every game screen; a full-screen ad covers the banner too.
constexpr int kBannerSortingOrder = 1000;
constexpr int kScreenSortingOrder = 1001;

// The CanvasGroup is there for SetVisible, which switches it together with the Canvas.
engine::GameObject* RootCanvas(engine::World& world, engine::Transform& parent, const char* name, int sortingOrder) {
    engine::GameObject* go = world.CreateGameObject(name, &parent);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<engine::CanvasScaler>();
    go->AddComponent<engine::CanvasGroup>();
    return go;
}

// Hides without deactivating the object, so its children keep their own active state.
void SetVisible(engine::GameObject* go, bool on) {
    if (!go) return;
    // Every frame: read from the registry.
    if (auto* canvas = engine::FirstComponentOn<engine::Canvas>(*go)) canvas->SetEnabled(on);
    if (auto* group = engine::FirstComponentOn<engine::CanvasGroup>(*go)) group->SetShown(on);
}

}  // namespace

StandInAdNetwork* StandInAdNetwork::Create(engine::World& world, const QuorvikMediationIds& settings) {
    engine::GameObject* go = world.CreateGameObject(ObjectName);
    // The wrapper keeps using the SDK across scenes, so the object that advances it has to stay
    // too.
    world.DontDestroyOnLoad(go);
    auto* network = go->AddComponent<StandInAdNetwork>();
    // Called by hand after AddComponent, which cannot pass the world and settings; until then _sdk
    // is null and Update does nothing.
    network->Build(world, settings);
    return network;
}

void StandInAdNetwork::Build(engine::World& world, const QuorvikMediationIds& settings) {
    _sdk = std::make_shared<StandInMediationSdk>(StandInMediationSdk::Timings{
        settings.StandInLoadDelay, settings.StandInAdSeconds, settings.StandInRevenue});
    _bidder = std::make_shared<StandInAdBidder>();
    // The services get both objects before any UI exists, as drawing does not matter to their
    // users.
    AdKitServices::Use(_sdk, _bidder);

    auto& root = gameObject().transform();
    _screen = RootCanvas(world, root, "StandInAdScreen", kScreenSortingOrder);
    ScreenParts::AddImage(world, _screen->transform(), "StandInAdBackdrop", {0.f, 0.f}, {1080.f, 1920.f},
                          {0.08f, 0.08f, 0.12f, 1.f});
    _title = ScreenParts::AddText(world, _screen->transform(), "StandInAdTitle", {0.f, 300.f}, {1000.f, 160.f},
                                  "TEST AD", 80);
    _countdown = ScreenParts::AddText(world, _screen->transform(), "StandInAdCountdown", {0.f, 0.f}, {600.f, 200.f},
                                      "", 140);
    _close = ScreenParts::AddButton(world, _screen->transform(), "StandInAdCloseButton", {0.f, -500.f},
                                    {420.f, 150.f}, "CLOSE", {0.85f, 0.25f, 0.25f, 1.f});
    auto sdk = _sdk;
    // The button holds its own shared pointer, so the SDK lives as long as the listener. Close
    // refuses while the countdown runs, whatever the button shows.
    _close->onClick.AddListener([sdk] { sdk->Close(); });

    _banner = RootCanvas(world, root, "StandInAdBannerCanvas", kBannerSortingOrder);
    // A 50-point banner's height in canvas units, on the bottom edge, as a phone shows one.
    auto* strip = ScreenParts::AddImage(world, _banner->transform(), "StandInAdBanner", {0.f, -900.f},
                                        {1080.f, 120.f}, {0.95f, 0.85f, 0.2f, 1.f});
    // Taps on the strip go through to the game beneath it.
    strip->SetRaycastTarget(false);
    ScreenParts::AddText(world, strip->transform(), "StandInAdBannerText", {0.f, 0.f}, {1000.f, 120.f},
                         "TEST BANNER", 52);
    // Nothing is shown yet, so this hides both canvases before the first frame.
    Refresh();
}

void StandInAdNetwork::Update() {
    if (!_sdk) return;
    // Unscaled time keeps loads and countdowns going while the game is paused with a time scale of
    // 0.
    _sdk->Advance(engine::Time::unscaledDeltaTime());
    Refresh();
}

void StandInAdNetwork::Refresh() {
    const auto& shown = _sdk->presentation();
    SetVisible(_screen, shown.has_value());
    SetVisible(_banner, _sdk->bannerVisible());
    // With no ad on screen there is no format or time left to read; the hidden texts keep their
    // last values.
    if (!shown) return;
    _title->SetText(shown->format == AdFormat::Rewarded ? "TEST REWARDED AD" : "TEST INTERSTITIAL");
    const bool done = shown->remaining <= 0;
    // Rounded up, so 4.2 seconds left reads "5" and 0.3 reads "1"; the number disappears only when
    // the ad can be closed.
    _countdown->SetText(done ? "" : std::to_string(int(std::ceil(shown->remaining))));
    // The same condition Close checks, so a visible button is one that works.
    _close->gameObject().SetActive(done);
}

void StandInAdNetwork::OnDestroy() {
    // Resets the services only if they still hold this SDK, so a network created later is not
    // removed by the end of an older one.
    if (AdKitServices::Mediation() == _sdk) AdKitServices::Reset();
}
