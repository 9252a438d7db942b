/*
 * Turns upgrade kinds into their names and back, with ToString as the single source of the
 * spelling.
 */
#include "merge_board/incremental/data_type.h"

std::string ToString(DataType type) {
    switch (type) {
        case DataType::BuyHarpoon: return "BuyHarpoon";
        case DataType::BuyHarpoonRewarded: return "BuyHarpoonRewarded";
    }
    return std::to_string(static_cast<int>(type));
}

std::optional<DataType> ParseDataType(std::string_view text) {
    // A new kind must be added here too, or its name won't parse.
    for (DataType type : {DataType::BuyHarpoon, DataType::BuyHarpoonRewarded})
        if (text == ToString(type)) return type;
    return std::nullopt;
}
