#pragma once
// The built-in stand-in bidder: every bid request is answered at once with a test bid.
#include "monetization/ad_kit/display_ad_bidder.h"

class StandInAdBidder : public IDisplayAdBidder {
public:
    void Initialize(const std::string&) override {}
    void SetMediationNetwork() override {}
    void SetCustomMraidPolicy() override {}
    void SetSupportedMraidVersions(const std::vector<std::string>&) override {}
    void RequestVideoBid(int width, int height, const std::string& slotId, OnBid onBid, OnFail onFail) override;
    void RequestBannerBid(int width, int height, const std::string& slotId, OnBid onBid, OnFail onFail) override;
};
