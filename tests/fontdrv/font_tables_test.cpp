// The glyph tables of the resident font loader: PSF1 parsing, and the two
// tables the build converted from the console fonts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "psf_font.h"

namespace {

std::vector<uint8_t> ReadBinary(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PsfFont LoadFont(const char* path) {
  std::string error;
  auto font = ParsePsf1(ReadBinary(path), error);
  EXPECT_TRUE(font.has_value()) << path << ": " << error;
  return font.value_or(PsfFont{});
}

std::vector<uint8_t> Glyph(const std::vector<uint8_t>& table, int height, int code) {
  if (table.size() < static_cast<size_t>((code + 1) * height)) return {};
  return {table.begin() + code * height, table.begin() + (code + 1) * height};
}

// A glyph as a picture, '#' for a set pixel, one row per line.
std::string Picture(const std::vector<uint8_t>& rows) {
  std::string s;
  for (uint8_t r : rows) {
    for (int bit = 7; bit >= 0; --bit) s += (r >> bit) & 1 ? '#' : '.';
    s += '\n';
  }
  return s;
}

struct Tables {
  std::vector<uint8_t> t8 = ReadBinary(RUSFON_TABLE8);
  std::vector<uint8_t> t16 = ReadBinary(RUSFON_TABLE16);
};

TEST(FontTables, HaveTheirSizes) {
  Tables t;
  EXPECT_EQ(t.t8.size(), 2048u);
  EXPECT_EQ(t.t16.size(), 4096u);
  // The 16-line table is the code page 866 font as it is.
  EXPECT_EQ(t.t16, LoadFont(RUSFON_PSF16).glyphs);
}

// Glyphs whose shape admits one reading only, in both tables.
TEST(FontTables, UnambiguousGlyphsHaveTheirShapes) {
  Tables t;
  for (int height : {8, 16}) {
    SCOPED_TRACE("height " + std::to_string(height));
    const auto& table = height == 8 ? t.t8 : t.t16;

    // B0h light shade: two rows alternating, each a quarter of the pixels
    // set and repeating every four columns.
    const auto shade = Glyph(table, height, 0xB0);
    ASSERT_EQ(shade.size(), static_cast<size_t>(height));
    EXPECT_NE(shade[0], shade[1]);
    for (int r = 0; r < height; ++r) {
      EXPECT_EQ(shade[r], shade[r % 2]) << "row " << r;
      EXPECT_EQ(__builtin_popcount(shade[r]), 2) << "row " << r;
      EXPECT_EQ(shade[r] >> 4, shade[r] & 0x0F) << "row " << r;
    }

    // C4h: one full-width row, nothing else.
    int full = 0, other = 0;
    for (uint8_t r : Glyph(table, height, 0xC4)) (r == 0xFF ? full : other) += r != 0;
    EXPECT_EQ(full, 1);
    EXPECT_EQ(other, 0);

    // DBh: all set. 00h, 20h and FFh (the no-break space): empty.
    EXPECT_EQ(Glyph(table, height, 0xDB), std::vector<uint8_t>(height, 0xFF));
    for (int blank : {0x00, 0x20, 0xFF}) {
      EXPECT_EQ(Glyph(table, height, blank), std::vector<uint8_t>(height, 0x00)) << "glyph " << blank;
    }

    // The PC control glyphs: 08h is 07h inverted, 0Ah is 09h inverted.
    const auto dot = Glyph(table, height, 0x07), inv_dot = Glyph(table, height, 0x08);
    const auto ring = Glyph(table, height, 0x09), inv_ring = Glyph(table, height, 0x0A);
    for (int r = 0; r < height; ++r) {
      EXPECT_EQ(inv_dot[r], static_cast<uint8_t>(~dot[r])) << "row " << r;
      EXPECT_EQ(inv_ring[r], static_cast<uint8_t>(~ring[r])) << "row " << r;
    }
  }
}

// The eight glyphs the 8-line source font lacks, as they are meant to look.
TEST(FontTables, DrawnGlyphsAreInThe8x8Table) {
  struct Drawn {
    int code;
    const char* picture;
  };
  const Drawn drawn[] = {
      {0xF2, "..####..\n.##..##.\n##......\n#####...\n##......\n.##..##.\n..####..\n........\n"},  // Є
      {0xF3, "........\n........\n..####..\n.##.....\n.####...\n.##.....\n..####..\n........\n"},  // є
      {0xF4, "##..##..\n........\n.####...\n..##....\n..##....\n..##....\n.####...\n........\n"},  // Ї
      {0xF5, ".#..#...\n........\n.###....\n..##....\n..##....\n..##....\n.####...\n........\n"},  // ї
      {0xF6, "..####..\n.##..##.\n.##..##.\n..#####.\n.....##.\n.##..##.\n..####..\n........\n"},  // Ў
      {0xF7, "..#..#..\n...##...\n.##..##.\n.##..##.\n..#####.\n.....##.\n..####..\n........\n"},  // ў
      {0xFC, "#..#....\n##.#..#.\n#.##.#.#\n#..#..#.\n#..#....\n#..#.###\n#..#....\n........\n"},  // №
      {0xFD, "........\n.#....#.\n..####..\n..#..#..\n..#..#..\n..####..\n.#....#.\n........\n"},  // ¤
  };
  Tables t;
  const PsfFont source = LoadFont(RUSFON_PSF8);
  for (const Drawn& d : drawn) {
    SCOPED_TRACE("glyph " + std::to_string(d.code));
    EXPECT_EQ(Picture(Glyph(t.t8, 8, d.code)), d.picture);
    EXPECT_NE(Glyph(t.t8, 8, d.code), Glyph(source.glyphs, 8, d.code));
  }
  // Everything else but the blanked no-break space is the source font's,
  // the PC set in 00h-7Fh included.
  for (int code = 0; code < 256; ++code) {
    bool is_drawn = code == kNoBreakSpace;
    for (const Drawn& d : drawn) is_drawn |= d.code == code;
    if (!is_drawn) {
      EXPECT_EQ(Glyph(t.t8, 8, code), Glyph(source.glyphs, 8, code)) << "glyph " << code;
    }
  }
}

// Box drawing B0h-DFh is the same in code pages 437 and 866.
TEST(FontTables, BoxDrawingMatchesTheCp437Font) {
  Tables t;
  const PsfFont cp437 = LoadFont(RUSFON_PSF437);
  ASSERT_EQ(cp437.height, 16);
  for (int code = 0xB0; code <= 0xDF; ++code) {
    EXPECT_EQ(Glyph(t.t16, 16, code), Glyph(cp437.glyphs, 16, code)) << "glyph " << code;
  }
  // The 8-line font is another design (lines a row higher), so compare what
  // a box glyph is: which edges its strokes reach, and how many strokes.
  auto edges = [](const std::vector<uint8_t>& g) {
    auto runs = [](uint32_t bits, int width) {
      int n = 0;
      for (int i = 0; i < width; ++i) n += ((bits >> i) & 1) && !((bits >> (i + 1)) & 1);
      return n;
    };
    uint32_t left = 0, right = 0;
    for (size_t r = 0; r < g.size(); ++r) {
      left |= ((g[r] >> 7) & 1u) << r;
      right |= (g[r] & 1u) << r;
    }
    return std::vector<int>{runs(g.front(), 8), runs(g.back(), 8),
                            runs(left, static_cast<int>(g.size())), runs(right, static_cast<int>(g.size()))};
  };
  for (int code = 0xB3; code <= 0xDA; ++code) {
    EXPECT_EQ(edges(Glyph(t.t8, 8, code)), edges(Glyph(cp437.glyphs, 16, code))) << "glyph " << code;
  }
}

TEST(Psf1, ReadsTheFirst256GlyphsAndRejectsBrokenFiles) {
  std::string error;
  // A 512-glyph font of height 2 with a Unicode table behind it.
  std::vector<uint8_t> psf = {0x36, 0x04, 0x03, 0x02};
  for (int i = 0; i < 512; ++i) psf.insert(psf.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)});
  psf.insert(psf.end(), {0x41, 0x00, 0xFF, 0xFF});
  auto font = ParsePsf1(psf, error);
  ASSERT_TRUE(font.has_value()) << error;
  EXPECT_EQ(font->height, 2);
  ASSERT_EQ(font->glyphs.size(), 512u);
  EXPECT_EQ(font->glyphs[255 * 2], 255);

  std::vector<uint8_t> bad_magic = psf;
  bad_magic[1] = 0x05;
  EXPECT_FALSE(ParsePsf1(bad_magic, error));
  EXPECT_FALSE(ParsePsf1({0x36, 0x04}, error));
  // Says 512 glyphs but holds 256.
  EXPECT_FALSE(ParsePsf1(std::vector<uint8_t>(psf.begin(), psf.begin() + 4 + 256 * 2), error));
  EXPECT_FALSE(ParsePsf1({0x36, 0x04, 0x00, 0x00}, error));

  // Each table insists on its height, and on 256 glyphs of it.
  PsfFont wrong;
  wrong.height = 14;
  wrong.glyphs.assign(256 * 14, 0);
  EXPECT_FALSE(Build8x8Table(wrong, error));
  EXPECT_FALSE(Build8x16Table(wrong, error));
  for (int height : {8, 16}) {
    PsfFont short_font;
    short_font.height = height;
    short_font.glyphs.assign(128 * height, 0);
    EXPECT_FALSE(height == 8 ? Build8x8Table(short_font, error) : Build8x16Table(short_font, error));
  }
  EXPECT_TRUE(Build8x16Table(LoadFont(RUSFON_PSF16), error));
}

}  // namespace
