#include "foundation/number_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/application.h"
#include "foundation/number_format.h"
#include "foundation/readable_numbers.h"

namespace {

struct Case {
    double value;
    const char* text;
};

TEST(NumberConverterTest, KmbTexts) {
    const Case cases[] = {
        {0, "0"},
        {0.5, ".5"},       // no leading zero
        {-5, "-5"},
        {-1500, "-1500"},  // negatives are never scaled
        {999, "999"},
        {999.999, "1000"},  // rounds up below the K threshold and stays unscaled
        {1234, "1.23K"},
        {1500, "1.5K"},
        {1005, "1.01K"},  // 1.005 is taken to 15 digits before rounding, then half away from zero
        {999999, "1000K"},
        {2000000, "2M"},
        {1234567, "1.23M"},
        {2.5e9, "2.5B"},
        {1e12, "1T"},
        {1.2345e15, "1234.5T"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberConverter::ConvertToKMB_Format(c.value), c.text) << c.value;
}

TEST(NumberConverterTest, KmbIntegerTexts) {
    const Case cases[] = {
        {0, "0"},       {999.5, "999.5"},  // below 1000 keeps the two decimals
        {1499, "1K"},   {1500, "2K"},      // half away from zero
        {2500, "3K"},   {2.4e6, "2M"},
        {7.5e9, "8B"},  {1.5e12, "2T"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberConverter::ConvertToKMB_Format_Integer(c.value), c.text) << c.value;
}

TEST(ReadableNumbersTest, Texts) {
    const Case cases[] = {
        {99999, "99999"},
        {1234.5, "1234.5"},
        {0.1 + 0.2, "0.30000000000000004"},  // the shortest text that reads back the same
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1e20, "-1E+20"},
        {99999.5, "99.9K"},     // (n - 50) / 1000, one decimal
        {100000, "100K"},       // (n - 500) / 1000 = 99.5, whole, half away from zero
        {123456, "123K"},
        {1234567, "1.23M"},     // (n - 5000) / 1e6
        {1009999, "1M"},
        {12345678, "12.3M"},
        {123456789, "123M"},
        {1234567890, "1.23B"},  // (n - 5000000) / 1e9
        {2e12, "2000B"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadableNumbers::FormatNumber(c.value), c.text) << c.value;
}

TEST(NumberConverterTest, UsesTheCulturesDecimalSeparator) {
    struct Culture {
        Culture() { engine::Application::SetCultureDecimalSeparator(','); }
        ~Culture() { engine::Application::SetCultureDecimalSeparator('.'); }
    } comma;
    EXPECT_EQ(NumberConverter::ConvertToKMB_Format(1234), "1,23K");
    EXPECT_EQ(NumberConverter::ConvertToKMB_Format(0.5), ",5");
    EXPECT_EQ(NumberConverter::ConvertToKMB_Format(2000000), "2M");
    EXPECT_EQ(ReadableNumbers::FormatNumber(1234.5), "1234,5");
    EXPECT_EQ(ReadableNumbers::FormatNumber(0.00001), "1E-05");
    EXPECT_EQ(ReadableNumbers::FormatNumber(1.5e-5), "1,5E-05");
    EXPECT_EQ(ReadableNumbers::FormatNumber(1234567), "1,23M");
}

// Whole amounts take their digits without printf: the texts must be those printf gives. A
// whole amount's own digits are what "%.0f" prints; a scaled one reads as the quotient does.
TEST(NumberConverterTest, WholeAmountsReadAsPrintfWritesThem) {
    std::vector<double> amounts = {1, 7, 10, 100, 999, 1000, 1001, 1005, 1994, 1995, 9999, 10000, 99995,
                                   123456, 999994, 999995, 999999, 1000000, 1005000, 123456789, 999999999,
                                   4294967296.0, 1e12, 123456789012345, 999999999999999, 1e15 - 5};
    uint64_t seed = 88172645463325252u;
    for (int i = 0; i < 400; ++i) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        const int digits = 1 + static_cast<int>(seed % 15);
        amounts.push_back(std::floor(static_cast<double>(seed >> 11) / std::pow(2.0, 53) * std::pow(10.0, digits)));
    }
    constexpr struct {
        double scale;
        const char* suffix;
    } kScales[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    for (double v : amounts) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%.0f", v);
        EXPECT_EQ(FormatOptionalDigits(v, 2), v == 0 ? "" : printed) << v;
        EXPECT_EQ(FormatOptionalDigits(-v, 0), v == 0 ? "" : "-" + std::string(printed)) << v;
        std::string scaled = FormatOptionalDigits(v, 2), scaledWhole = scaled;
        for (const auto& s : kScales) {
            if (v < s.scale) continue;
            scaled = FormatOptionalDigits(v / s.scale, 2) + s.suffix;
            scaledWhole = FormatOptionalDigits(v / s.scale, 0) + s.suffix;
            break;
        }
        EXPECT_EQ(NumberConverter::ConvertToKMB_Format(v), v == 0 ? "0" : scaled) << v;
        if (v >= 1000) {
            EXPECT_EQ(NumberConverter::ConvertToKMB_Format_Integer(v), scaledWhole) << v;
        }
    }
}

// Both forms of each amount, asked again in later rounds after more amounts than are kept
// and under another separator.
TEST(NumberConverterTest, AnAmountAskedAgainIsWrittenForTheSeparatorInForceNow) {
    struct Culture {
        ~Culture() { engine::Application::SetCultureDecimalSeparator('.'); }
    } restore;
    auto with = [](std::string text, char separator) {
        for (char& c : text)
            if (c == '.') c = separator;
        return text;
    };
    for (char separator : {'.', ',', '.', ','}) {
        engine::Application::SetCultureDecimalSeparator(separator);
        for (int k = 1; k <= 20; ++k) {
            const double v = 1000.0 * k + 500;
            EXPECT_EQ(NumberConverter::ConvertToKMB_Format(v), with(std::to_string(k) + ".5K", separator)) << v;
            EXPECT_EQ(NumberConverter::ConvertToKMB_Format_Integer(v), std::to_string(k + 1) + "K") << v;
        }
        EXPECT_EQ(NumberConverter::ConvertToKMB_Format(999.5), with("999.5", separator));
        EXPECT_EQ(NumberConverter::ConvertToKMB_Format(-0.0), "0");
    }
}

}  // namespace
