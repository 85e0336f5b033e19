// Drawing helpers: the progress bar, typed text and table grids.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text.h"
#include "screen/box.h"
#include "screen/box_cells.h"
#include "screen/sound.h"
#include "screen/ui.h"

namespace {

constexpr uint8_t kLightShade = 176;
constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kSingleVertical = 0xB3;    // │
constexpr uint8_t kSingleHorizontal = 0xC4;  // ─
constexpr uint8_t kSingleCross = 0xC5;       // ┼

}  // namespace

void ProgressStart(Ui& ui, int row, std::string_view text) {
  SetColors(ui, 0, ui.screen.text_colour);
  GotoXY(ui.con, 1, row);
  // WriteLn leaves the cursor at column 1 of the next row, where the shades begin.
  WriteLn(ui.con, text);
  Write(ui.con, std::string(50, static_cast<char>(kLightShade)));
  // These colours stay set for ProgressStep, which sets none itself; changing them between steps
  // changes the bar.
  SetColors(ui, kBlack, kRed);
  HideCursor(ui.con);
}

void ProgressStep(Ui& ui, int row, int done, int total) {
  // An empty job counts as finished, which also avoids a division by zero. Multiplying by 100.0
  // keeps large counts from overflowing an int.
  long p = total > 0 ? std::lround(100.0 * done / total) : 100;
  p = std::clamp(p, 0L, 100L);
  // Each of the 50 cells stands for 2 percent: 37 of 50 is 74 percent and draws 37 blocks. At an
  // odd value only the number changes. Blocks are only added, so a smaller `done` does not shorten
  // the bar.
  if (p % 2 == 0) {
    GotoXY(ui.con, 1, row + 1);
    Write(ui.con, std::string(static_cast<size_t>(p / 2), static_cast<char>(kFullBlock)));
  }
  GotoXY(ui.con, 52, row + 1);
  // The number takes columns 52 to 54, so the percent sign stays on column 55 and old digits are
  // overwritten.
  Write(ui.con, RightAligned(p, 3) + "%");
}

void TypeText(Ui& ui, int column, int row, std::string_view text, int per_line, bool click,
              int pause_ms) {
  Console& c = ui.con;
  if (per_line < 1) per_line = 1;
  int y = row;
  int on_line = 0;
  // A key pressed while the text is being typed completes it at once and is
  // used up; a key that was waiting before the typing began is left alone.
  const bool typed_ahead = KeyPressed(c);
  bool at_once = false;
  for (char ch : text) {
    // Tested before a character is placed, so a text that exactly fills a line opens no further
    // one. Lines break by count, even inside a word.
    if (on_line == per_line) {
      ++y;
      on_line = 0;
    }
    // Screen positions, clipped: a character outside the screen is skipped.
    if (y >= 1 && y <= ScreenRows(c) && column + on_line <= VideoMemory::kCols) {
      PutCell(c.vm, column + on_line, y, static_cast<uint8_t>(ch), c.text_attr);
      c.vm.cursor_x = std::min(column + on_line + 1, VideoMemory::kCols);
      c.vm.cursor_y = y;
    }
    // Skipped characters count too, so clipping does not shift the rest of the text.
    ++on_line;
    // Once completed at once, the keyboard is no longer looked at; later keys stay for the caller.
    if (at_once) continue;
    if (click) KeyClick(ui);
    if (ch != ' ') Delay(c, pause_ms);
    if (!typed_ahead && KeyPressed(c)) {
      // The key is taken out here, or it would also answer the wait that follows in MessageBox.
      GetKey(c);
      at_once = true;
    }
  }
  HideCursor(c);
}

void DrawGrid(Ui& ui, int column, int row, int columns, int rows,
              const std::vector<int>& column_widths, const std::vector<int>& row_heights, int style) {
  columns = std::clamp(columns, 0, 50);
  rows = std::clamp(rows, 0, 50);
  if (columns == 0 || rows == 0) return;
  style = std::clamp(style, 0, 3);
  // Styles 2 and 3 share the double outline with single inner lines and differ only in the line
  // under the first row.
  const FrameStyle& f = FrameStyles[style == 0 ? 1 : style == 1 ? 2 : 5];
  // A missing width counts as 1 and a negative one as 0, which leaves two boundaries side by side.
  auto width = [&](int i) { return i < static_cast<int>(column_widths.size()) ? std::max(0, column_widths[i]) : 1; };
  auto height = [&](int i) { return i < static_cast<int>(row_heights.size()) ? std::max(0, row_heights[i]) : 1; };
  const bool double_style = style >= 2;
  const uint8_t inner_vertical = double_style ? kSingleVertical : f.vertical;

  // One line of the grid: the end characters, the filler and the character at
  // each inner column boundary.
  int y = row;
  // Draws at y and then moves y down, so the calls below must come in order from top to bottom.
  // Widths 5, 8 and 3 make a line of 1 + 6 + 9 + 4 = 20 cells.
  auto line = [&](uint8_t first, uint8_t fill, uint8_t boundary, uint8_t last) {
    int x = column;
    WindowCell(ui, x++, y, first);
    for (int c = 0; c < columns; ++c) {
      for (int i = 0; i < width(c); ++i) WindowCell(ui, x++, y, fill);
      WindowCell(ui, x++, y, c + 1 < columns ? boundary : last);
    }
    ++y;
  };

  line(f.top_left, f.horizontal, f.down, f.top_right);
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < height(r); ++i) line(f.vertical, ' ', inner_vertical, f.vertical);
    // The last row gets no separator; the bottom edge after the loop closes it.
    if (r + 1 == rows) break;
    if (!double_style)
      line(f.right, f.horizontal, f.cross, f.left);
    else if (style == 3 && r == 0)
      line(FrameStyles[2].right, f.horizontal, f.cross, FrameStyles[2].left);
    else
      line(f.right, kSingleHorizontal, kSingleCross, f.left);
  }
  line(f.bottom_left, f.horizontal, f.up, f.bottom_right);
}
