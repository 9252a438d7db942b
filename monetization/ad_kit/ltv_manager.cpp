/*
 * Keeps the totals in memory and in the preferences store in step: each update changes the field
 * and writes the new value, and Reload overwrites all fields from the store. Ad revenue is then
 * passed on to the milestone events.
 */
#include "monetization/ad_kit/ltv_manager.h"

#include "engine/prefs_store.h"
#include "monetization/ad_kit/quorvik_event_utils.h"
#include "monetization/ad_kit/stored_amount.h"

LtvManager& LtvManager::GetInstance() {
    static LtvManager instance;
    return instance;
}

void LtvManager::Reload() {
    auto& prefs = engine::PrefsStore::Instance();
    _lifeTimeRevenue = StoredAmount::Read(LtvKey);
    _conversionValue = prefs.GetInt(ConversionValueKey, -1);
    _iapLifetimeRevenue = StoredAmount::Read(IapLtvKey);
    // Either sign is enough: the flag covers a purchase of amount 0, the amount covers a store
    // without the flag.
    _isBuyer = prefs.GetInt(BuyerKey, 0) != 0 || _iapLifetimeRevenue > 0;
}

void LtvManager::UpdateRevenue(double rev) {
    _lifeTimeRevenue += rev;
    StoredAmount::Write(LtvKey, _lifeTimeRevenue);
    auto& milestones = QuorvikEventUtils::GetInstance();
    // Gets this impression's amount, not the total, which is already updated and written by now.
    milestones.SendRevenueEvents(float(rev));
    milestones.CheckDynamicEvents();
}

void LtvManager::UpdateIAPRevenue(double rev) {
    _isBuyer = true;
    auto& prefs = engine::PrefsStore::Instance();
    prefs.SetInt(BuyerKey, 1);
    _iapLifetimeRevenue += rev;
    StoredAmount::Write(IapLtvKey, _iapLifetimeRevenue);
}

void LtvManager::UpdateConversionValue(int value) {
    _conversionValue = value;
    auto& prefs = engine::PrefsStore::Instance();
    prefs.SetInt(ConversionValueKey, value);
    prefs.Save();
}
