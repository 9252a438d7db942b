#include "foundation/number_converter.h"

#include "foundation/number_format.h"

namespace {

struct Suffix {
    double scale;
    const char* text;
};
constexpr Suffix kSuffixes[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};

std::string Convert(double v, int scaledDecimals) {
    if (v == 0) return "0";
    for (const auto& s : kSuffixes)
        if (v >= s.scale) return FormatOptionalDigits(v / s.scale, scaledDecimals) + s.text;
    return FormatOptionalDigits(v, 2);
}

}  // namespace

std::string NumberConverter::ConvertToKMB_Format(double v) { return Convert(v, 2); }

std::string NumberConverter::ConvertToKMB_Format_Integer(double v) { return Convert(v, 0); }
