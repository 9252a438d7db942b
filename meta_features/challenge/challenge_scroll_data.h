#pragma once
// One item of the challenge menu's list: a challenge with its order. Its cell is the card
// group of three cards.
#include "meta_features/challenge/challenge_level_data.h"
#include "presentation/ivesk_scroller_data.h"

class ChallengeScrollData : public IVeskScrollerData {
public:
    ChallengeScrollData(ChallengeLevelData data, int order) : _data(data), _order(order) {}

    void SelectScroller(bool selected) override { _selected = selected; }
    VeskCellViewType GetCellViewType() const override;
    bool IsSelectedScroller() const override { return _selected; }
    // Cards are not selected through the list.
    void SetSelectionListener(SelectionListener) override {}
    int GetOrder() const { return _order; }
    const ChallengeLevelData& GetData() const { return _data; }

private:
    ChallengeLevelData _data;
    int _order = 0;
    bool _selected = false;
};
