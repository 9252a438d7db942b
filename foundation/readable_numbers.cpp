#include "foundation/readable_numbers.h"

#include "foundation/number_format.h"

namespace {

struct Band {
    double below;     // the band holds n < below
    double offset;    // half of the last shown unit
    int thousands;    // how often the pattern divides by 1000
    int decimals;
    const char* suffix;
};
constexpr Band kBands[] = {
    {1e5, 50, 1, 1, "K"},       {1e6, 500, 1, 0, "K"},       {1e7, 5000, 2, 2, "M"},
    {1e8, 50000, 2, 1, "M"},    {1e9, 500000, 2, 0, "M"},
};
constexpr Band kBillions = {0, 5000000, 3, 2, "B"};

}  // namespace

std::string ReadableNumbers::FormatNumber(double n) {
    if (!(n > 99999)) return FormatGeneral(n);
    const Band* band = &kBillions;
    for (const auto& b : kBands)
        if (n < b.below) {
            band = &b;
            break;
        }
    return FormatOptionalDigits(n - band->offset, band->decimals, band->thousands) + band->suffix;
}
