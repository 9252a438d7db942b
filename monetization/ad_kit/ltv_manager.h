#pragma once
// Partial: only the two values segment targeting reads (lifetime ad revenue and whether the
// player bought); revenue updates and milestone events come with the revenue reporting.
//
// The player's lifetime value, kept in the SDK's own preferences.
class LtvManager {
public:
    static constexpr const char* LtvKey = "LtvManagerltv_storage_key";
    static constexpr const char* IapLtvKey = "LtvManageriap_ltv_storage_key";

    static LtvManager& GetInstance();

    float LifeTimeRevenue() const;
    // Read when the manager is created: the purchase revenue stored then is above 0.
    bool IsBuyer() const { return _isBuyer; }

    // The stored values again (a new player in tests).
    void Reload();

private:
    LtvManager() { Reload(); }
    bool _isBuyer = false;
};
