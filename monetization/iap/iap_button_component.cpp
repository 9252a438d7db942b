/*
 * Takes one tap from the button to a result. OnClick turns the button off and asks the core about
 * a ban, OnBanCheck stops or goes on, and StartPurchase hands the product to the manager. A ban, a
 * missing manager or product, and both purchase outcomes meet in InvokePurchaseResult, which is
 * what turns the button on again.
 */
#include "monetization/iap/iap_button_component.h"

#include "foundation/sdk/drovmark_core.h"
#include "foundation/vesk_event.h"
#include "monetization/iap/ia_purchase_manager.h"
#include "presentation/hovering_text_canvas_controller.h"

void IAPButtonComponent::Init(std::shared_ptr<IAPProductSO> product) {
    _product = std::move(product);
    if (auto* price = m_priceText.get()) {
        // The record is null until the store has initialised, and the label then keeps its text;
        // only another Init fills in the price.
        const StoreProduct* record = _product && _product->product ? _product->product->GetProduct() : nullptr;
        if (record) price->SetText(record->metadata.localizedPriceString);
    }
    if (auto* button = m_button.get()) {
        button->onClick.RemoveAllListeners();
        // Callbacks hold a Ref and test it, so an answer that outlives the component does nothing.
        engine::Ref<IAPButtonComponent> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void IAPButtonComponent::SetButtonStatus(bool interactable) {
    if (auto* button = m_button.get()) button->SetInteractable(interactable);
}

void IAPButtonComponent::InvokePurchaseResult(bool success) {
    // Turned on before the event, so subscribers see the button in its final state.
    SetButtonStatus(true);
    OnPurchaseResult.Invoke(success);
}

void IAPButtonComponent::OnClick() {
    VeskEvent::NoAdsImpression();
    // Off from the tap: the backend's answer comes later, and a second tap meanwhile would
    // start a second purchase.
    SetButtonStatus(false);
    DrovmarkCore* core = DrovmarkCore::Instance();
    if (!core) {
        StartPurchase();
        return;
    }
    engine::Ref<IAPButtonComponent> self(this);
    core->IsIapBanned([self](bool banned, std::string message) {
        if (self) self->OnBanCheck(banned, message);
    });
}

void IAPButtonComponent::OnBanCheck(bool banned, const std::string& message) {
    if (banned) {
        _logger.Log("Purchase failed: " + message);
        if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation("Fail " + message);
        // The refusal ends the attempt: the button comes back, telling nobody it succeeded.
        InvokePurchaseResult(false);
        return;
    }
    _logger.Log("purchase started");
    StartPurchase();
}

void IAPButtonComponent::StartPurchase() {
    auto* manager = IAPurchaseManager::Instance();
    // Purchase takes the product by reference, so a null one must end here.
    if (!manager || !_product) {
        InvokePurchaseResult(false);
        return;
    }
    engine::Ref<IAPButtonComponent> self(this);
    manager->Purchase(
        *_product,
        [self] {
            if (self) self->InvokePurchaseResult(true);
        },
        [self] {
            if (self) self->InvokePurchaseResult(false);
        });
}
