#include "monetization/ad_entry/ad_utility.h"

#include "monetization/ad_entry/ad_analytics.h"
#include "presentation/text_effect_controller.h"

void AdUtility::DisplayRewarded(RewardType rewardType, Action /*onStartAction*/, Action onAdFailedAction,
                                Action /*onSuccessAction*/, Params* /*eventParams*/) {
    if (auto* text = TextEffectController::Instance()) text->DisplayMessage("AD IS NOT READY");
    VeskEvent::AdIsNotReady(rewardType);
    if (onAdFailedAction) onAdFailedAction();
}
