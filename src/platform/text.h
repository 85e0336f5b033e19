// Numbers and texts as the screens and reports write them; Latin letters
// compared without their case.
#pragma once
#include <string>
#include <string_view>

// The decimal text of `value`, right-aligned in `width` places (longer when it
// does not fit).
std::string RightAligned(long long value, int width);
// A text right-aligned in `width` places (as it is when longer).
std::string RightAlignedText(const std::string& text, size_t width);
// A text cut or padded with blanks to exactly `width` characters.
std::string PaddedTo(std::string text, size_t width);
// Latin capitals A-Z made small; every other byte (CP866 letters too) as it is.
std::string AsciiLower(std::string text);
// Equal, or `text` starting with `start`, when Latin letters count without their case.
bool SameIgnoringCase(std::string_view a, std::string_view b);
bool StartsIgnoringCase(std::string_view text, std::string_view start);
// `value` with `decimals` places after the point, right-aligned in `width`.
std::string FixedDecimals(double value, int width, int decimals);
