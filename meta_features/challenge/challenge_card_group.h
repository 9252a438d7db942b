#pragma once
// One row of the challenge menu: three cards; card k shows item k of its row, and a card
// without an item is hidden.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "meta_features/challenge/challenge_card.h"
#include "meta_features/challenge/challenge_scroll_data.h"

class ChallengeCardGroup : public engine::Component {
public:
    static constexpr int CardsPerRow = 3;

    void Init(const std::vector<ChallengeScrollData>& items);
    static int GetCellViewItemCount() { return CardsPerRow; }
    void Refresh();

    std::vector<engine::Ref<ChallengeCard>> m_challengeCardList;
};
