#include "foundation/number_converter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/application.h"
#include "foundation/number_format.h"

namespace {

struct Suffix {
    double scale;
    int thousands;  // scale = 1000^thousands
    const char* text;
};
constexpr Suffix kSuffixes[] = {{1e12, 4, "T"}, {1e9, 3, "B"}, {1e6, 2, "M"}, {1e3, 1, "K"}};

// A whole amount below 1e15 is scaled in decimal: its quotient has at most 15 digits, which
// the division's double carries to the same 15 digits, so the text is the same.
std::string Scaled(double v, const Suffix& s, int scaledDecimals) {
    if (v < 1e15 && v == std::floor(v)) return FormatOptionalDigits(v, scaledDecimals, s.thousands) + s.text;
    return FormatOptionalDigits(v / s.scale, scaledDecimals) + s.text;
}

std::string Written(double v, int scaledDecimals) {
    if (v == 0) return "0";
    for (const auto& s : kSuffixes)
        if (v >= s.scale) return Scaled(v, s, scaledDecimals);
    return FormatOptionalDigits(v, 2);
}

// Prices and counters show the same few amounts again and again (a shop row writes its
// prices at every level start): the last texts are kept, with the separator they used.
std::string Convert(double v, int scaledDecimals) {
    struct Kept {
        double value;
        int decimals;
        char separator;
        std::string text;
    };
    constexpr size_t kKept = 16;
    thread_local std::array<Kept, kKept> kept{};
    thread_local size_t count = 0, next = 0;
    const char separator = engine::Application::decimalSeparator();
    for (size_t i = 0; i < count; ++i)
        if (kept[i].value == v && kept[i].decimals == scaledDecimals && kept[i].separator == separator)
            return kept[i].text;
    Kept& slot = kept[next];
    slot = {v, scaledDecimals, separator, Written(v, scaledDecimals)};
    next = (next + 1) % kKept;
    count = std::max(count, next == 0 ? kKept : next);
    return slot.text;
}

}  // namespace

std::string NumberConverter::ConvertToKMB_Format(double v) { return Convert(v, 2); }

std::string NumberConverter::ConvertToKMB_Format_Integer(double v) { return Convert(v, 0); }
