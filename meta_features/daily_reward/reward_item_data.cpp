/*
 * Turns a gift's amount into the whole number the handlers use and into the text of its caption.
 */
#include "meta_features/daily_reward/reward_item_data.h"

#include <charconv>
#include <cmath>

#include "foundation/extensions/math_extensions.h"

int RewardItemData::amountInt() const { return MathExtensions::ClampToInt(amount); }

std::string RewardItemData::FormatAmount(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Fixed format keeps exponents out of the caption: 1000000 is written in full, not as 1e+06.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::to_string(value);
}

std::string RewardItemData::GetTextWithFormat() const {
    const std::string text = FormatAmount(amount);
    if (description.empty()) return text;
    std::string out;
    const std::string token = AmountToken;
    size_t from = 0;
    for (size_t at = description.find(token); at != std::string::npos; at = description.find(token, from)) {
        out.append(description, from, at - from).append(text);
        // The search goes on behind the token in the description, so inserted text is not scanned
        // again. With no token, from stays 0 and the whole description is copied below.
        from = at + token.size();
    }
    return out.append(description, from, std::string::npos);
}
