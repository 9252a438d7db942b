#pragma once
// In-app purchases: reads the product list (IAP_CONFIG), owns the purchase controller (the
// adapter to the store), runs one purchase flow at a time and answers success and failure:
// the product's action, analytics, the attribution revenue, confetti, and the purchase
// panel's busy overlay.
//
// Every purchase that cannot go on ends its flow: the caller's fail action runs (the buy
// button comes back), the busy overlay goes and the player is told why. The flow is the
// purchase of one product: another product's answer (a restore, say) leaves it running.
//
// Adds the dump key "purchases" while it lives.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "foundation/scene_singleton.h"
#include "foundation/vlogger.h"
#include "monetization/iap/iap_product_list.h"
#include "monetization/iap/iap_product_so.h"
#include "monetization/iap/iap_purchase_controller.h"

#include <nlohmann/json.hpp>

class IAPUiComponent;

class IAPurchaseManager : public SceneSingleton<IAPurchaseManager> {
public:
    using Action = std::function<void()>;
    static constexpr const char* DumpKey = "purchases";
    static constexpr const char* NotInitialized = "IAP NOT INITIALIZED";

    struct PurchaseFlow {
        std::string productId;
        Action AdditionalSuccessAction;
        Action AdditionalFailAction;
    };

    // Scene set-up: every product asset of the game.
    std::shared_ptr<IAPProductContainerSO> productContainer = std::make_shared<IAPProductContainerSO>();

    // Reads the product list; when purchases are on, starts the controller and hears its
    // purchase events. Called once by the game's start-up.
    void Initialize();
    // Initialize has run.
    bool initialized() const { return _initialized; }

    void Purchase(const IAPProductSO& product, Action onAdditionalSuccess, Action onAdditionalFail);
    // A store purchase without a flow.
    void Purchase(const std::string& productId);
    void RestorePurchases(Action onComplete, Action onFail);

    // The store's record; null (with the error "IAP NOT INITIALIZED") without a controller.
    const StoreProduct* GetProduct(const std::string& productId) const;
    bool IapEnable() const { return _iapConfig.IapEnabled; }
    bool IsControllerInitialized() const;
    IAPurchaseController* purchaseController() const { return _purchaseController.get(); }
    const std::optional<PurchaseFlow>& flow() const { return _flow; }

    // The no-ads screen's purchase panel: its busy overlay follows the flow.
    void SetPurchasePanel(IAPUiComponent* panel);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void OnPurchaseSuccess(const StoreProduct& product);
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason);
    // A purchase that never reached the store: the same report as a store's failure.
    void Refuse(const std::string& productId, PurchaseFailureReason reason, Action onFail);
    // The flow of this product (or of any, for a record without an id), taken out.
    std::optional<PurchaseFlow> TakeFlow(const std::string& productId);
    void SendAttributionRevenue(const IAPProductSO& asset, const StoreProduct& product) const;
    void SetProcessing(bool on);
    nlohmann::ordered_json DumpState() const;

    IAPProductList _iapConfig;
    std::shared_ptr<IAPurchaseController> _purchaseController;
    std::optional<PurchaseFlow> _flow;
    engine::EventTokens _tokens;
    engine::Ref<IAPUiComponent> _purchasePanel;
    VLogger _logger{"IAPurchaseManager", true};
    bool _initialized = false;
    // What this run saw, for the dump.
    std::vector<std::string> _purchased;
    std::vector<std::pair<std::string, std::string>> _failed;
};
