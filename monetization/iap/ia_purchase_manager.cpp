/*
 * Takes the game's purchases from the button to the granted product: it starts them at the store,
 * hears the outcome and reports it to player, game and analytics. Initialize reads the shop's
 * config, builds the controller and subscribes to its events before starting it. A purchase made
 * from a product asset leaves its callbacks in a single in-flight record, which the success or
 * failure handler later takes by product id. The busy overlay on the purchase panel follows that
 * record and goes down once none is left. Refusals made before the store is asked go through
 * Refuse, which reports them as failures too.
 */
#include "monetization/iap/ia_purchase_manager.h"

#include <fmt/format.h>

#include "engine/state_dump.h"
#include "foundation/data_manager.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "monetization/iap/iap_ui_component.h"
#include "monetization/iap/store/store_settings.h"
#include "presentation/confetti_ui_controller.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/ui_manager.h"

namespace {

void TellPlayer(const std::string& text) {
    if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation(text);
}

// What the player reads when a purchase could not even start.
const char* RefusalText(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "Purchases are not available right now";
        case PurchaseFailureReason::ProductUnavailable: return "This product is not available";
        // Null means that the player is told nothing; such a failure is still logged and sent as
        // an event.
        default: return nullptr;
    }
}

}  // namespace

void IAPurchaseManager::Awake() {
    // The dump callback holds a checked reference in place of a bare pointer, so a dump asked for
    // once the object is gone gives empty JSON.
    engine::Ref<IAPurchaseManager> self(this);
    engine::StateDump::Register(DumpKey, [self] { return self ? self->DumpState() : nlohmann::ordered_json(); });
}

void IAPurchaseManager::OnDestroy() {
    _tokens.Clear();
    engine::StateDump::Unregister(DumpKey);
}

// An enable that comes before Initialize finds no controller and does nothing; Initialize
// subscribes by itself. A later enable renews what OnDisable dropped.
void IAPurchaseManager::OnEnable() {
    if (_purchaseController) Subscribe();
}

void IAPurchaseManager::OnDisable() { _tokens.Clear(); }

void IAPurchaseManager::Initialize() {
    _initialized = true;
    _iapConfig = DataManager::InitSerializable<IAPProductList>(RemoteKey::IAP_CONFIG);
    // With the shop off no controller is made, so purchases are refused as unavailable and lookups
    // return null.
    if (!_iapConfig.IapEnabled) return;
    _purchaseController =
        std::make_shared<IAPurchaseController>(_iapConfig, StoreSettings::FromLaunchOptions().StoreKey);
    // Subscribing first means that an outcome raised while the store starts is already heard.
    Subscribe();
    _purchaseController->Start();
}

void IAPurchaseManager::Subscribe() {
    // Both Initialize and OnEnable come here. Without the clear a second call would double the
    // handlers, and one purchase would be granted twice.
    _tokens.Clear();
    IAPEventHandler& events = _purchaseController->GetEvents();
    engine::Ref<IAPurchaseManager> self(this);
    _tokens += events.OnPurchaseFailed.Subscribe([self](const StoreProduct& p, PurchaseFailureReason reason) {
        if (self) self->OnPurchaseFailed(p, reason);
    });
    _tokens += events.OnPurchaseSuccess.Subscribe([self](const StoreProduct& p) {
        if (self) self->OnPurchaseSuccess(p);
    });
}

bool IAPurchaseManager::IsControllerInitialized() const {
    return _purchaseController && _purchaseController->IsControllerInitialized();
}

const StoreProduct* IAPurchaseManager::GetProduct(const std::string& productId) const {
    if (!_purchaseController) {
        _logger.LogError(NotInitialized);
        return nullptr;
    }
    return _purchaseController->GetProduct(productId);
}

void IAPurchaseManager::SetPurchasePanel(IAPUiComponent* panel) { _purchasePanel = engine::Ref<IAPUiComponent>(panel); }

void IAPurchaseManager::SetProcessing(bool on) {
    if (auto* panel = _purchasePanel.get()) panel->SetProcessing(on);
}

void IAPurchaseManager::Purchase(const IAPProductSO& asset, Action onAdditionalSuccess, Action onAdditionalFail) {
    // An asset without a product gives an empty id, which is passed on as it is.
    const std::string id = asset.product ? asset.product->id() : std::string();
    if (!IsControllerInitialized()) {
        _logger.LogWarning(NotInitialized);
        Refuse(id, PurchaseFailureReason::PurchasingUnavailable, std::move(onAdditionalFail));
        return;
    }
    // The record must stand before the store is asked, since an answer may arrive inside
    // InitiatePurchase and the handlers look for it.
    _flow = PurchaseFlow{id, std::move(onAdditionalSuccess), std::move(onAdditionalFail)};
    // Busy before the store is asked: a store that refuses at once must find the overlay up
    // to take it down.
    SetProcessing(true);
    _purchaseController->InitiatePurchase(id);
}

// Buys by id alone: it keeps no callbacks and raises no overlay. The outcome passes through the
// same handlers.
void IAPurchaseManager::Purchase(const std::string& productId) {
    if (!IsControllerInitialized()) {
        _logger.LogWarning(NotInitialized);
        Refuse(productId, PurchaseFailureReason::PurchasingUnavailable, nullptr);
        return;
    }
    _purchaseController->InitiatePurchase(productId);
}

void IAPurchaseManager::Refuse(const std::string& productId, PurchaseFailureReason reason, Action onFail) {
    if (onFail) onFail();
    _logger.LogError(fmt::format("{0} failed reason: {1}", productId, ToString(reason)));
    VeskEvent::SendIapPurchaseFailed(productId, ToString(reason));
    _failed.emplace_back(productId, ToString(reason));
    if (const char* text = RefusalText(reason)) TellPlayer(text);
    // Another purchase may still be in flight when this one is refused; its overlay then stays up.
    if (!_flow) SetProcessing(false);
}

