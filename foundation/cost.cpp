/*
 * Turns a cost string such as "Gold_250" into a type and an integer amount. Both constructors,
 * Initialize and, while the amount is zero, GetItemCost run the same Parse, which lowercases a
 * copy, splits it at underscores and reads the second piece as the number. A malformed or
 * out-of-range amount throws, even from a constructor, while an unknown type word is only logged.
 */
#include "foundation/cost.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        // Empty pieces are kept, so "gold_" yields "gold" and "", and ParseAmount then rejects the
        // empty amount.
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A decimal integer with optional surrounding blanks and sign, as data writers type it.
int ParseAmount(const std::string& part, const std::string& raw) {
    size_t b = 0, e = part.size();
    while (b < e && IsSpace(part[b])) ++b;
    while (e > b && IsSpace(part[e - 1])) --e;
    // from_chars accepts a leading minus but not a plus, so the plus is skipped here.
    if (b < e && part[b] == '+') ++b;
    int value = 0;
    const char* first = part.data() + b;
    const char* last = part.data() + e;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("Cost amount out of range: " + raw);
    // Comparing end with last rejects trailing text: "12x" reads 12, then throws.
    if (first == last || ec != std::errc() || end != last)
        throw std::invalid_argument("Cost amount is not an integer: " + raw);
    return value;
}

}  // namespace

Cost::Cost(std::string rawCost) : cost(std::move(rawCost)) { Parse(); }

Cost::Cost(std::string rawCost, std::string id) : cost(std::move(rawCost)), _itemIdentifier(std::move(id)) { Parse(); }

void Cost::Initialize() { Parse(); }

int Cost::GetItemCost() {
    if (_itemCost == 0) Parse();
    return _itemCost;
}

void Cost::Parse() {
    std::string lower = cost;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::vector<std::string> parts = Split(lower, '_');
    // Without an underscore the amount keeps its previous value.
    if (parts.size() < 2) {
        _costType = CostType::None;
        return;
    }
    const std::string& word = parts[0];
    if (word == "currency") {
        _itemCost = ParseAmount(parts[1], cost);
        _costType = CostType::Currency;
    } else if (word == "ad") {
        _itemCost = ParseAmount(parts[1], cost);
        _costType = CostType::Ad;
    } else {
        _itemCost = ParseAmount(parts[1], cost);
        if (word == "gold") {
            _costType = CostType::Gold;
        } else {
            // The amount stays set: "gem_5" gives 5 with type None.
            _costType = CostType::None;
            engine::Log::Error("Cost Parsing Failed " + cost);
        }
    }
}
