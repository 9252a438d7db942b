/*
 * Stores ownership as one integer pref per product id, and sends purchase and restore through the
 * same success step so that both grant the same.
 */
#include "monetization/iap/iap_product.h"

#include "engine/log.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_pref_adapter.h"
#include "monetization/iap/ia_purchase_manager.h"

const StoreProduct* IAPProduct::GetProduct() const {
    // Null also when the manager has no controller or the store does not list this id.
    auto* manager = IAPurchaseManager::Instance();
    return manager ? manager->GetProduct(id()) : nullptr;
}

void IAPProduct::OnFailAction() { Log("Product Purchase Failed"); }

void IAPProduct::OnPurchaseAction() {
    // Virtual, so what a subclass grants here is also granted by OnRestoreAction.
    OnSuccessAction();
    Log("Product Purchased");
}

void IAPProduct::OnSuccessAction() {
    if (Serializable.productType() != ProductType::Consumable) SetOwnedPref(1);
}

void IAPProduct::SetOwnedPref(int owned) { VeskPrefAdapter::SetInt(OwnedPrefPrefix + id(), owned); }

// A product never bought and one set back to 0 both read as 0.
int IAPProduct::GetOwnedPref() const { return VeskPrefAdapter::GetInt(OwnedPrefPrefix + id(), 0); }

void IAPProduct::OnRestoreAction() {
    OnSuccessAction();
    VeskEvent::ProductRestored(id());
    Log("Product Restored ");
}

void IAPProduct::TestProductStatus() const {
    const StoreProduct* p = GetProduct();
    Log(std::string("Has receipt ") + (p && p->hasReceipt() ? "True" : "False"));
}

void IAPProduct::Log(const std::string& text) const { engine::Log::Info("[IAP Product " + id() + "] " + text); }
