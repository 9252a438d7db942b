/*
 * Gives the arithmetic helpers one set of edge-case rules. Both Round overloads share one
 * template, and AddClamped leans on ClampToInt, so a change to either shared piece reaches its
 * callers. The functions keep no state between calls.
 */
#include "foundation/extensions/math_extensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MathExtensions {

namespace {
// Working from the floor keeps negative halves right: -2.5 gives lower -3 and diff 0.5, fmod(-3,
// 2) is -1 and not 0, so the result is -2.
template <class F>
F RoundHalfEven(F x) {
    const F lower = std::floor(x);
    const F diff = x - lower;
    if (diff > F(0.5)) return lower + 1;
    if (diff < F(0.5)) return lower;
    return std::fmod(lower, F(2)) == 0 ? lower : lower + 1;
}
}  // namespace

double Round(double value, double interval) { return RoundHalfEven(value / interval) * interval; }
float Round(float value, float interval) { return RoundHalfEven(value / interval) * interval; }

bool Approximately(float a, float b) {
    // The denorm_min floor is needed because the test below is strict: for a = b = 0 the relative
    // part is 0, and 0 < 0 would fail.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }
float Clamp0(float value) { return std::max(value, 0.f); }
// Written out rather than std::clamp, which requires min <= max.
float Clamp(float value, float min, float max) { return value < min ? min : value > max ? max : value; }
int Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
float ClampMax(float value, float max) { return std::min(value, max); }
int ClampMax(int value, int max) { return std::min(value, max); }
float ClampMin(float value, float min) { return std::max(value, min); }
int ClampMin(int value, int min) { return std::max(value, min); }

int ClampToInt(double value, int min, int max) {
    // Compared as doubles first: converting a double beyond the int range is undefined.
    if (std::isnan(value) || value <= static_cast<double>(min)) return min;
    if (value >= static_cast<double>(max)) return max;
    return static_cast<int>(value);
}

// A double holds any sum of two ints exactly, so nothing overflows or rounds before the clamp.
int AddClamped(int a, int b) { return ClampToInt(static_cast<double>(a) + b); }

float Map(float value, float a, float b, float c, float d) { return (value - a) / (b - a) * (d - c) + c; }

int Map(int value, int a, int b, int c, int d) {
    // Avoids an integer division by zero.
    if (a == b) return c;
    return (value - a) / (b - a) * (d - c) + c;
}

float Step(float value, float compare) { return value > compare ? 1.f : 0.f; }

}  // namespace MathExtensions
