#include "psf_font.h"

#include <algorithm>

namespace {

constexpr uint8_t kPsf1Magic0 = 0x36;
constexpr uint8_t kPsf1Magic1 = 0x04;
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr size_t kPsf1HeaderSize = 4;
constexpr int kGlyphCount = 256;

bool HoldsAllGlyphs(const PsfFont& font, std::string& error) {
  if (font.glyphs.size() == static_cast<size_t>(kGlyphCount * font.height)) return true;
  error = "the font holds " + std::to_string(font.glyphs.size()) + " bytes of glyphs, not 256 glyphs";
  return false;
}

}  // namespace

// Drawn in the style of the 8-line source font: strokes two pixels wide,
// bottom row left empty.
const std::array<DrawnGlyph, 8> kDrawnGlyphs = {{
    {0xF2, {0x3C, 0x66, 0xC0, 0xF8, 0xC0, 0x66, 0x3C, 0x00}},  // Є
    {0xF3, {0x00, 0x00, 0x3C, 0x60, 0x78, 0x60, 0x3C, 0x00}},  // є
    {0xF4, {0xCC, 0x00, 0x78, 0x30, 0x30, 0x30, 0x78, 0x00}},  // Ї
    {0xF5, {0x48, 0x00, 0x70, 0x30, 0x30, 0x30, 0x78, 0x00}},  // ї
    {0xF6, {0x3C, 0x66, 0x66, 0x3E, 0x06, 0x66, 0x3C, 0x00}},  // Ў
    {0xF7, {0x24, 0x18, 0x66, 0x66, 0x3E, 0x06, 0x3C, 0x00}},  // ў
    {0xFC, {0x90, 0xD2, 0xB5, 0x92, 0x90, 0x97, 0x90, 0x00}},  // №
    {0xFD, {0x00, 0x42, 0x3C, 0x24, 0x24, 0x3C, 0x42, 0x00}},  // ¤
}};

std::optional<PsfFont> ParsePsf1(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.size() < kPsf1HeaderSize || bytes[0] != kPsf1Magic0 || bytes[1] != kPsf1Magic1) {
    error = "not a PSF1 font (no 36h 04h signature)";
    return std::nullopt;
  }
  const uint8_t mode = bytes[2];
  const int height = bytes[3];
  const size_t count = (mode & kPsf1Mode512) ? 512 : 256;
  if (height == 0) {
    error = "PSF1 font with a glyph height of 0";
    return std::nullopt;
  }
  if (bytes.size() < kPsf1HeaderSize + count * static_cast<size_t>(height)) {
    error = "PSF1 font shorter than its glyphs";
    return std::nullopt;
  }
  PsfFont font;
  font.height = height;
  const auto first = bytes.begin() + kPsf1HeaderSize;
  font.glyphs.assign(first, first + kGlyphCount * height);
  return font;
}

std::optional<std::vector<uint8_t>> Build8x8Table(const PsfFont& font, std::string& error) {
  if (font.height != 8) {
    error = "the 8x8 table needs an 8-line font, got " + std::to_string(font.height) + " lines";
    return std::nullopt;
  }
  if (!HoldsAllGlyphs(font, error)) return std::nullopt;
  std::vector<uint8_t> table = font.glyphs;
  for (const DrawnGlyph& g : kDrawnGlyphs) {
    std::copy(g.rows.begin(), g.rows.end(), table.begin() + g.code * 8);
  }
  std::fill_n(table.begin() + kNoBreakSpace * 8, 8, uint8_t{0});
  return table;
}

std::optional<std::vector<uint8_t>> Build8x16Table(const PsfFont& font, std::string& error) {
  if (font.height != 16) {
    error = "the 8x16 table needs a 16-line font, got " + std::to_string(font.height) + " lines";
    return std::nullopt;
  }
  if (!HoldsAllGlyphs(font, error)) return std::nullopt;
  return font.glyphs;
}
