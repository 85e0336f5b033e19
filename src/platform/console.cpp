#include "platform/console.h"

#include <algorithm>
#include <cstring>
#include <utility>

uint32_t TicksOfDay(const DateTime& t) {
  const double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.hundredths / 100.0;
  return static_cast<uint32_t>(seconds * 1193180.0 / 65536.0);
}

int ScreenRows(const Console& c) { return c.vm.rows; }

void Window(Console& c, int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > VideoMemory::kCols || bottom > c.vm.rows || left > right ||
      top > bottom)
    return;
  c.win_left = left;
  c.win_top = top;
  c.win_right = right;
  c.win_bottom = bottom;
  c.vm.cursor_x = left;
  c.vm.cursor_y = top;
}

void FullWindow(Console& c) { Window(c, 1, 1, VideoMemory::kCols, c.vm.rows); }

void GotoXY(Console& c, int x, int y) {
  const int sx = c.win_left + x - 1;
  const int sy = c.win_top + y - 1;
  if (x < 1 || y < 1 || sx > c.win_right || sy > c.win_bottom) return;
  c.vm.cursor_x = sx;
  c.vm.cursor_y = sy;
}

int WhereX(const Console& c) { return c.vm.cursor_x - c.win_left + 1; }
int WhereY(const Console& c) { return c.vm.cursor_y - c.win_top + 1; }

void SetScreenRows(Console& c, int rows) {
  c.vm.rows = rows == 50 ? 50 : 25;
  FullWindow(c);
}

void SetTextAttr(Console& c, uint8_t attr) { c.text_attr = attr; }

void TextColor(Console& c, int colour) {
  // Any value above 15 blinks: 16-31 as well as a colour + 128 (the blink bit).
  c.text_attr = static_cast<uint8_t>((c.text_attr & 0x70) | (colour & 0x0F) | (colour > 15 ? 0x80 : 0));
}

void TextBackground(Console& c, int colour) {
  c.text_attr = static_cast<uint8_t>((c.text_attr & 0x8F) | ((colour & 7) << 4));
}

void SetBlink(Console& c, bool on) { c.vm.blink = on; }

void HideCursor(Console& c) { c.vm.cursor_visible = false; }
void NormalCursor(Console& c) {
  c.vm.cursor_visible = true;
  c.vm.cursor_start = 6;
  c.vm.cursor_end = 7;
}
void BlockCursor(Console& c) {
  c.vm.cursor_visible = true;
  c.vm.cursor_start = 0;
  c.vm.cursor_end = 7;
}

namespace {

void ScrollUp(Console& c) {
  for (int y = c.win_top; y < c.win_bottom; ++y)
    for (int x = c.win_left; x <= c.win_right; ++x)
      PutCell(c.vm, x, y, CharAt(c.vm, x, y + 1), AttrAt(c.vm, x, y + 1));
  for (int x = c.win_left; x <= c.win_right; ++x) PutCell(c.vm, x, c.win_bottom, ' ', c.text_attr);
}

void LineFeed(Console& c) {
  if (c.vm.cursor_y < c.win_bottom)
    ++c.vm.cursor_y;
  else
    ScrollUp(c);
}

}  // namespace

void Write(Console& c, std::string_view text) {
  for (char raw : text) {
    const auto ch = static_cast<uint8_t>(raw);
    switch (ch) {
      case '\r':
        c.vm.cursor_x = c.win_left;
        break;
      case '\n':
        LineFeed(c);
        break;
      case 8:
        if (c.vm.cursor_x > c.win_left) --c.vm.cursor_x;
        break;
      case 7:
        break;  // the bell is not sounded by plain text output
      default:
        PutCell(c.vm, c.vm.cursor_x, c.vm.cursor_y, ch, c.text_attr);
        if (c.vm.cursor_x < c.win_right) {
          ++c.vm.cursor_x;
        } else {
          c.vm.cursor_x = c.win_left;
          LineFeed(c);
        }
    }
  }
}

void WriteLn(Console& c, std::string_view text) {
  Write(c, text);
  c.vm.cursor_x = c.win_left;
  LineFeed(c);
}

void ClrScr(Console& c) {
  for (int y = c.win_top; y <= c.win_bottom; ++y)
    for (int x = c.win_left; x <= c.win_right; ++x) PutCell(c.vm, x, y, ' ', c.text_attr);
  c.vm.cursor_x = c.win_left;
  c.vm.cursor_y = c.win_top;
}

void ClrEol(Console& c) {
  for (int x = c.vm.cursor_x; x <= c.win_right; ++x) PutCell(c.vm, x, c.vm.cursor_y, ' ', c.text_attr);
}

void FastWrite(Console& c, std::string_view text, int row, int col, uint8_t attr) {
  if (row < 1 || row > c.vm.rows) return;
  for (char ch : text) {
    if (col > VideoMemory::kCols) break;
    if (col >= 1) PutCell(c.vm, col, row, static_cast<uint8_t>(ch), attr);
    ++col;
  }
}

void ChangeAttr(Console& c, int row, int col, int count, uint8_t attr) {
  if (row < 1 || row > c.vm.rows) return;
  for (int x = std::max(col, 1); x < col + count && x <= VideoMemory::kCols; ++x)
    c.vm.cells[CellOffset(x, row) + 1] = attr;
}

void Present(Console& c) {
  if (c.io) c.io->Present(c.vm);
}

void WhenShown(Console& c, std::function<void()> work) {
  DoShownWork(c);  // a piece still waiting is not dropped
  c.when_shown = std::move(work);
}

void DoShownWork(Console& c) {
  if (!c.when_shown) return;
  // Taken out first: the work is done once, even if it throws.
  const std::function<void()> work = std::exchange(c.when_shown, nullptr);
  work();
}

namespace {

// Before a key is read: the screen on the terminal, then the work it waited for.
void ShowForKey(Console& c) {
  Present(c);
  DoShownWork(c);
}

}  // namespace

Key GetKey(Console& c) {
  if (c.pending_scan) {
    Key k = ExtKey(*c.pending_scan);
    c.pending_scan.reset();
    return k;
  }
  ShowForKey(c);
  return c.io->WaitForKey();
}

std::optional<Key> GetKeyOrWake(Console& c, int wake_fd) {
  if (c.pending_scan) return GetKey(c);
  ShowForKey(c);
  return c.io->WaitForKeyOrWake(wake_fd);
}

bool KeyPressed(Console& c) {
  if (c.pending_scan) return true;
  ShowForKey(c);
  return c.io->KeyWaiting();
}

uint8_t ReadKey(Console& c) {
  if (c.pending_scan) {
    uint8_t s = *c.pending_scan;
    c.pending_scan.reset();
    return s;
  }
  ShowForKey(c);
  Key k = c.io->WaitForKey();
  if (k.ch == 0) c.pending_scan = k.scan;
  return k.ch;
}

void Delay(Console& c, int ms) {
  Present(c);
  if (ms > 0) c.io->Sleep(ms);
}
