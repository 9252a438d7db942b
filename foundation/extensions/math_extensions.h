#pragma once
// Rounding, clamping and range mapping on plain numbers.
#include <limits>

namespace MathExtensions {

// value / interval rounded to a whole number, halves to even, times interval:
// Round(2.5, 1) is 2, Round(3.5, 1) is 4.
double Round(double value, double interval);
float Round(float value, float interval);

// Equal within a millionth of the larger magnitude (or a few of the smallest floats near 0).
bool Approximately(float a, float b);

float Clamp01(float value);
float Clamp0(float value);
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float ClampMax(float value, float max);
int ClampMax(int value, int max);
float ClampMin(float value, float min);
int ClampMin(int value, int min);

// The one way an outside number (a remote value, a saved or level-data number) becomes an
// int: truncated toward zero and clamped to [min, max] without leaving the int range on the
// way; NaN gives min.
int ClampToInt(double value, int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());

// a + b, held at the int limits: for counters and sums of stored numbers, which a damaged
// store may have at a limit already.
int AddClamped(int a, int b);

// Maps value from [a, b] to [c, d].
float Map(float value, float a, float b, float c, float d);
// Integer form: (value - a) / (b - a) is divided first, truncating, so it only moves
// in whole steps of [a, b]; c when a == b.
int Map(int value, int a, int b, int c, int d);

// 1 when value > compare, else 0.
float Step(float value, float compare);

}  // namespace MathExtensions
