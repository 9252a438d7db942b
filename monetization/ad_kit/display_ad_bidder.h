#pragma once
// The outside display-ad bidding SDK: asked once for the first interstitial and rewarded
// ads and for every banner; its answer goes to the mediation SDK as local data. Callbacks
// come on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct BidResponse {
    std::string Description;
};
struct BidError {
    std::string Message;
};

class IDisplayAdBidder {
public:
    using OnBid = std::function<void(std::shared_ptr<BidResponse>)>;
    using OnFail = std::function<void(std::shared_ptr<BidError>)>;

    virtual ~IDisplayAdBidder() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetMediationNetwork() = 0;
    virtual void SetCustomMraidPolicy() = 0;
    virtual void SetSupportedMraidVersions(const std::vector<std::string>& versions) = 0;
    virtual void RequestVideoBid(int width, int height, const std::string& slotId, OnBid onBid, OnFail onFail) = 0;
    virtual void RequestBannerBid(int width, int height, const std::string& slotId, OnBid onBid, OnFail onFail) = 0;
};
