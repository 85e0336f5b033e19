// The Russian ЙЦУКЕН keyboard over the Latin one: which Cyrillic letter lies
// on which Latin key. One table for the key decoder and the menu's hot keys.
#pragma once
#include <array>

struct LayoutKey {
  char32_t lower, upper;  // the Cyrillic letter
  char latin;             // the Latin character of the key, unshifted
  char latin_shift;       // ... and with Shift
};

// The Russian letters, in keyboard order.
extern const std::array<LayoutKey, 33> kRussianLayout;
// The Ukrainian letters that lie on keys of Russian ones.
extern const std::array<LayoutKey, 3> kUkrainianLayout;

// The Latin key a Cyrillic letter (Russian or Ukrainian) lies on (lower case
// Latin or punctuation), or 0.
char LatinKeyForCyrillic(char32_t ch);
