/*
 * Spreads a row's items over its fixed card slots and refreshes the ones in use.
 */
#include "meta_features/challenge/challenge_card_group.h"

#include "engine/game_object.h"

void ChallengeCardGroup::Init(const std::vector<IVeskScrollerData*>& items) {
    for (size_t k = 0; k < m_challengeCardList.size(); ++k) {
        ChallengeCard* card = m_challengeCardList[k].get();
        if (!card) continue;
        // With three slots and two items, slot 2 gets null and is cleared; an item of another kind
        // is treated the same.
        const auto* item = k < items.size() ? dynamic_cast<const ChallengeScrollData*>(items[k]) : nullptr;
        if (!item) {
            card->Clear();
            continue;
        }
        card->gameObject().SetActive(true);
        card->Init(*item);
    }
}

void ChallengeCardGroup::Refresh() {
    // Clear deactivates unused slots, so they are passed over here.
    for (auto& ref : m_challengeCardList)
        if (ChallengeCard* card = ref.get(); card && card->gameObject().activeSelf()) card->Refresh();
}
