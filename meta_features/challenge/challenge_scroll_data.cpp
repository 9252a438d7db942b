/*
 * Names the card group as the cell type that displays a challenge item.
 */
#include "meta_features/challenge/challenge_scroll_data.h"

#include "meta_features/challenge/challenge_card_group.h"

VeskCellViewType ChallengeScrollData::GetCellViewType() const { return VeskCellViewType::Of<ChallengeCardGroup>(); }
