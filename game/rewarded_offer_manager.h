#pragma once
// Offers the bubble, the skip-level and the coin screens, in that order, each time a level
// has been initialised, and the merge bubble offer after every merge; each decides itself
// whether it opens.
#include <memory>

#include "engine/event.h"
#include "engine/object.h"
#include "foundation/scene_singleton.h"
#include "merge_board/bubble_offer_controller.h"

class CoinOfferCanvasController;
class SkipLevelCanvasController;

class RewardedOfferManager : public SceneSingleton<RewardedOfferManager> {
public:
    void ShowSkipCanvas();
    void ShowCoinOffer();
    BubbleOfferController* GetBubbleOfferController() const { return _bubbleOfferController.get(); }
    const BubbleOfferData& GetBubbleOfferData() const { return _bubbleOfferController->GetBubbleOfferData(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokens _tokens;
    std::unique_ptr<BubbleOfferController> _bubbleOfferController;
    // A screen not found is looked up again at the next level.
    engine::Ref<CoinOfferCanvasController> _coinOfferCanvas;
    engine::Ref<SkipLevelCanvasController> _skipLevelCanvas;
};
