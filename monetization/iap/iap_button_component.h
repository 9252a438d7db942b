#pragma once
// The buy button of one product: shows the store's price, asks the publisher backend whether
// this player may buy, then runs the purchase. It is not interactable from the tap until
// the purchase (or the refusal) has ended, and always interactable again after.
#include <memory>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "foundation/vlogger.h"
#include "monetization/iap/iap_product_so.h"

class IAPButtonComponent : public engine::Component {
public:
    engine::Event<bool> OnPurchaseResult;

    // Price text from the store; the tap runs OnClick (earlier tap listeners removed).
    void Init(std::shared_ptr<IAPProductSO> product);
    void SetButtonStatus(bool interactable);
    // Interactable again, then OnPurchaseResult(success).
    void InvokePurchaseResult(bool success);
    void OnClick();

    // Scene set-up.
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Text> m_priceText;

private:
    void OnBanCheck(bool banned, const std::string& message);
    void StartPurchase();

    std::shared_ptr<IAPProductSO> _product;
    VLogger _logger{"IAPButtonComponent", true};
};
