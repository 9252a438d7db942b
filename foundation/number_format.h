#pragma once
// Number texts in the game's display patterns, shared by NumberConverter and
// ReadableNumbers. Values are first taken to 15 significant digits, then rounded half
// away from zero in decimal, so 1.005 shows as "1.01" and 999.999 as "1000".
#include <string>

// The device culture's decimal separator.
std::string DecimalSeparator();

// The pattern "#" followed by "." and maxDecimals "#": no leading zero before the
// point, at most maxDecimals decimals, no trailing zeros, no point without decimals.
// thousandsScale divides by 1000 that many times first (the pattern's "," before
// the point), exactly in decimal. A value that rounds to zero gives "".
std::string FormatOptionalDigits(double value, int maxDecimals, int thousandsScale = 0);

// The general text: the shortest digits that read back as the same double, fixed
// notation unless the exponent is below -5 or the digits cannot carry it ("1E+15").
std::string FormatGeneral(double value);
