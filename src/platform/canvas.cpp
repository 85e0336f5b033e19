#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/screen_font.h"

namespace {

// 3 x 5 glyphs of the small font, one row a byte (bits 2..0, left to right).
struct SmallGlyph {
  char ch;
  std::array<uint8_t, 5> rows;
};
constexpr SmallGlyph kSmallGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}},
    {'+', {0, 2, 7, 2, 0}},
};
constexpr int kSmallAdvance = 4;

bool Inside(const Canvas& c, int x, int y) { return x >= 0 && y >= 0 && x < c.width && y < c.height; }

}  // namespace

const std::array<Rgb, 16>& CanvasPalette() {
  static const std::array<Rgb, 16> kPalette = {{
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
  }};
  return kPalette;
}

void ClearCanvas(Canvas& c, uint8_t colour) {
  c.background = colour & 15;
  c.pixels.assign(static_cast<size_t>(c.width) * static_cast<size_t>(c.height), c.background);
}

void PutPixel(Canvas& c, int x, int y, uint8_t colour) {
  if (Inside(c, x, y)) c.pixels[static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)] = colour & 15;
}

uint8_t PixelAt(const Canvas& c, int x, int y) {
  return Inside(c, x, y) ? c.pixels[static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)] : 0;
}

void DrawLine(Canvas& c, int x1, int y1, int x2, int y2, uint8_t colour) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    PutPixel(c, x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void HatchBar(Canvas& c, int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
      const bool dot = (kBackSlashHatch[static_cast<size_t>(y & 7)] >> (7 - (x & 7))) & 1;
      PutPixel(c, x, y, dot ? colour : c.background);
    }
}

int CharWidth(CanvasFont font) { return font == CanvasFont::kSmall ? kSmallAdvance : 8; }

void DrawText(Canvas& c, int x, int y, std::string_view cp866, uint8_t colour, CanvasFont font) {
  for (const char ch : cp866) {
    if (font == CanvasFont::k8x8) {
      const uint8_t* glyph = &kScreenFont8x8[static_cast<size_t>(static_cast<uint8_t>(ch)) * 8];
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
          if ((glyph[row] >> (7 - col)) & 1) PutPixel(c, x + col, y + row, colour);
    } else {
      for (const SmallGlyph& g : kSmallGlyphs)
        if (g.ch == ch)
          for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
              if ((g.rows[static_cast<size_t>(row)] >> (2 - col)) & 1) PutPixel(c, x + col, y + row, colour);
    }
    x += CharWidth(font);
  }
}