// Needs the controller but not a ready store; both callbacks are handed on, and the controller
// decides when they run.
void IAPurchaseManager::RestorePurchases(Action onComplete, Action onFail) {
    _logger.Log("Restore purchases");
    if (!_purchaseController) {
        _logger.LogWarning(NotInitialized);
        TellPlayer("Something went wrong. Try again later.");
        if (onFail) onFail();
        return;
    }
    _purchaseController->Restore(std::move(onComplete), std::move(onFail));
}

// Hands over the record only to the outcome it belongs to: with "a" in flight, an outcome for "b"
// gets nothing and "a" stays busy. An empty id matches whatever is in flight, so a failure that
// names no product can still end it.
std::optional<IAPurchaseManager::PurchaseFlow> IAPurchaseManager::TakeFlow(const std::string& productId) {
    if (!_flow || (!productId.empty() && _flow->productId != productId)) return std::nullopt;
    std::optional<PurchaseFlow> taken = std::move(_flow);
    // Moving from an optional leaves it engaged, so without the reset the purchase would still
    // count as in flight and the overlay would stay up.
    _flow.reset();
    return taken;
}

void IAPurchaseManager::OnPurchaseSuccess(const StoreProduct& product) {
    const std::string& id = product.definition.id;
    if (id.empty()) {
        _logger.LogError("OnPurchaseSuccess: Product is null");
        return;
    }
    std::shared_ptr<IAPProductSO> asset = productContainer ? productContainer->Find(id) : nullptr;
    if (!asset) {
        _logger.LogWarning("Product not found " + id);
        // Bought in the store but nothing of the game's: its own flow must not stay busy.
        if (auto flow = TakeFlow(id)) {
            if (flow->AdditionalFailAction) flow->AdditionalFailAction();
            SetProcessing(false);
        }
        return;
    }
    // The record is removed before its action runs, so an action may start another purchase. The
    // check at the end then finds the new record and leaves the overlay up. The action also runs
    // before the product is granted.
    if (auto flow = TakeFlow(id); flow && flow->AdditionalSuccessAction) flow->AdditionalSuccessAction();
    // Runs with or without a record, so purchases started by id alone are granted as well.
    asset->product->OnPurchaseAction();
    _logger.Log(fmt::format("{0} purchase successful", id));
    VeskEvent::SendIapPurchased(id);
    _purchased.push_back(id);
    SendAttributionRevenue(*asset, product);
    if (DrovmarkCore* core = DrovmarkCore::Instance())
        if (auto analytics = core->GetAdapter<IAnalyticsDrovmarkAdapter>())
            analytics->LogEvent("iap", {{"bundle_id", id}, {"level", int64_t{VeskGameManager::GetLevel()}}});
    if (auto* confetti = UiManager::Get<ConfettiUiController>()) confetti->Play();
    if (!_flow) SetProcessing(false);
}

void IAPurchaseManager::SendAttributionRevenue(const IAPProductSO& asset, const StoreProduct& product) const {
    const std::string& iso = product.metadata.isoCurrencyCode;
    const double price = product.metadata.localizedPrice;
    // Revenue without a currency or with a price of 0 is logged as an error and not sent; the
    // grant has already been made by then.
    if (iso.empty() || price == 0) {
        _logger.LogError(fmt::format("iso: {0}, price: {1}", iso, price));
        return;
    }
    DrovmarkCore* core = DrovmarkCore::Instance();
    auto attribution = core ? core->GetAdapter<IAttributionDrovmarkAdapter>() : nullptr;
    if (!attribution) return;
    attribution->TrackRevenueEvent(asset.product->Serializable.attributionId, price, iso, product.transactionID,
                                   {{"level", std::to_string(VeskGameManager::GetLevel())}});
}

void IAPurchaseManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    const std::string& id = product.definition.id;
    // As on success, the record goes before its action runs, so a retry started from the fail
    // action keeps its own record and overlay.
    if (auto flow = TakeFlow(id); flow && flow->AdditionalFailAction) flow->AdditionalFailAction();
    _logger.LogError(fmt::format("{0} failed reason: {1}", id, ToString(reason)));
    VeskEvent::SendIapPurchaseFailed(id, ToString(reason));
    _failed.emplace_back(id, ToString(reason));
    if (const char* text = RefusalText(reason)) TellPlayer(text);
    if (!_flow) SetProcessing(false);
}

nlohmann::ordered_json IAPurchaseManager::DumpState() const {
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    for (auto& p : _iapConfig.Products) {
        // Products come from the config, so each is listed even without a store record, which
        // leaves the price empty, or without an asset, which makes it not owned.
        const StoreProduct* record = _purchaseController ? _purchaseController->GetProduct(p.id) : nullptr;
        std::shared_ptr<IAPProductSO> asset = productContainer ? productContainer->Find(p.id) : nullptr;
        products.push_back({{"id", p.id},
                            {"type", ToString(p.productType())},
                            {"price", record ? record->metadata.localizedPriceString : ""},
                            {"owned", asset && asset->product->GetOwnedPref() == 1}});
    }
    nlohmann::ordered_json failed = nlohmann::ordered_json::array();
    for (auto& [id, reason] : _failed) failed.push_back({{"id", id}, {"reason", reason}});
    // The product in flight is written as its id, or as JSON null when there is none.
    return {{"enabled", IapEnable()},
            {"storeReady", IsControllerInitialized()},
            {"inFlight", _flow ? nlohmann::ordered_json(_flow->productId) : nlohmann::ordered_json()},
            {"products", products},
            {"purchased", _purchased},
            {"failed", failed}};
}
