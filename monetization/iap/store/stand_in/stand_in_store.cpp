/*
 * Simulates a store inside the game: it sells the products named in its settings, signs receipts
 * and remembers lasting purchases in the preferences. Requests put their answers in a queue
 * through After, and Advance runs those whose time has come, so nothing is answered unless Advance
 * is called. A purchase goes from InitiatePurchase through Answer to Complete and Deliver, or to
 * Fail. Only one purchase can be in flight, and a restore delivers the remembered ones again.
 */
#include "monetization/iap/store/stand_in/stand_in_store.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/json_record.h"
#include "engine/prefs_store.h"
#include "foundation/extensions/math_extensions.h"
#include "monetization/iap/store/store_receipt.h"

namespace {

// Owned purchases and the transaction counter live here, so they outlast a store object.
engine::PrefsStore& Ledger() { return engine::PrefsStore::Instance(); }

}  // namespace

StandInStore::StandInStore(StoreSettings settings) : _settings(std::move(settings)) {}

std::string StandInStore::PriceText(double price, const std::string& currency) {
    char text[64];
    // 1.99 becomes "$1.99" in USD and "1.99 EUR" in EUR.
    if (currency == "USD")
        std::snprintf(text, sizeof text, "$%.2f", price);
    else
        std::snprintf(text, sizeof text, "%.2f %s", price, currency.c_str());
    return text;
}

// The delay counts from the store's own time, not the wall clock: with _now at 10, After(1.5, ...)
// is due at 11.5. A delay of 0 is due at the next Advance.
void StandInStore::After(double seconds, std::function<void()> run) { _due.push_back({_now + seconds, std::move(run)}); }

void StandInStore::Advance(double seconds) {
    // Time never runs backwards, but a call with 0 still runs what is already due.
    if (seconds > 0) _now += seconds;
    // What a report starts waits for a later call, as an answer from outside would.
    std::vector<Due> due;
    // Due entries leave the queue before any of them runs, because a report may call After, and
    // growing _due during this loop would invalidate the iterator.
    for (auto it = _due.begin(); it != _due.end();) {
        if (it->at <= _now) {
            due.push_back(std::move(*it));
            it = _due.erase(it);
        } else {
            ++it;
        }
    }
    // Runs in order of due time even when one long step covers several: entries at 1.0 and 0.5 run
    // as 0.5, 1.0. The stable sort keeps entries with equal times in the order they were queued.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    for (auto& d : due) d.run();
}

void StandInStore::Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> definitions) {
    _listener = std::move(listener);
    _initialized = false;
    // Forgets a purchase in flight, so an answer that still arrives for it through Answer is
    // ignored.
    _inFlight.reset();
    std::vector<StoreProduct> sold;
    for (auto& d : definitions) {
        auto it = _settings.StandInProducts.find(d.id);
        // A product missing from the settings is left out silently; initialising fails only if
        // none remain.
        if (it == _settings.StandInProducts.end()) continue;
        StoreProduct p;
        p.definition = d;
        p.metadata.localizedPrice = it->second.Price;
        p.metadata.isoCurrencyCode = it->second.Currency;
        p.metadata.localizedPriceString = PriceText(it->second.Price, it->second.Currency);
        p.metadata.localizedTitle = it->second.Title;
        sold.push_back(std::move(p));
    }
    // The queued answer holds the store weakly, so waiting in the store's own queue does not keep
    // it alive.
    std::weak_ptr<StandInStore> self = weak_from_this();
    // The lambda is mutable so that it can move the list out when it runs; it runs once.
    After(_settings.StandInResponseSeconds, [self, sold = std::move(sold)]() mutable {
        auto store = self.lock();
        if (!store) return;
        auto listener = store->_listener.lock();
        if (!listener) return;
        if (sold.empty()) {
            listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                         "The stand-in store sells none of the products asked for");
            return;
        }
        // The products and the flag are set before the listener is told, so it can start a
        // purchase from within OnInitialized.
        store->_products = std::move(sold);
        store->_initialized = true;
        listener->OnInitialized(store, store);
    });
}

// The pointer leads into _products and is good only until that list is replaced by a later
// initialisation.
const StoreProduct* StandInStore::Find(const std::string& productId) const {
    for (auto& p : _products)
        if (p.definition.id == productId) return &p;
    return nullptr;
}

