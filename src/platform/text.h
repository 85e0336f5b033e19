// Numbers as the screens and reports write them.
#pragma once
#include <string>

// The decimal text of `value`, right-aligned in `width` places (longer when it
// does not fit).
std::string RightAligned(long long value, int width);
// `value` with `decimals` places after the point, right-aligned in `width`.
std::string FixedDecimals(double value, int width, int decimals);
