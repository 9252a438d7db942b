/*
 * Turns a kind into the text used in names, with a number for values outside the enumeration.
 */
#include "merge_board/grid_object_type.h"

std::string ToString(GridObjectType type) {
    switch (type) {
        case GridObjectType::Hook: return "Hook";
        case GridObjectType::Chest: return "Chest";
        case GridObjectType::Cash: return "Cash";
        case GridObjectType::BubbleOffer: return "BubbleOffer";
    }
    return std::to_string(static_cast<int>(type));
}
