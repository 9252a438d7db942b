#pragma once
// The in-app purchase store, an outside service. The game's purchase controller starts it
// with its product list and hears back through IStoreListener, always on the main thread
// and never inside the call that asked. Processing a purchase completes it: the store keeps
// no pending state.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monetization/iap/store/store_product.h"

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const std::vector<StoreProduct>& products() const = 0;
    // Answered later through the listener's ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
};

// The store's restore of earlier purchases; not every store has one.
class IRestoreExtension {
public:
    virtual ~IRestoreExtension() = default;
    // Restored purchases arrive through ProcessPurchase first, then done(true, "") or
    // done(false, why).
    virtual void RestoreTransactions(std::function<void(bool ok, const std::string& error)> done) = 0;
};

class IStoreExtensions {
public:
    virtual ~IStoreExtensions() = default;
    // Null when the store has no restore.
    virtual IRestoreExtension* GetRestoreExtension() = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    // extensions may be null.
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
                               std::shared_ptr<IStoreExtensions> extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    // A bought or restored product, with its transaction id and receipt.
    virtual void ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class IAppStore {
public:
    virtual ~IAppStore() = default;
    // The listener is heard only while it lives.
    virtual void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) = 0;
};
