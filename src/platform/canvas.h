// A small picture in the 16 colours of the PC palette: 640 x 480 pixels of
// colour numbers with lines, pattern-filled bars and text in the 8 x 8 code
// page 866 screen font or a smaller digit font. The reports draw on it; a
// backend shows it and it is saved as a PNG image.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct Canvas {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  int width = kWidth;
  int height = kHeight;
  uint8_t background = 0;  // the colour of a pattern's empty dots
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight, 0);
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// The 16 colours: 0 black, 1 blue, 2 green ... 8 dark grey ... 12 light red,
// 13 light magenta, 14 yellow, 15 white.
const std::array<Rgb, 16>& CanvasPalette();

enum class CanvasFont {
  k8x8,   // the code page 866 screen font, 8 pixels a character
  kSmall  // digits and signs 3 x 5 in 4 pixels a character, for crowded tables
};

// Fills the whole canvas with `colour`, which becomes the background.
void ClearCanvas(Canvas& c, uint8_t colour);
// Outside the canvas: nothing drawn, colour 0 read.
void PutPixel(Canvas& c, int x, int y, uint8_t colour);
uint8_t PixelAt(const Canvas& c, int x, int y);
// A straight line, both ends included.
void DrawLine(Canvas& c, int x1, int y1, int x2, int y2, uint8_t colour);
// The rectangle (corners included) filled with the back-slash hatch: its
// dots in `colour`, the rest in the background colour; the hatch is laid on
// the canvas's own 8 x 8 grid, so that bars side by side join.
void HatchBar(Canvas& c, int x1, int y1, int x2, int y2, uint8_t colour);
// Text from its top left corner; only the glyphs' dots are drawn.
void DrawText(Canvas& c, int x, int y, std::string_view cp866, uint8_t colour, CanvasFont font = CanvasFont::k8x8);
// The advance of one character.
int CharWidth(CanvasFont font);

// The back-slash hatch, one byte a row, the leftmost dot in the top bit.
inline constexpr std::array<uint8_t, 8> kBackSlashHatch = {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1};
