// The card-suit glyphs downloaded into the printer as user-defined
// characters (9-pin ESC/P form), so that "&", "@", "#" and "$" print as
// club, diamond, heart and spade.
#pragma once
#include <array>
#include <cstdint>

struct App;

struct SuitGlyph {
  uint8_t sign;       // the character it replaces
  uint8_t attribute;  // 8Bh: lower eight pins, columns 0 to 11
  std::array<uint8_t, 11> columns;  // bit 7 the top dot
};

extern const std::array<SuitGlyph, 4> SuitGlyphs;

// Item 18 (the dispatcher has run EnsurePrinter): the ROM characters copied
// into the user-defined set, the set selected, draft mode, then the four
// definitions; 88 bytes, nothing else.
void DownloadSuitGlyphs(App& app);
