#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// The game's ad rules. No ad network is wired in yet, so no interstitial is ever ready and
// a request shows nothing; requests are counted.
#include "engine/event.h"
#include "foundation/scene_singleton.h"

class AdManager : public SceneSingleton<AdManager> {
public:
    // Shows an interstitial when the ad rules allow one (never, for now).
    void DisplayInterstitial(bool isForced);
    int interstitialRequests() const { return _interstitialRequests; }

protected:
    // The game flow's level road: the level-start and before-level-end interstitial
    // chances, and the no-ads button from its remote level on.
    void Awake() override;
    void OnDestroy() override { _tokens.Clear(); }

private:
    void OnLevelStarted();
    void OnBeforeLevelEnd();
    engine::EventTokens _tokens;
    int _interstitialRequests = 0;
};
