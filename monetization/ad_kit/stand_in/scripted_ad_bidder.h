/*
 * Setup calls go to calls as text and bid requests to requests, both in the order they arrive. The
 * order between the two lists is not kept.
 */
#pragma once
// The display-ad bidder for tests: records what is asked and answers when the test says.
#include <string>
#include <vector>

#include "monetization/ad_kit/display_ad_bidder.h"

class ScriptedAdBidder : public IDisplayAdBidder {
public:
    struct Request {
        std::string kind;  // "video" or "banner"
        int width = 0, height = 0;
        std::string slotId;
        // A test answers by running onBid or onFail of the stored request; until then the asking
        // code sees a bid still pending.
        OnBid onBid;
        OnFail onFail;
    };
    // One line per setup call, the name first and then its arguments; bid requests do not appear
    // here.
    std::vector<std::string> calls;
    std::vector<Request> requests;

    void Initialize(const std::string& appId) override { calls.push_back("Initialize " + appId); }
    void SetMediationNetwork() override { calls.push_back("SetMediationNetwork"); }
    void SetCustomMraidPolicy() override { calls.push_back("SetCustomMraidPolicy"); }
    void SetSupportedMraidVersions(const std::vector<std::string>& versions) override;
    void RequestVideoBid(int width, int height, const std::string& slotId, OnBid onBid, OnFail onFail) override;
    void RequestBannerBid(int width, int height, const std::string& slotId, OnBid onBid, OnFail onFail) override;
};
