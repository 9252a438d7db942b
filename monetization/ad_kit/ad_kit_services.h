#pragma once
// Where the wrapper finds the outside SDKs: the ones a test or the stand-in network put
// here. Main thread only.
#include <memory>

#include "monetization/ad_kit/ad_mediation_sdk.h"
#include "monetization/ad_kit/display_ad_bidder.h"

class AdKitServices {
public:
    static void Use(std::shared_ptr<IAdMediationSdk> mediation, std::shared_ptr<IDisplayAdBidder> bidder);
    static void Reset() { Use(nullptr, nullptr); }
    static std::shared_ptr<IAdMediationSdk> Mediation();
    static std::shared_ptr<IDisplayAdBidder> Bidder();
};
