// Numbers as the screens and reports write them.
#pragma once
#include <string>

// The decimal text of `value`, right-aligned in `width` places (longer when it
// does not fit).
std::string RightAligned(long long value, int width);
// A text right-aligned in `width` places (as it is when longer).
std::string RightAlignedText(const std::string& text, size_t width);
// A text cut or padded with blanks to exactly `width` characters.
std::string PaddedTo(std::string text, size_t width);
// `value` with `decimals` places after the point, right-aligned in `width`.
std::string FixedDecimals(double value, int width, int decimals);
