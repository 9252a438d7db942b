/*
 * Dresses one calendar slot for its gift. InitSlot stores the gift, then either paints the claimed
 * look and stops, or takes the picture from the manager's handler for that kind and leaves marker
 * and caption to the subclass overrides. OnClaim raises one static event shared by all slots, so a
 * subscriber is not told which slot it came from.
 */
#include "meta_features/daily_reward/gift_slot.h"

#include "meta_features/daily_reward/daily_reward_manager.h"
#include "meta_features/daily_reward/reward_handler.h"

void GiftSlot::SetText(engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->SetText(value);
}

void GiftSlot::ShowMarker(bool on) {
    if (auto* marker = m_currentDayHolder.get()) marker->SetActive(on);
}

bool GiftSlot::markerShown() const {
    const engine::GameObject* marker = m_currentDayHolder.get();
    return marker && marker->activeSelf();
}

void GiftSlot::InitSlot(const RewardItemData& data, bool isSelected, bool isCollected) {
    _data = data;
    // Hidden before the branch because a claimed slot returns without reaching SetSelectedState,
    // and yesterday's marker would stay on.
    ShowMarker(false);
    if (isCollected) {
        if (auto* picture = m_rewardHolder.get()) picture->SetSprite(m_tickSprite);
        if (auto* background = m_rewardBackground.get()) background->SetSprite(m_claimedSprite);
        if (auto* day = m_dayText.get()) {
            day->SetText(ClaimedText);
            day->SetColor(ClaimedTextColor);
        }
        SetText(m_descriptionText, "");
        return;
    }
    const DailyRewardManager* manager = DailyRewardManager::Instance();
    const RewardHandler* handler = manager ? manager->GetRewardHandler(data.itemType) : nullptr;
    // Without a manager or a handler for the kind the sprite id is empty, but marker and caption
    // are still set.
    if (auto* picture = m_rewardHolder.get()) picture->SetSprite(handler ? handler->GetSprite(data) : std::string());
    SetSelectedState(isSelected);
    SetDescription();
}

void GiftSlot::OnClaim() { OnGiftActionComplete.Invoke(); }

void DailyRewardSlot::SetDescription() { SetText(m_descriptionText, _data.GetTextWithFormat()); }

void GrandPrizeSlot::SetDescription() { SetText(m_descriptionText, "-" + _data.GetTextWithFormat()); }
