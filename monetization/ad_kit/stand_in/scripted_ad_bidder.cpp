/*
 * Writes setup calls down as text and keeps bid requests with their callbacks, so a test can
 * answer them later.
 */
#include "monetization/ad_kit/stand_in/scripted_ad_bidder.h"

void ScriptedAdBidder::SetSupportedMraidVersions(const std::vector<std::string>& versions) {
    std::string text = "SetSupportedMraidVersions";
    // Versions "2.0" and "3.0" give "SetSupportedMraidVersions 2.0 3.0".
    for (auto& v : versions) text += " " + v;
    calls.push_back(text);
}

void ScriptedAdBidder::RequestVideoBid(int width, int height, const std::string& slotId, OnBid onBid, OnFail onFail) {
    // Neither callback runs here; both are moved into the request and wait for the test.
    requests.push_back({"video", width, height, slotId, std::move(onBid), std::move(onFail)});
}

void ScriptedAdBidder::RequestBannerBid(int width, int height, const std::string& slotId, OnBid onBid,
                                        OnFail onFail) {
    requests.push_back({"banner", width, height, slotId, std::move(onBid), std::move(onFail)});
}
