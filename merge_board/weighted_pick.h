#pragma once
// The board's weighted picks (bubble offers, shop tiers): rows by `probability`, highest
// first (equal weights keep their order), walked with a running sum; the first row whose
// sum reaches the roll is picked, and past the whole sum the lightest row. Null for none.
//
//   const TierRandom* row = PickByWeight(tier.tierRandomList, 42.f);
#include <algorithm>
#include <vector>

template <class Row>
const Row* PickByWeight(const std::vector<Row>& rows, float roll) {
    if (rows.empty()) return nullptr;
    std::vector<const Row*> order;
    order.reserve(rows.size());
    for (const Row& row : rows) order.push_back(&row);
    std::stable_sort(order.begin(), order.end(), [](const Row* a, const Row* b) { return a->probability > b->probability; });
    float sum = 0.f;
    for (const Row* row : order) {
        sum += row->probability;
        if (roll <= sum) return row;
    }
    return order.back();
}
