/*
 * Plays both sides of the store for a test: calls from the game are only written down, and Play...
 * methods send the answers to the listener. Initialize must come first, since it supplies the
 * listener and the default product list. The listener is held weakly, so an answer played after
 * its end reaches nobody.
 */
#include "monetization/iap/store/stand_in/scripted_store.h"

#include <cstdio>

#include "monetization/iap/store/store_receipt.h"

void ScriptedStore::Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) {
    std::string line = "Initialize";
    // Two products give one line, "Initialize idA:TypeA idB:TypeB", in the order they were passed.
    for (auto& d : products) line += " " + d.id + ":" + ToString(d.type);
    calls.push_back(line);
    _listener = std::move(listener);
    definitions = std::move(products);
}

void ScriptedStore::InitiatePurchase(const std::string& productId) { calls.push_back("InitiatePurchase " + productId); }

void ScriptedStore::RestoreTransactions(std::function<void(bool, const std::string&)> done) {
    calls.push_back("RestoreTransactions");
    ++restores;
    // Only one callback is kept: a second request before PlayRestoreFinished replaces the first,
    // though `restores` counts both.
    _restoreDone = std::move(done);
}

StoreProduct ScriptedStore::Product(const std::string& id, ProductType type, double price, const std::string& currency) {
    StoreProduct p;
    p.definition = {id, type};
    p.metadata.localizedPrice = price;
    char text[64];
    // 1.99 and "USD" give "1.99 USD".
    std::snprintf(text, sizeof text, "%.2f %s", price, currency.c_str());
    p.metadata.localizedPriceString = text;
    p.metadata.localizedTitle = id;
    p.metadata.isoCurrencyCode = currency;
    return p;
}

void ScriptedStore::PlayInitialized(bool withExtensions) {
    std::vector<StoreProduct> products;
    // Uses the definitions of the latest Initialize; before one the list is empty.
    for (auto& d : definitions) products.push_back(Product(d.id, d.type));
    PlayInitialized(std::move(products), withExtensions);
}

void ScriptedStore::PlayInitialized(std::vector<StoreProduct> products, bool withExtensions) {
    // Stored before the listener is told, so products() is already filled when OnInitialized reads
    // it.
    _products = std::move(products);
    if (auto l = _listener.lock())
        l->OnInitialized(shared_from_this(), withExtensions ? std::shared_ptr<IStoreExtensions>(shared_from_this())
                                                            : nullptr);
}

void ScriptedStore::PlayInitializeFailed(InitializationFailureReason reason) {
    if (auto l = _listener.lock()) l->OnInitializeFailed(reason);
}

void ScriptedStore::PlayInitializeFailed(InitializationFailureReason reason, const std::string& message) {
    if (auto l = _listener.lock()) l->OnInitializeFailed(reason, message);
}

StoreProduct ScriptedStore::Find(const std::string& productId) const {
    for (auto& p : _products)
        if (p.definition.id == productId) return p;
    // An unlisted product still gets an answer, carrying its id and otherwise default values.
    StoreProduct unknown;
    unknown.definition.id = productId;
    return unknown;
}

void ScriptedStore::PlayPurchased(const std::string& productId, const std::string& transactionId) {
    // Signs with `key` as it is at this moment, so a test can change it beforehand to get a
    // receipt signed differently.
    PlayPurchasedWithReceipt(productId, transactionId,
                             StoreReceipt::Sign("ScriptedStore", productId, transactionId, 1700000000000, key));
}

void ScriptedStore::PlayPurchasedWithReceipt(const std::string& productId, const std::string& transactionId,
                                             const std::string& receipt) {
    StoreProduct p = Find(productId);
    p.transactionID = transactionId;
    p.receipt = receipt;
    // The sold product keeps the transaction and receipt, and does so before the listener hears of
    // it, so products() agrees with the purchase being reported. An unlisted product is reported
    // but not stored.
    for (auto& kept : _products)
        if (kept.definition.id == productId) kept = p;
    if (auto l = _listener.lock()) l->ProcessPurchase(p);
}

void ScriptedStore::PlayPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    if (auto l = _listener.lock()) l->OnPurchaseFailed(Find(productId), reason);
}

bool ScriptedStore::PlayRestoreFinished(bool ok, const std::string& error) {
    // Taken out before it is called, so a restore requested from inside the callback is kept for
    // the next play and not wiped.
    auto done = std::move(_restoreDone);
    _restoreDone = nullptr;
    if (done) done(ok, error);
    return static_cast<bool>(done);
}
