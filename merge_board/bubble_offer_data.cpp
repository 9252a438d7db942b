/*
 * Makes the table's random choices from the generator or roll passed in, keeping no state of its
 * own.
 */
#include "merge_board/bubble_offer_data.h"

#include "merge_board/weighted_pick.h"

int BubbleOfferData::GetOfferLevelDifference(std::mt19937& random) const {
    // The distribution requires its lower bound not to exceed the upper.
    if (offerLevelDifferenceMax <= offerLevelDifferenceMin) return offerLevelDifferenceMin;
    return std::uniform_int_distribution<int>(offerLevelDifferenceMin, offerLevelDifferenceMax)(random);
}

const BubbleRandomData* BubbleOfferData::PickRandom(int r) const {
    return PickByWeight(BubbleRandomDatas, static_cast<float>(r));
}
