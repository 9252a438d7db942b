#include "monetization/ad_entry/no_ads_ui_controller.h"

#include "foundation/game_constants.h"

void NoAdsUiController::ShowAdButton() {
    if (!GameConstants::IsNoAds()) {
        Hide();
        return;
    }
    Show();
}
