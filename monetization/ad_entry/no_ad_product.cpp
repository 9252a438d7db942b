/*
 * Runs the no-ads grant in a fixed order, passing over the screen when there is none.
 */
#include "monetization/ad_entry/no_ad_product.h"

#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "monetization/ad_entry/vesk_ad_events.h"
#include "presentation/ui_manager.h"

void NoAdProduct::OnSuccessAction() {
    VeskAdEvents::Current().InvokeOnNoAds(true);
    if (auto* screen = UiManager::Get<NoAdsUiController>()) screen->Hide();
    IAPProduct::OnSuccessAction();
}
