#pragma once
// Partial: only what RewardedOfferManager needs so far; the full class comes later.
//
// Decides when a bubble offer is placed on the board; here only the calls the level
// relay makes, counted until the offer rules exist.

class BubbleOfferController {
public:
    // Loads the offer table.
    void Init();
    // Each time a level has been initialised.
    void ShowBubbleOffer();

    bool initialized() const { return _initialized; }
    int offerChecks() const { return _offerChecks; }

private:
    bool _initialized = false;
    int _offerChecks = 0;
};
