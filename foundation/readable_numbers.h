#pragma once
// Long-form number texts: up to 99999 as is, above that K, M or B with the last shown
// digit rounded down (half a unit is subtracted first).
#include <string>

class ReadableNumbers {
public:
    static std::string FormatNumber(double n);
};
