/*
 * Keeps the mediation SDK and the bidder in one process-wide pair that Use replaces as a whole,
 * and names the ad formats.
 */
#include "monetization/ad_kit/ad_kit_services.h"

namespace {

struct Services {
    std::shared_ptr<IAdMediationSdk> mediation;
    std::shared_ptr<IDisplayAdBidder> bidder;
};

// A function-local static is built on first call, whatever the order of static initialisation.
Services& Current() {
    static Services s;
    return s;
}

}  // namespace

void AdKitServices::Use(std::shared_ptr<IAdMediationSdk> mediation, std::shared_ptr<IDisplayAdBidder> bidder) {
    Current() = {std::move(mediation), std::move(bidder)};
}

// Returns a shared owner, so a caller's copy outlives a later Use or Reset.
std::shared_ptr<IAdMediationSdk> AdKitServices::Mediation() { return Current().mediation; }
std::shared_ptr<IDisplayAdBidder> AdKitServices::Bidder() { return Current().bidder; }

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "unknown";
}
