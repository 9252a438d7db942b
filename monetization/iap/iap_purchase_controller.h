#pragma once
// The adapter to the store: it starts the store with the product list, keeps the store's
// controller and extensions once it has initialised, checks every receipt the store hands
// over with the store key, and turns the store's answers into IAPEventHandler events.
#include <functional>
#include <memory>
#include <string>

#include "foundation/vlogger.h"
#include "monetization/iap/iap_event_handler.h"
#include "monetization/iap/iap_product_list.h"
#include "monetization/iap/store/app_store.h"

class IAPurchaseController : public IStoreListener, public std::enable_shared_from_this<IAPurchaseController> {
public:
    using Action = std::function<void()>;

    IAPurchaseController(IAPProductList products, std::string storeKey);

    // Every product (id, type) in list order to the store's initialisation, with this
    // controller as its listener. Without a store: an error line, and purchases stay off.
    void Start();

    // A product the store does not sell fails at once with ProductUnavailable.
    void InitiatePurchase(const std::string& productId);
    // Without the store's restore: "Restore failed extensions null", the player is told,
    // and onFail runs so the restore button comes back.
    void Restore(Action onComplete, Action onFail);
    const StoreProduct* GetProduct(const std::string& id) const;
    float GetPrice(const std::string& id, float defaultPrice) const;
    bool IsControllerInitialized() const { return static_cast<bool>(_controller); }
    IAPEventHandler& GetEvents();

    void OnInitialized(std::shared_ptr<IStoreController> controller,
                       std::shared_ptr<IStoreExtensions> extensions) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    void ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;

private:
    void ReportFailure(const StoreProduct& product, PurchaseFailureReason reason);

    IAPProductList _products;
    std::string _storeKey;
    std::shared_ptr<IStoreController> _controller;
    std::shared_ptr<IStoreExtensions> _extensions;
    std::unique_ptr<IAPEventHandler> _events;
    VLogger _logger{"IAPurchaseManager", true};
};
