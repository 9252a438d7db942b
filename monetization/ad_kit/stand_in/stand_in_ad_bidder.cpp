/*
 * Answers both kinds of bid request through one helper, inside the request call itself, so the
 * callback has already run when the request returns.
 */
#include "monetization/ad_kit/stand_in/stand_in_ad_bidder.h"

#include <string>

namespace {

void Answer(int width, int height, const std::string& slotId, const IDisplayAdBidder::OnBid& onBid,
            const IDisplayAdBidder::OnFail& onFail) {
    if (slotId.empty()) {
        if (onFail) onFail(std::make_shared<BidError>(BidError{"No slot id"}));
        return;
    }
    if (onBid)
        onBid(std::make_shared<BidResponse>(
            BidResponse{"stand-in bid " + std::to_string(width) + "x" + std::to_string(height)}));
}

}  // namespace

void StandInAdBidder::RequestVideoBid(int width, int height, const std::string& slotId, OnBid onBid, OnFail onFail) {
    Answer(width, height, slotId, onBid, onFail);
}

void StandInAdBidder::RequestBannerBid(int width, int height, const std::string& slotId, OnBid onBid,
                                       OnFail onFail) {
    Answer(width, height, slotId, onBid, onFail);
}
