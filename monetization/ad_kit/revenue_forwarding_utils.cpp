/*
 * Collects ad revenue in a stored balance and reports it as one purchase when the balance reaches
 * the current threshold. UpdateRevenue adds to the totals, decides the lock and calls
 * ForwardRevenue, which sends only when unlocked and then empties the balance and lowers the
 * threshold. The totals and both flags are written to preferences as they change, and the
 * constructor reads them back, so a restart continues from the same state.
 */
#include "monetization/ad_kit/revenue_forwarding_utils.h"

#include <strings.h>

#include "engine/prefs_store.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/level_monitor.h"
#include "foundation/sdk/params.h"
#include "foundation/sdk/social_network_sdk.h"
#include "foundation/sdk/utils.h"
#include "monetization/ad_kit/ad_mediation_sdk.h"
#include "monetization/ad_kit/stored_amount.h"

namespace {

bool ReadFlag(const char* key) {
    // A key that was never written reads as false. Case is ignored, so the "True" that WriteFlag
    // stores is recognized.
    return strcasecmp(engine::PrefsStore::Instance().GetString(key, "false").c_str(), "true") == 0;
}

void WriteFlag(const char* key, bool on) {
    auto& prefs = engine::PrefsStore::Instance();
    prefs.SetString(key, on ? "True" : "False");
    prefs.Save();
}

}  // namespace

std::unique_ptr<RevenueForwardingUtils>& RevenueForwardingUtils::Shared() {
    static std::unique_ptr<RevenueForwardingUtils> instance;
    return instance;
}

RevenueForwardingUtils& RevenueForwardingUtils::GetInstance(double threshold, int frequencyPercentage) {
    auto& instance = Shared();
    // The constructor is private, which std::make_unique can't reach, hence the plain new.
    if (!instance) instance.reset(new RevenueForwardingUtils(threshold, frequencyPercentage));
    return *instance;
}

RevenueForwardingUtils* RevenueForwardingUtils::Instance() { return Shared().get(); }

void RevenueForwardingUtils::Forget() { Shared().reset(); }

RevenueForwardingUtils::RevenueForwardingUtils(double threshold, int frequencyPercentage)
    : _threshold(threshold), _frequency(frequencyPercentage * threshold / 100.0) {
    _revenueToSend = StoredAmount::Read(RevenueToSendKey);
    _lifeTimeRevenue = StoredAmount::Read(LtvKey);
    _isRevenueForwardingUnlocked = ReadFlag(LockKey);
    _firstForwarding = ReadFlag(FirstForwardKey);
    // Once a first batch has gone out, a restart must go on with the smaller amount and not the
    // full threshold passed in.
    if (_firstForwarding) _threshold = _frequency;
    DrovmarkLog::Log(Tag, std::string("_isRevenueForwardingUnlocked value = ") +
                              (_isRevenueForwardingUnlocked ? "True" : "False"));
}

void RevenueForwardingUtils::UpdateRevenue(const MediationAdInfo& impression) { UpdateRevenue(impression.Revenue); }

// With a threshold of 10 and a frequency of 2, revenues of 6 and 5 within the first day send 11 at
// the second call. A later 1.5 waits, and another 0.5 sends 2.
void RevenueForwardingUtils::UpdateRevenue(double revenue) {
    _lifeTimeRevenue += revenue;
    _revenueToSend += revenue;
    StoredAmount::Write(LtvKey, _lifeTimeRevenue);
    StoredAmount::Write(RevenueToSendKey, _revenueToSend);
    // The time window matters only until the first batch. Outside it, without one, the lock stays
    // closed while the balance keeps growing.
    if (IsInFirst24Hours() || _firstForwarding)
        SetLock(_revenueToSend >= _threshold);
    else
        SetLock(false);
    ForwardRevenue(_revenueToSend);
}

void RevenueForwardingUtils::ForwardRevenue(double amount) {
    if (!_isRevenueForwardingUnlocked) return;
    SocialNetworkSdk::Get().LogPurchase(static_cast<float>(amount), "USD");
    // Built before the state changes below, so the event reports the threshold this batch had to
    // reach and not the lowered one.
    Params params = Params::New()
                        .Set("lifetime_revenue", _lifeTimeRevenue)
                        .Set("revenue_to_send", amount)
                        .Set("frequency", _frequency)
                        .Set("threshold", _threshold);
    Drovmark::Event("sn_revenue_forwarding", LevelMonitor::GetInstance().current().level, &params);
    _revenueToSend = 0;
    StoredAmount::Write(RevenueToSendKey, _revenueToSend);
    _firstForwarding = true;
    _threshold = _frequency;
    WriteFlag(FirstForwardKey, true);
    SetLock(false);
}

void RevenueForwardingUtils::SetLock(bool unlocked) {
    _isRevenueForwardingUnlocked = unlocked;
    WriteFlag(LockKey, unlocked);
}

bool RevenueForwardingUtils::IsInFirst24Hours() {
    const std::string text = Utils::ReadFromFile(DrovmarkConstants::FIRST_OPEN_TS);
    if (text.empty()) return false;
    const int64_t firstOpen = Utils::ReadLongFromFile(DrovmarkConstants::FIRST_OPEN_TS, 0);
    // The comparison is strict, so exactly 24 hours after the first open is already outside the
    // window.
    return Utils::Timestamp() - firstOpen < FirstForwardWindowMs;
}
