#include "meta_features/challenge/challenge_card_group.h"

#include "engine/game_object.h"

void ChallengeCardGroup::Init(const std::vector<ChallengeScrollData>& items) {
    for (size_t k = 0; k < m_challengeCardList.size(); ++k) {
        ChallengeCard* card = m_challengeCardList[k].get();
        if (!card) continue;
        const bool has = k < items.size();
        card->gameObject().SetActive(has);
        if (has) card->Init(items[k]);
    }
}

void ChallengeCardGroup::Refresh() {
    for (auto& ref : m_challengeCardList)
        if (ChallengeCard* card = ref.get(); card && card->gameObject().activeSelf()) card->Refresh();
}
