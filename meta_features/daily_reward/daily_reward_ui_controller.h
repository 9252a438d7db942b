#pragma once
// The daily reward screen: the calendar of gifts (claimed days, today's, later days) and
// the claim button "DailyRewardClaimButton". The claim turns the button off and raises
// GiftSlot::OnGiftActionComplete once: the screen hides, then the manager gives the gift.
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "meta_features/daily_reward/gift_slot.h"
#include "meta_features/daily_reward/reward_item_data.h"
#include "presentation/canvas_controller.h"

class DailyRewardUIController : public CanvasController {
public:
    static constexpr int DaySlots = 6;  // ordinary days; the grand prize slot comes after them

    // Fills the slots of the gifts that have one (earlier gifts claimed, activeGift today's)
    // and shows the screen.
    void Show(const DailyRewardData& data, int activeGift);
    using CanvasController::Show;
    // The slot of today's gift; none when it has none.
    GiftSlot* GetTodaySlot() const;

    // The hidden screen "DailyRewardCanvas": DaySlots day slots ("DailyRewardSlot1" ...),
    // the grand prize slot, and the claim button, under root.
    static DailyRewardUIController* Create(engine::World& world, engine::Transform& root);

    std::vector<engine::Ref<GiftSlot>> m_rewardSlots;
    engine::Ref<engine::Button> m_claimButton;

    int activeGift() const { return _activeGift; }

private:
    void Claim();

    DailyRewardData _data;
    int _activeGift = 0;
    engine::EventToken _hideToken;
};
