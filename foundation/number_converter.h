#pragma once
// Short balance and price texts: 1500 -> "1.5K", 2000000 -> "2M".
#include <string>

class NumberConverter {
public:
    // Scaled to T, B, M or K from 1e12, 1e9, 1e6, 1e3 on, with at most two decimals.
    static std::string ConvertToKMB_Format(double v);
    // The same with the scaled value as a whole number; below 1000 as ConvertToKMB_Format.
    static std::string ConvertToKMB_Format_Integer(double v);
};
