// The card-suit glyphs downloaded into the printer as user-defined
// characters (9-pin ESC/P form), so that "&", "@", "#" and "$" print as
// club, diamond, heart and spade.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct PrinterContext;

struct SuitGlyph {
  uint8_t sign;       // the character it replaces
  int suit;           // kSpades .. kClubs
  uint8_t attribute;  // 8Bh: lower eight pins, columns 0 to 11
  std::array<uint8_t, 11> columns;  // bit 7 the top dot
};

extern const std::array<SuitGlyph, 4> SuitGlyphs;

// A line for the printer: the screen's suit bytes (6 spade, 3 heart,
// 4 diamond, 5 club) become the signs the downloaded characters replace.
std::string PrintableSuits(std::string line);

// Item 18 (the dispatcher has run EnsurePrinter): the ROM characters copied
// into the user-defined set, the set selected, draft mode, then the four
// definitions; 88 bytes, nothing else. A PDF destination draws the suits
// itself: a message says so and nothing is sent.
void DownloadSuitGlyphs(const PrinterContext& pr);
