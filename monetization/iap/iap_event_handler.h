#pragma once
// The purchase controller's events: a purchase that went through (its receipt checked), a
// purchase that failed with the store's reason, and a store that could not initialise.
#include "engine/event.h"
#include "monetization/iap/store/store_product.h"

class IAPEventHandler {
public:
    engine::Event<const StoreProduct&> OnPurchaseSuccess;
    engine::Event<const StoreProduct&, PurchaseFailureReason> OnPurchaseFailed;
    engine::Event<InitializationFailureReason> OnInitializationFailed;

    void InvokeOnPurchaseSuccess(const StoreProduct& product) { OnPurchaseSuccess.Invoke(product); }
    void InvokeOnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
        OnPurchaseFailed.Invoke(product, reason);
    }
    void InvokeOnInitializationFailed(InitializationFailureReason reason) { OnInitializationFailed.Invoke(reason); }
};
