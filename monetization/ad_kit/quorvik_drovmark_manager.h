#pragma once
// The ad kit's adapter with the publisher SDK core: the lifetime-value calls of the SDK go to
// LtvManager. Registered once with the running core when the game's first scene loads.
#include <string>

#include "foundation/sdk/drovmark_adapters.h"

class QuorvikDrovmarkManager : public IAdsDrovmarkAdapter {
public:
    static constexpr const char* NoCoreWarning =
        "QuorvikAds failed to load due to uninitialized DrovmarkCore. Check scene loading order.";

    // Registers one with the running core (none when it has one); warns without a core.
    static void FirstSceneLoading();

    // The mediation SDK keeps no event stream of its own here.
    void TrackEvent(const std::string&, const AdapterTextMap&) override {}
    // isCvServiceEnabled is not used.
    void LogLtv(double usdPrice, bool isCvServiceEnabled) override;
    void LogIapLtv(double usdPrice) override;
};
