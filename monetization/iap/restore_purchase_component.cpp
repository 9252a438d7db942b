/*
 * Connects a button to the purchase manager's restore and keeps it off while a restore runs. Start
 * hides the object when purchases are unavailable; otherwise it adds the click listener and
 * completes the preference key.
 */
#include "monetization/iap/restore_purchase_component.h"

#include "engine/game_object.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_pref_adapter.h"
#include "monetization/iap/ia_purchase_manager.h"

void RestorePurchaseComponent::Start() {
    auto* manager = IAPurchaseManager::Instance();
    // Returning here leaves the button without a listener and prefKey at its bare base.
    if (!manager || !manager->IapEnable()) {
        enableStatus = false;
        gameObject().SetActive(false);
        return;
    }
    if (!m_button) m_button = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
    if (auto* button = m_button.get()) {
        // The button can outlive this component, so the listener checks the reference before using
        // it.
        engine::Ref<RestorePurchaseComponent> self(this);
        button->onClick.AddListener([self] {
            if (self) self->RestorePurchase();
        });
    }
    prefKey = std::string(PrefKeyBase) + RemoteConfigUtility::GetInstance().GetString(RemoteKey::IAP_RESTORE_KEY);
}

void RestorePurchaseComponent::SetInteractable(bool on) {
    if (auto* button = m_button.get()) button->SetInteractable(on);
}

void RestorePurchaseComponent::RestorePurchase() {
    // Turned off before the manager is called: a second tap cannot start another restore, and a
    // callback that runs inside the call still has the last word.
    SetInteractable(false);
    auto* manager = IAPurchaseManager::Instance();
    if (!manager) {
        SetInteractable(true);
        return;
    }
    engine::Ref<RestorePurchaseComponent> self(this);
    auto again = [self] {
        if (self) self->SetInteractable(true);
    };
    // The same callback serves success and failure, so either outcome frees the button.
    manager->RestorePurchases(again, again);
}

// Reads 0 when nothing is stored. Before Start has run, the key lacks its remote part.
int RestorePurchaseComponent::GetRestorePurchaseStatus() const { return VeskPrefAdapter::GetInt(prefKey, 0); }

void RestorePurchaseComponent::SetRestorePurchaseStatus(int status) { VeskPrefAdapter::SetInt(prefKey, status); }
