// The sixteen colours of the text screen and the attributes the screens name.
// An attribute is background * 16 + text colour (bit 7 blinks, or gives a
// bright background while blinking is off).
#pragma once
#include <cstdint>

enum Colour : uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

constexpr uint8_t Attr(int background, int text) { return static_cast<uint8_t>(background * 16 + text); }

// White on red: the highlighted row of a choice list and the values being edited.
inline constexpr uint8_t kHighlightAttr = Attr(kRed, kWhite);
