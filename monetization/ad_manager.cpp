#include "monetization/ad_manager.h"

#include "engine/game_object.h"
#include "foundation/game_session.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_game_manager.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "presentation/ui_manager.h"

void AdManager::DisplayInterstitial(bool) { ++_interstitialRequests; }

void AdManager::Awake() {
    auto& session = GameSession::Of(gameObject().world());
    engine::Ref<AdManager> self(this);
    _tokens += session.OnLevelStarted.Subscribe([self] {
        if (self) self->OnLevelStarted();
    });
    _tokens += session.OnBeforeLevelEnd.Subscribe([self] {
        if (self) self->OnBeforeLevelEnd();
    });
}

void AdManager::OnLevelStarted() {
    auto& remote = RemoteConfigUtility::GetInstance();
    if (remote.GetBool(RemoteKey::LEVEL_END_AFTER_INTER)) DisplayInterstitial(false);
    if (remote.GetFloat(RemoteKey::NO_ADS_BUTTON_ENABLE_LEVEL) <= static_cast<float>(VeskGameManager::GetLevelIndex() + 1))
        if (auto* noAds = UiManager::Get<NoAdsUiController>()) noAds->ShowAdButton();
}

void AdManager::OnBeforeLevelEnd() {
    if (RemoteConfigUtility::GetInstance().GetBool(RemoteKey::LEVEL_END_BEFORE_INTER)) DisplayInterstitial(false);
}
