/*
 * Turns a double into decimal digits and a point position, then scales and rounds those digits
 * instead of the binary value. FormatOptionalDigits takes fifteen digits, shifts the point, rounds
 * and writes; FormatGeneral takes the shortest digits and writes them plainly or with an exponent.
 * Both work on the magnitude and put the sign back last, and both answer infinities and NaN before
 * any digits are made.
 */
#include "foundation/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/application.h"

namespace {

// |value| as significant digits d1 d2 ... (no trailing zeros) and the position of the
// decimal point: |value| = 0.d1d2... x 10^pointPos.
struct Decimal {
    // Empty digits stand for zero, with pointPos 0. 1234.5 is "12345" with pointPos 4.
    std::string digits;
    int pointPos = 0;
};

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.pointPos = 0;
}

// Splits "d.ddde+XX" into digits and point position.
Decimal FromScientific(const char* text, size_t len) {
    Decimal d;
    size_t i = 0;
    for (; i < len && text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits += text[i];
    int exponent = 0;
    if (i < len) {
        size_t j = i + 1;
        const bool negative = j < len && text[j] == '-';
        // from_chars accepts no plus sign, so the sign is skipped here and applied afterwards.
        if (j < len && (text[j] == '-' || text[j] == '+')) ++j;
        std::from_chars(text + j, text + len, exponent);
        if (negative) exponent = -exponent;
    }
    // Scientific text has one digit before the point, while Decimal has none: "1.5e+03" has
    // exponent 3 and becomes "15" with pointPos 4.
    d.pointPos = exponent + 1;
    StripTrailingZeros(d);
    return d;
}

Decimal FifteenDigits(double magnitude) {
    // A whole amount below 1e15 has at most 15 digits, all exact: they are its integer's
    // digits, with no printf and no locale (balances and prices are whole).
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        // Below 1e15 there are at most 15 digits, so 16 characters are enough. Zero is written as
        // "0", which StripTrailingZeros then empties.
        char digits[16];
        const size_t n =
            static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(magnitude)).ptr - digits);
        Decimal d{std::string(digits, n), static_cast<int>(n)};
        StripTrailingZeros(d);
        return d;
    }
    char buf[40];
    // One digit before the point and 14 after it make the 15 significant digits.
    int n = std::snprintf(buf, sizeof buf, "%.14e", magnitude);
    return FromScientific(buf, static_cast<size_t>(n));
}

Decimal ShortestDigits(double magnitude) {
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    return FromScientific(buf, static_cast<size_t>(res.ptr - buf));
}

// Keeps `decimals` digits after the point, the dropped part rounding half away from zero.
void RoundAt(Decimal& d, int decimals) {
    // The number of leading digits that survive. 1005 shifted by one thousand is "1005" with
    // pointPos 1; two decimals keep 3 digits, and the dropped 5 turns "100" into "101", shown as
    // 1.01.
    const int keep = d.pointPos + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first dropped place is then a zero ahead of all the digits, so the value rounds to zero.
    // At exactly 0 the first digit still decides: 0.005 becomes 0.01 at two decimals.
    if (keep < 0) {
        d.digits.clear();
        d.pointPos = 0;
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i) d.digits[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            // The carry ran past the first digit. 999.999 at two decimals turns "99999" into
            // zeros, gains a leading 1 and moves the point to 4, giving 1000.
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    StripTrailingZeros(d);
}

// Digits left and right of the point; leadingZero writes "0" for an empty whole part.
std::string Fixed(const Decimal& d, bool leadingZero) {
    const int n = static_cast<int>(d.digits.size());
    std::string whole, fraction;
    if (d.pointPos > 0) {
        whole = d.digits.substr(0, static_cast<size_t>(std::min(n, d.pointPos)));
        // Puts back the whole part's zeros that were stripped: "1" with pointPos 4 is written as
        // 1000.
        whole.append(static_cast<size_t>(std::max(0, d.pointPos - n)), '0');
        if (n > d.pointPos) fraction = d.digits.substr(static_cast<size_t>(d.pointPos));
    } else {
        fraction = std::string(static_cast<size_t>(-d.pointPos), '0') + d.digits;
    }
    if (whole.empty() && leadingZero) whole = "0";
    return fraction.empty() ? whole : whole + DecimalSeparator() + fraction;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string DecimalSeparator() { return std::string(1, engine::Application::decimalSeparator()); }

std::string FormatOptionalDigits(double value, int maxDecimals, int thousandsScale) {
    if (!std::isfinite(value)) return NonFinite(value);
    Decimal d = FifteenDigits(std::fabs(value));
    if (d.digits.empty()) return "";
    d.pointPos -= 3 * thousandsScale;
    RoundAt(d, maxDecimals);
    // Tested before the sign is added, so -0.001 at two decimals gives an empty text and not a
    // lone minus.
    if (d.digits.empty()) return "";
    return (value < 0 ? "-" : "") + Fixed(d, false);
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return "0";
    const Decimal d = ShortestDigits(std::fabs(value));
    const std::string sign = value < 0 ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    // 1e15 has pointPos 16 and takes an exponent, while a whole number with 17 digits of its own
    // stays fixed. At the small end 0.0001 has pointPos -3 and stays fixed; 0.00001 has -4 and
    // becomes 1E-05.
    if (d.pointPos > std::max(n, 15) || d.pointPos < -3) {
        const int exponent = d.pointPos - 1;
        std::string mantissa = d.digits.substr(0, 1);
        if (n > 1) mantissa += DecimalSeparator() + d.digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + mantissa + exp;
    }
    return sign + Fixed(d, true);
}
