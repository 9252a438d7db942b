#pragma once
// One item of the challenge menu's list: a challenge with its order. Its cell is the card
// group of three cards.
#include <functional>

#include "meta_features/challenge/challenge_level_data.h"

class ChallengeScrollData {
public:
    ChallengeScrollData(ChallengeLevelData data, int order) : _data(data), _order(order) {}

    void SelectScroller(bool selected) { _selected = selected; }
    bool IsSelectedScroller() const { return _selected; }
    // Cards are not selected through the list.
    void SetSelectionListener(std::function<void(ChallengeScrollData&)>) {}
    int GetOrder() const { return _order; }
    const ChallengeLevelData& GetData() const { return _data; }

private:
    ChallengeLevelData _data;
    int _order = 0;
    bool _selected = false;
};
