#pragma once
// Ad format names as the publisher's ad records and revenue calls spell them.

struct QVAdFormat {
    static constexpr const char* Interstitial = "Fullscreen";
    static constexpr const char* RewardedAd = "Rewarded Video";
    static constexpr const char* Banner = "Banner";
};
