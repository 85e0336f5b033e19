// The colour text screen: 80 columns by 25 or 50 rows of cells, each a
// CP866 character byte and a PC attribute byte (background * 16 + foreground,
// bit 7 blinking while the blink switch is on).
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct VideoMemory {
  static constexpr int kCols = 80;
  static constexpr int kMaxRows = 50;
  static constexpr int kBytes = kCols * kMaxRows * 2;

  int rows = 25;                              // 25 or 50
  std::array<uint8_t, kBytes> cells{};        // row-major, character then attribute
  int cursor_x = 1;                           // screen column of the cursor, 1-based
  int cursor_y = 1;                           // screen row of the cursor, 1-based
  bool cursor_visible = true;
  uint8_t cursor_start = 6;                   // cursor shape: scan lines
  uint8_t cursor_end = 7;
  bool blink = true;                          // attribute bit 7 blinks; off = bright backgrounds
};

inline int CellOffset(int x, int y) { return ((y - 1) * VideoMemory::kCols + (x - 1)) * 2; }
inline uint8_t CharAt(const VideoMemory& vm, int x, int y) { return vm.cells[CellOffset(x, y)]; }
inline uint8_t AttrAt(const VideoMemory& vm, int x, int y) { return vm.cells[CellOffset(x, y) + 1]; }
inline void PutCell(VideoMemory& vm, int x, int y, uint8_t ch, uint8_t attr) {
  vm.cells[CellOffset(x, y)] = ch;
  vm.cells[CellOffset(x, y) + 1] = attr;
}

// Row y (1-based) as UTF-8, all 80 cells.
std::string RowText(const VideoMemory& vm, int y);
// Row y as CP866 bytes.
std::string RowBytes(const VideoMemory& vm, int y);
// Every row of the current mode, joined with '\n', trailing blanks kept.
std::string ScreenText(const VideoMemory& vm);
// True when the UTF-8 text occurs somewhere on the screen (one row).
bool ScreenContains(const VideoMemory& vm, const std::string& utf8);
// Screen position (x, y) of the first occurrence of the UTF-8 text, or (0, 0).
std::pair<int, int> FindOnScreen(const VideoMemory& vm, const std::string& utf8);