void StandInStore::InitiatePurchase(const std::string& productId) {
    const StoreProduct* product = Find(productId);
    std::optional<PurchaseFailureReason> refusal;
    // The first matching reason wins, so a store that is not ready reports PurchasingUnavailable
    // even for an unknown product. Consumables skip the ownership check and can be bought again
    // and again.
    if (!_initialized)
        refusal = PurchaseFailureReason::PurchasingUnavailable;
    else if (!product)
        refusal = PurchaseFailureReason::ProductUnavailable;
    else if (_inFlight)
        refusal = PurchaseFailureReason::ExistingPurchasePending;
    else if (product->definition.type != ProductType::Consumable) {
        for (auto& o : ReadOwned())
            if (o.id == productId) refusal = PurchaseFailureReason::DuplicateTransaction;
    }
    if (refusal) {
        // Even an immediate refusal goes through the queue, since a listener is never to be called
        // inside the call that asked.
        After(0, [this, productId, reason = *refusal] { Fail(productId, reason); });
        return;
    }
    // Set before the player is asked, so an answer given inside _ask already finds the purchase in
    // flight.
    _inFlight = productId;
    // With nobody to ask, the settings decide: "confirm" buys, "decline" fails with
    // PaymentDeclined, and any other text counts as a cancel.
    if (!_ask) {
        const bool confirmed = _settings.StandInHeadlessAnswer == "confirm";
        const bool declined = _settings.StandInHeadlessAnswer == "decline";
        After(_settings.StandInResponseSeconds, [this, productId, confirmed, declined] {
            if (declined) {
                _inFlight.reset();
                Fail(productId, PurchaseFailureReason::PaymentDeclined);
                return;
            }
            Answer(productId, confirmed);
        });
        return;
    }
    std::weak_ptr<StandInStore> self = weak_from_this();
    _ask(*product, [self, productId](bool confirmed) {
        // The answer may come from a dialog after the store has gone, or from inside _ask itself;
        // the weak reference covers the first and the queue the second.
        if (auto store = self.lock()) store->After(0, [store, productId, confirmed] { store->Answer(productId, confirmed); });
    });
}

void StandInStore::Answer(const std::string& productId, bool confirmed) {
    // Drops an answer that no longer fits the purchase in flight, such as a second reply to the
    // same question.
    if (_inFlight != productId) return;
    // Cleared before reporting, so the listener can start the next purchase from its callback.
    _inFlight.reset();
    if (confirmed)
        Complete(productId);
    else
        Fail(productId, PurchaseFailureReason::UserCancelled);
}

void StandInStore::Complete(const std::string& productId) {
    const StoreProduct* product = Find(productId);
    if (!product) return Fail(productId, PurchaseFailureReason::ProductUnavailable);
    const std::string transactionId = NextTransactionId();
    if (product->definition.type != ProductType::Consumable) {
        // Written to the ledger before delivery, so a purchase whose listener has gone can still
        // be restored later.
        std::vector<Owned> owned = ReadOwned();
        owned.push_back({productId, transactionId});
        WriteOwned(owned);
    }
    Deliver(product, transactionId);
}

void StandInStore::Deliver(const StoreProduct* product, const std::string& transactionId) {
    // A copy is changed and reported; the listed product is then overwritten with it, so the
    // controller's list shows the latest transaction and receipt.
    StoreProduct bought = *product;
    bought.transactionID = transactionId;
    // A restored purchase keeps its first transaction id but gets a new receipt with the present
    // time.
    const int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::UtcNow().time_since_epoch()).count();
    bought.receipt = StoreReceipt::Sign(StoreName, bought.definition.id, transactionId, nowMs, _settings.StoreKey);
    for (auto& p : _products)
        if (p.definition.id == bought.definition.id) p = bought;
    if (auto listener = _listener.lock()) listener->ProcessPurchase(bought);
}

void StandInStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    auto listener = _listener.lock();
    if (!listener) return;
    const StoreProduct* product = Find(productId);
    StoreProduct failed;
    if (product)
        failed = *product;
    else
        failed.definition.id = productId;
    listener->OnPurchaseFailed(failed, reason);
}

void StandInStore::RestoreTransactions(std::function<void(bool ok, const std::string& error)> done) {
    std::weak_ptr<StandInStore> self = weak_from_this();
    After(_settings.StandInResponseSeconds, [self, done = std::move(done)] {
        auto store = self.lock();
        if (!store) return;
        if (!store->_initialized) {
            if (done) done(false, "The store is not initialised");
            return;
        }
        // Purchases are delivered before done is called, as the restore contract requires. Owned
        // products that are not on sale now are skipped, and the restore still ends with success.
        for (auto& o : store->ReadOwned())
            if (const StoreProduct* p = store->Find(o.id)) store->Deliver(p, o.transactionId);
        if (done) done(true, "");
    });
}

std::vector<StandInStore::Owned> StandInStore::ReadOwned() const {
    std::vector<Owned> owned;
    // Unreadable text, or anything but an array, counts as owning nothing; a damaged entry is
    // skipped without losing the others.
    const nlohmann::json j = engine::ParseJsonOrDiscarded(Ledger().GetString(OwnedKey, "[]"));
    if (!j.is_array()) return owned;
    for (auto& e : j) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !e.contains("transactionId") ||
            !e["transactionId"].is_string())
            continue;
        owned.push_back({e["id"].get<std::string>(), e["transactionId"].get<std::string>()});
    }
    return owned;
}

void StandInStore::WriteOwned(const std::vector<Owned>& owned) const {
    // Replaces the whole stored list, so callers read it, add to it and write it back.
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (auto& o : owned) j.push_back({{"id", o.id}, {"transactionId", o.transactionId}});
    Ledger().SetString(OwnedKey, j.dump());
}

std::vector<std::string> StandInStore::OwnedIds() const {
    std::vector<std::string> ids;
    for (auto& o : ReadOwned()) ids.push_back(o.id);
    return ids;
}

std::string StandInStore::NextTransactionId() const {
    // The counter is stored, so numbering goes on across runs: the first id is "standin.1", the
    // next "standin.2". Restores do not use up a number.
    const int n = MathExtensions::AddClamped(Ledger().GetInt(TransactionCountKey, 0), 1);
    Ledger().SetInt(TransactionCountKey, n);
    return "standin." + std::to_string(n);
}
