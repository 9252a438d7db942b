#pragma once
// The no-ads product: bought or restored, it turns no-ads on through the ad hub (the banner
// hides before the flag is written) and hides the no-ads screen, then is marked owned.
#include "monetization/iap/iap_product.h"

class NoAdProduct : public IAPProduct {
public:
    // The game's no-ads product in the store, with its attribution token.
    static constexpr const char* ProductId = "com.vesk.throwline.noads";
    static constexpr const char* AttributionToken = "00000";

    using IAPProduct::IAPProduct;
    void OnSuccessAction() override;
};
