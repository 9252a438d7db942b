// AdManager's banner side and the mediation-ready callback.
#include <fmt/format.h>

#include "engine/application.h"
#include "engine/log.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_game_manager.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"
#include "monetization/ad_manager.h"
#include "presentation/banner_controller.h"
#include "presentation/canvas_container_resizer_manager.h"

namespace {

const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

// Listeners of the hub hear that the SDK is ready before the banner is tried. The two flags only
// decide whether to try; DisplayBanner still applies the full gate.
void AdManager::OnQuorvikAdsSdkInitializedEvent() {
    Events().InvokeOnAdSdkInitialized();
    auto& remote = RemoteConfigUtility::GetInstance();
    if (remote.GetBool(RemoteKey::BANNER_LOAD_ON_INIT) && remote.GetBool(RemoteKey::BANNER_IS_ACTIVE)) DisplayBanner();
}

// Reads all the conditions before logging, so the log line shows each one's state even when the
// first already refuses.
bool AdManager::ShouldDisplayBanner() {
    auto& remote = RemoteConfigUtility::GetInstance();
    const bool remoteEnabled = remote.GetBool(RemoteKey::BANNER_IS_ACTIVE);
    // The remote value is a float, clamped to an int, and the bound is inclusive: with 3 set,
    // level 2 is refused and level 3 passes.
    const bool levelReached =
        VeskGameManager::GetLevel() >= MathExtensions::ClampToInt(remote.GetFloat(RemoteKey::FIRST_BANNER_LEVEL));
    const bool isInitialized = Events().isInitialized;
    const bool isNoAds = VeskAdEvents::IsNoAds();
    logger.Log(fmt::format("Banner Ad requirements: master:{0}, level:{1}, remote_enabled:{2}, is_initialized:{3}, "
                           "is_no_ads:{4}",
                           Bool(true), Bool(levelReached), Bool(remoteEnabled), Bool(isInitialized), Bool(isNoAds)));
    return remoteEnabled && levelReached && isInitialized && !isNoAds;
}

void AdManager::DisplayBanner() {
    logger.Log("Display Banner");
    // A refusal also hides, so calling this after no-ads was bought or the remote switch went off
    // takes down a banner already showing.
    if (!ShouldDisplayBanner()) {
        HideBanner();
        return;
    }
    QVAdvertisementManager* wrapper = QVAdvertisementManager::Instance(gameObject().world());
    // With nothing loaded yet, the call ends in a load request. OnBannerLoaded then marks the
    // banner available and calls here again, and that second pass shows it.
    if (Events().isBannerAvailable) {
        logger.Log("QV Show Banner");
        ShowBannerUnit();
        return;
    }
    logger.Log("QV Load Banner");
    wrapper->loadBanner(true);
}

void AdManager::HideBanner() {
    if (!engine::Application::isEditor() && !Events().isInitialized) return;
    HideBannerUnit();
}

void AdManager::OnBannerLoaded() {
    logger.Log("Banner Loaded");
    // Availability has to change before DisplayBanner runs, because DisplayBanner reads it to
    // choose between showing and loading again.
    Events().InvokeOnBannerAvailabilityChanged(true);
    if (RemoteConfigUtility::GetInstance().GetBool(RemoteKey::BANNER_IS_ACTIVE)) DisplayBanner();
}

void AdManager::OnBannerFailed(const std::string& message) {
    engine::Log::Error("Banner Failed: " + message);
    Events().InvokeOnBannerAvailabilityChanged(false);
}

void AdManager::Editor_RewardedRequirements() {
    OnInterstitialAdOpenedEvent();
    logger.Log("Rewarded ad ready!");
    OnBannerLoaded();
}

// The screens make room and the backdrop fades in before the banner shows.
void AdManager::ShowBannerUnit() {
    if (auto* insets = CanvasContainerResizerManager::Instance()) insets->UpdateCanvasScales(true);
    if (auto* backdrop = BannerController::Instance()) backdrop->Show();
    if (auto* wrapper = QVAdvertisementManager::Instance(gameObject().world())) wrapper->showBanner();
}

// The ad goes first, then the screens take their room back and the backdrop hides. Each of the
// three is optional, so a scene without one still handles the others.
void AdManager::HideBannerUnit() {
    if (auto* wrapper = QVAdvertisementManager::Instance(gameObject().world())) wrapper->hideBanner();
    if (auto* insets = CanvasContainerResizerManager::Instance()) insets->UpdateCanvasScales(false);
    if (auto* backdrop = BannerController::Instance()) backdrop->Hide();
}
