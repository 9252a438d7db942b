#pragma once
// Offers the skip-level and coin screens each time a level has been initialised; each
// screen decides itself whether it opens.
#include "engine/event.h"
#include "engine/object.h"
#include "foundation/scene_singleton.h"

class CoinOfferCanvasController;
class SkipLevelCanvasController;

class RewardedOfferManager : public SceneSingleton<RewardedOfferManager> {
public:
    void ShowSkipCanvas();
    void ShowCoinOffer();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokens _tokens;
    // A screen not found is looked up again at the next level.
    engine::Ref<CoinOfferCanvasController> _coinOfferCanvas;
    engine::Ref<SkipLevelCanvasController> _skipLevelCanvas;
};
