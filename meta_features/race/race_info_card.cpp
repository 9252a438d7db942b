/*
 * Fills one standings row, skipping any text or image that is not set.
 */
#include "meta_features/race/race_info_card.h"

#include "meta_features/race/race_manager.h"

void RaceInfoCard::SetTexT(int level, const std::string& name, int reward) {
    if (auto* text = m_levelText.get()) text->SetText(std::to_string(level));
    if (auto* text = m_nameText.get()) text->SetText(name);
    auto* race = RaceManager::Instance();
    const int target = race ? race->GetRaceLevelCount() : 0;
    // The target is tested before the division: level 5 of 20 fills 0.25, and without a race the
    // bar is empty.
    if (auto* fill = m_fillImage.get())
        fill->SetFillAmount(target > 0 ? static_cast<float>(level) / static_cast<float>(target) : 0.f);
    if (reward != -1)
        if (auto* text = m_moneyText.get()) text->SetText("+" + std::to_string(reward));
}
