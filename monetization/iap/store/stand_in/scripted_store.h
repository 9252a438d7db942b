#pragma once
// The store for tests: it records every call and answers only what the test plays, at the
// frame the test chooses (Play...). Receipts it makes are signed with `key`.
#include <memory>
#include <string>
#include <vector>

#include "monetization/iap/store/app_store.h"

class ScriptedStore : public IAppStore,
                      public IStoreController,
                      public IStoreExtensions,
                      public IRestoreExtension,
                      public std::enable_shared_from_this<ScriptedStore> {
public:
    // Every call as "Name arg ...", in order.
    std::vector<std::string> calls;
    std::vector<ProductDefinition> definitions;
    std::string key;
    int restores = 0;

    void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) override;
    const std::vector<StoreProduct>& products() const override { return _products; }
    void InitiatePurchase(const std::string& productId) override;
    IRestoreExtension* GetRestoreExtension() override { return this; }
    void RestoreTransactions(std::function<void(bool ok, const std::string& error)> done) override;

    // The store is ready with these products (by default every definition asked for, priced
    // 1.99 USD and titled by its id), with its extensions or none.
    void PlayInitialized(bool withExtensions = true);
    void PlayInitialized(std::vector<StoreProduct> products, bool withExtensions = true);
    void PlayInitializeFailed(InitializationFailureReason reason);
    void PlayInitializeFailed(InitializationFailureReason reason, const std::string& message);
    // A purchase (or restored purchase) of a product the store sells, with a signed receipt,
    // or with the given receipt text.
    void PlayPurchased(const std::string& productId, const std::string& transactionId);
    void PlayPurchasedWithReceipt(const std::string& productId, const std::string& transactionId,
                                  const std::string& receipt);
    void PlayPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    // The running restore ends; false without one.
    bool PlayRestoreFinished(bool ok, const std::string& error = "");

    static StoreProduct Product(const std::string& id, ProductType type, double price = 1.99,
                                const std::string& currency = "USD");

private:
    StoreProduct Find(const std::string& productId) const;
    std::weak_ptr<IStoreListener> _listener;
    std::vector<StoreProduct> _products;
    std::function<void(bool, const std::string&)> _restoreDone;
};
