#pragma once
// The store the game runs on: it sells the products of its settings (no money moves), asks
// the player to confirm each purchase (the store front's dialog) or, with nobody to ask,
// answers from the setting StandInHeadlessAnswer, and signs every receipt with the store
// key. Its account of owned non-consumables is its own entry of the preferences store, out
// of the game's key registry, so restore brings them back even when the game's own entries
// are gone. Everything it reports comes from Advance, never inside the call that asked.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monetization/iap/store/app_store.h"
#include "monetization/iap/store/store_settings.h"

class StandInStore : public IAppStore,
                     public IStoreController,
                     public IStoreExtensions,
                     public IRestoreExtension,
                     public std::enable_shared_from_this<StandInStore> {
public:
    static constexpr const char* StoreName = "StandInStore";
    // JSON array of {"id", "transactionId"}; the count of transactions made.
    static constexpr const char* OwnedKey = "stand_in_store_owned";
    static constexpr const char* TransactionCountKey = "stand_in_store_transactions";

    // Asks the player whether to buy; answer(true) buys, answer(false) cancels.
    using AskPlayer = std::function<void(const StoreProduct& product, std::function<void(bool confirmed)> answer)>;

    explicit StandInStore(StoreSettings settings);
    // Without one, purchases get the headless answer.
    void SetAskPlayer(AskPlayer ask) { _ask = std::move(ask); }

    void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) override;
    const std::vector<StoreProduct>& products() const override { return _products; }
    void InitiatePurchase(const std::string& productId) override;
    IRestoreExtension* GetRestoreExtension() override { return this; }
    void RestoreTransactions(std::function<void(bool ok, const std::string& error)> done) override;

    // Moves the store's clock on and reports what is due.
    void Advance(double seconds);
    bool initialized() const { return _initialized; }
    // The product whose purchase is running, if any.
    const std::optional<std::string>& purchaseInFlight() const { return _inFlight; }
    // Owned non-consumables and subscriptions, in the order bought.
    std::vector<std::string> OwnedIds() const;

    // "$2.99" for US dollars, "2.99 EUR" for the others.
    static std::string PriceText(double price, const std::string& currency);

private:
    struct Owned {
        std::string id, transactionId;
    };
    void After(double seconds, std::function<void()> run);
    void Answer(const std::string& productId, bool confirmed);
    void Complete(const std::string& productId);
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    void Deliver(const StoreProduct* product, const std::string& transactionId);
    const StoreProduct* Find(const std::string& productId) const;
    std::vector<Owned> ReadOwned() const;
    void WriteOwned(const std::vector<Owned>& owned) const;
    std::string NextTransactionId() const;

    StoreSettings _settings;
    AskPlayer _ask;
    std::weak_ptr<IStoreListener> _listener;
    std::vector<StoreProduct> _products;
    std::optional<std::string> _inFlight;
    bool _initialized = false;
    double _now = 0;
    struct Due {
        double at;
        std::function<void()> run;
    };
    std::vector<Due> _due;
};
