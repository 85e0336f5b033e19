// The screen-font tables of the resident font loader, taken from PSF1
// console fonts: parsing a PSF1 file and building the two raw tables
// (256 glyphs x 8 rows, 256 glyphs x 16 rows, one byte per scan line,
// most significant bit leftmost) that the resident image includes.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The first 256 glyphs of a PSF1 font; glyph c occupies
// glyphs[c * height .. c * height + height - 1].
struct PsfFont {
  int height = 0;
  std::vector<uint8_t> glyphs;
};

// One glyph drawn here for the 8x8 table, replacing the source font's.
struct DrawnGlyph {
  uint8_t code;
  std::array<uint8_t, 8> rows;
};

// Positions F2h-F7h and FCh-FDh of the 8x8 source font hold older symbols;
// these are the code page 866 glyphs for them: Є є Ї ї Ў ў № ¤.
extern const std::array<DrawnGlyph, 8> kDrawnGlyphs;

// Parses a PSF1 file (magic 36h 04h, mode, height, glyphs). Keeps the first
// 256 glyphs of a 512-glyph font and ignores a Unicode table. Returns
// nullopt with a reason in `error` for a file that is not a whole PSF1 font.
std::optional<PsfFont> ParsePsf1(const std::vector<uint8_t>& bytes, std::string& error);

// Position FFh, the no-break space, is blank in code page 866; the 8-line
// source font shows a mark there.
constexpr uint8_t kNoBreakSpace = 0xFF;

// The 8x8 table (2048 bytes) from an 8-line code page 866 font, with the
// drawn glyphs put in and the no-break space blank; nullopt with a reason if
// the font is not 8 lines high or does not hold 256 glyphs.
std::optional<std::vector<uint8_t>> Build8x8Table(const PsfFont& font, std::string& error);

// The 8x16 table (4096 bytes) from a 16-line code page 866 font; nullopt
// with a reason if the font is not 16 lines high or does not hold 256 glyphs.
std::optional<std::vector<uint8_t>> Build8x16Table(const PsfFont& font, std::string& error);
