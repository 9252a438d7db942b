#pragma once
// Forwards ad revenue in batches to the social network as purchases. The first batch goes
// only within 24 hours of the first app open, once the unsent revenue reaches the threshold;
// after it every batch of `frequency` (a percentage of the threshold) goes, with no time
// limit. Revenue earned after the first 24 hours without a first batch stays unsent. What
// it keeps is in the engine's preferences store, saved after each write (amounts as text of
// the double). One per process; main thread only.
#include <memory>
#include <string>

struct MediationAdInfo;

class RevenueForwardingUtils {
public:
    static constexpr const char* Tag = "RevenueForwardingUtils";
    static constexpr const char* RevenueToSendKey = "revenue_to_send_key";
    static constexpr const char* LtvKey = "ltv_storage_key";
    static constexpr const char* LockKey = "revenue_forwarding_lock_key";
    static constexpr const char* FirstForwardKey = "first_forward_key";
    static constexpr int64_t FirstForwardWindowMs = 24LL * 60 * 60 * 1000;

    // The first call creates it with these values; later calls keep them.
    static RevenueForwardingUtils& GetInstance(double threshold, int frequencyPercentage);
    // The instance, or null before the first GetInstance.
    static RevenueForwardingUtils* Instance();
    // A restart in tests: the next GetInstance creates it again from the stored values.
    static void Forget();

    void UpdateRevenue(const MediationAdInfo& impression);
    void UpdateRevenue(double revenue);
    // Sends the amount when unlocked; then the lower threshold holds and the lock closes.
    void ForwardRevenue(double amount);
    void SetLock(bool unlocked);
    // Whether now is within 24 hours of the SDK's first open (false when it has none).
    static bool IsInFirst24Hours();

    double threshold() const { return _threshold; }
    double frequency() const { return _frequency; }
    double revenueToSend() const { return _revenueToSend; }
    double lifeTimeRevenue() const { return _lifeTimeRevenue; }
    bool isRevenueForwardingUnlocked() const { return _isRevenueForwardingUnlocked; }
    bool firstForwarding() const { return _firstForwarding; }

private:
    RevenueForwardingUtils(double threshold, int frequencyPercentage);
    static std::unique_ptr<RevenueForwardingUtils>& Shared();

    double _threshold;
    double _frequency;
    double _revenueToSend = 0;
    double _lifeTimeRevenue = 0;
    bool _isRevenueForwardingUnlocked = false;
    bool _firstForwarding = false;
};
