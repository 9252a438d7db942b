#pragma once
// One row of the challenge menu, a page of its list: three cards; card k shows item k of
// its page, and a card without an item is hidden.
#include <vector>

#include "engine/object.h"
#include "meta_features/challenge/challenge_card.h"
#include "meta_features/challenge/challenge_scroll_data.h"
#include "presentation/vesk_scroller_cell_view.h"

class ChallengeCardGroup : public VeskScrollerCellView {
public:
    static constexpr int CardsPerRow = 3;

    void Init(const std::vector<IVeskScrollerData*>& items) override;
    int GetCellViewItemCount() const override { return CardsPerRow; }
    void Refresh();

    std::vector<engine::Ref<ChallengeCard>> m_challengeCardList;
};
