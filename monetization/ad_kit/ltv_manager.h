#pragma once
// The player's lifetime value: ad revenue, purchase revenue and the attribution conversion
// value, kept in the engine's preferences store (amounts as text of the double, so a restart
// reads back exactly what was summed). Ad revenue also drives the SDK's revenue milestones.
// One per process, created on first use; main thread only.
#include <string>

class LtvManager {
public:
    static constexpr const char* LtvKey = "LtvManagerltv_storage_key";
    static constexpr const char* ConversionValueKey = "LtvManagercv_history";
    static constexpr const char* IapLtvKey = "LtvManageriap_ltv_storage_key";
    // Set by the first purchase and never cleared, whatever the amounts say.
    static constexpr const char* BuyerKey = "LtvManageris_buyer";

    static LtvManager& GetInstance();

    double LifeTimeRevenue() const { return _lifeTimeRevenue; }
    int ConversionValue() const { return _conversionValue; }
    double IapLifetimeRevenue() const { return _iapLifetimeRevenue; }
    bool IsBuyer() const { return _isBuyer; }

    // One impression's ad revenue (US dollars).
    void UpdateRevenue(double rev);
    // One purchase's revenue: the player is a buyer from now on.
    void UpdateIAPRevenue(double rev);
    void UpdateConversionValue(int value);

    // The stored values again, as a new process would read them (a restart in tests).
    void Reload();

private:
    LtvManager() { Reload(); }
    double _lifeTimeRevenue = 0;
    int _conversionValue = -1;
    double _iapLifetimeRevenue = 0;
    bool _isBuyer = false;
};
