/*
 * Stands between the game and the store in both directions. Start passes the product list on with
 * this object as listener, and the store later answers through the On... methods and
 * ProcessPurchase. Until OnInitialized has delivered the store's controller, lookups return null
 * and purchases fail at once. Failed purchases, whether refused here or by the store, go through
 * ReportFailure, so they give the same log line and event.
 */
#include "monetization/iap/iap_purchase_controller.h"

#include <fmt/format.h>

#include "presentation/hovering_text_canvas_controller.h"
#include "monetization/iap/store/store_receipt.h"
#include "monetization/iap/store/store_services.h"

namespace {

void TellPlayer(const std::string& text) {
    if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation(text);
}

}  // namespace

IAPurchaseController::IAPurchaseController(IAPProductList products, std::string storeKey)
    : _products(std::move(products)), _storeKey(std::move(storeKey)) {}

void IAPurchaseController::Start() {
    std::vector<ProductDefinition> definitions;
    for (auto& p : _products.Products) definitions.push_back({p.id, p.productType()});
    auto store = StoreServices::Store();
    if (!store) {
        _logger.LogError("No store to initialise; purchases stay unavailable");
        return;
    }
    // The listener is passed as a weak pointer, so this object must already be owned by a
    // shared_ptr; otherwise the store would get an empty one.
    store->Initialize(weak_from_this(), std::move(definitions));
}

IAPEventHandler& IAPurchaseController::GetEvents() {
    // Created on first use, so listeners can subscribe before Start and miss no early answer.
    if (!_events) _events = std::make_unique<IAPEventHandler>();
    return *_events;
}

const StoreProduct* IAPurchaseController::GetProduct(const std::string& id) const {
    if (!_controller) return nullptr;
    // The result points into the store's own list, so look it up again rather than keep it.
    for (auto& p : _controller->products())
        if (p.definition.id == id) return &p;
    return nullptr;
}

float IAPurchaseController::GetPrice(const std::string& id, float defaultPrice) const {
    const StoreProduct* p = GetProduct(id);
    const float price = p ? static_cast<float>(p->metadata.localizedPrice) : defaultPrice;
    _logger.LogWarning(fmt::format("Price : {0}", price));
    return price;
}

void IAPurchaseController::InitiatePurchase(const std::string& productId) {
    const StoreProduct* p = GetProduct(productId);
    if (!_controller || !p || !p->availableToPurchase) {
        StoreProduct unknown;
        unknown.definition.id = productId;
        OnPurchaseFailed(p ? *p : unknown, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    _controller->InitiatePurchase(productId);
}

void IAPurchaseController::Restore(Action onComplete, Action onFail) {
    IRestoreExtension* restore = _extensions ? _extensions->GetRestoreExtension() : nullptr;
    if (!restore) {
        _logger.Log("Restore failed extensions null");
        TellPlayer("Something went wrong. Try again later.");
        if (onFail) onFail();
        return;
    }
    // Weak, so a pending restore does not keep the controller alive. If it is gone when the answer
    // comes, neither action runs.
    std::weak_ptr<IAPurchaseController> self = weak_from_this();
    restore->RestoreTransactions([self, onComplete = std::move(onComplete), onFail = std::move(onFail)](
                                     bool ok, const std::string& error) {
        auto controller = self.lock();
        if (!controller) return;
        if (ok) {
            controller->_logger.Log("Restore completed");
            if (onComplete) onComplete();
        } else {
            controller->_logger.Log("Restore failed " + error);
            if (onFail) onFail();
        }
    });
}

void IAPurchaseController::OnInitialized(std::shared_ptr<IStoreController> controller,
                                         std::shared_ptr<IStoreExtensions> extensions) {
    // Setting this pointer is what makes IsControllerInitialized true and opens purchases.
    _controller = std::move(controller);
    _extensions = std::move(extensions);
    _logger.Log("Store initialised");
}

void IAPurchaseController::OnInitializeFailed(InitializationFailureReason reason) {
    _logger.LogError(fmt::format("OnInitializeFailed : {0}", ToString(reason)));
    TellPlayer(fmt::format("Purchase failed {0}", ToString(reason)));
    GetEvents().InvokeOnInitializationFailed(reason);
}

void IAPurchaseController::OnInitializeFailed(InitializationFailureReason reason, const std::string& message) {
    // Only the message is handled here; the other overload tells the player and raises the event,
    // so both happen once.
    _logger.Log("Store initialisation failed: " + message);
    OnInitializeFailed(reason);
}

void IAPurchaseController::ProcessPurchase(const StoreProduct& product) {
    // Nothing is granted on a receipt the store key did not sign.
    if (!StoreReceipt::Verify(product.receipt, product.definition.id, product.transactionID, _storeKey)) {
        // The receipt is checked against this product's id and transaction as well as the key, so
        // a signed receipt from another purchase also ends here.
        ReportFailure(product, PurchaseFailureReason::SignatureInvalid);
        return;
    }
    GetEvents().InvokeOnPurchaseSuccess(product);
}

void IAPurchaseController::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    ReportFailure(product, reason);
}

void IAPurchaseController::ReportFailure(const StoreProduct& product, PurchaseFailureReason reason) {
    _logger.Log(fmt::format("Purchase failed : {0} - {1}", product.definition.id, ToString(reason)));
    GetEvents().InvokeOnPurchaseFailed(product, reason);
}
