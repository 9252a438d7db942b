#pragma once
// The upgrade kinds of the buy buttons. The member names key the saved progress, the
// remote table and analytics: never rename or renumber.
#include <optional>
#include <string>
#include <string_view>

enum class DataType {
    BuyHarpoon = 0,
    BuyHarpoonRewarded = 1,
};

// The member name; a value outside the enumeration as its number.
std::string ToString(DataType type);
// The kind whose member name is exactly text; nothing for any other text.
std::optional<DataType> ParseDataType(std::string_view text);
