#pragma once
// One day of the gift calendar on the daily reward screen. A claimed day shows the tick,
// the claimed background and "Claimed!"; any other day its gift's picture and caption, and
// today's day its marker.
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "meta_features/daily_reward/reward_item_data.h"

class GiftSlot : public engine::Component {
public:
    static constexpr const char* ClaimedText = "Claimed!";
    static constexpr glm::vec4 ClaimedTextColor{0.57f, 0.56f, 0.62f, 1.f};

    // The claim was pressed: the screen hides, then the manager gives the gift.
    inline static engine::Event<> OnGiftActionComplete;

    void InitSlot(const RewardItemData& data, bool isSelected, bool isCollected);
    void OnClaim();
    virtual void SetDescription() {}
    virtual void SetSelectedState(bool /*isSelected*/) {}

    const RewardItemData& reward() const { return _data; }
    bool markerShown() const;

    std::string m_claimedSprite = "gift_claimed";
    std::string m_tickSprite = "icon_tick";
    engine::Ref<engine::Image> m_rewardHolder;
    engine::Ref<engine::Image> m_rewardBackground;
    engine::Ref<engine::Text> m_descriptionText;
    engine::Ref<engine::Text> m_dayText;
    engine::Ref<engine::GameObject> m_currentDayHolder;

protected:
    void SetText(engine::Ref<engine::Text>& text, const std::string& value);
    void ShowMarker(bool on);

    RewardItemData _data;
};

// An ordinary day: the gift's caption.
class DailyRewardSlot : public GiftSlot {
public:
    void SetDescription() override;
    void SetSelectedState(bool isSelected) override { ShowMarker(isSelected); }
};

// The big last day: "-" before the gift's caption.
class GrandPrizeSlot : public GiftSlot {
public:
    void SetDescription() override;
    void SetSelectedState(bool isSelected) override { ShowMarker(isSelected); }
};
