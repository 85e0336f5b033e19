#include "screen/box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "screen/sound.h"
#include "shell/app.h"

//                                        TL    BL    TR    BR    H     V     dn    up    +     |-    -|
const std::array<FrameStyle, 7> FrameStyles = {{
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3, 0xC2, 0xC1, 0xC5, 0xC3, 0xB4},  // ┌└┐┘─│┬┴┼├┤
    {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA, 0xCB, 0xCA, 0xCE, 0xCC, 0xB9},  // ╔╚╗╝═║╦╩╬╠╣
    {0xC3, 0xC0, 0xB4, 0xD9, 0xC4, 0xB3, 0xC2, 0xC1, 0xC5, 0xC3, 0xB4},  // ├└┤┘─│┬┴┼├┤
    {0xC2, 0xC1, 0xBF, 0xB4, 0xC4, 0xB3, 0xC2, 0xC1, 0xC5, 0xC3, 0xB4},  // ┬┴┐┤─│┬┴┼├┤
    {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA, 0xD1, 0xCF, 0xD8, 0xC7, 0xB6},  // ╔╚╗╝═║╤╧╪╟╢
    {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA, 0xCB, 0xCE, 0xCE, 0xCC, 0xB9},  // ╔╚╗╝═║╦╬╬╠╣
}};

namespace {

constexpr uint8_t kLightShade = 176;
constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kSingleVertical = 0xB3;    // │
constexpr uint8_t kSingleHorizontal = 0xC4;  // ─
constexpr uint8_t kSingleCross = 0xC5;       // ┼

const FrameStyle& Style(int style) { return FrameStyles[std::clamp(style, 0, 6)]; }

bool ValidSlot(int slot) { return slot >= 0 && slot < ScreenState::kSlots; }

// A cell at a position of the current window, in the text attribute; outside
// the window nothing is written. Never moves the cursor, never scrolls.
void WindowCell(App& app, int x, int y, uint8_t ch) {
  Console& c = app.con;
  const int sx = c.win_left + x - 1;
  const int sy = c.win_top + y - 1;
  if (x < 1 || y < 1 || sx > c.win_right || sy > c.win_bottom) return;
  PutCell(c.vm, sx, sy, ch, c.text_attr);
}

void DeriveGeometry(App& app) {
  app.screen.rows = ScreenRows(app.con);
  app.screen.cols = VideoMemory::kCols;
}

// The choice row as screen row, and the box's inner left column.
int InnerTop(const App& app) { return app.con.win_top; }
int InnerLeft(const App& app) { return app.con.win_left; }

void PaintRow(App& app, int row, uint8_t attr) {
  ChangeAttr(app.con, InnerTop(app) + row - 1, InnerLeft(app), app.screen.inner_width, attr);
}

void WriteChoicePage(App& app) {
  ScreenState& s = app.screen;
  const int first = (s.page - 1) * s.inner_height;
  for (int i = 1; i <= s.inner_height; ++i) {
    const int line = first + i;
    std::string text = line >= 1 && line <= ScreenState::kChoiceLines ? s.choice_lines[line] : std::string();
    text.resize(std::min<size_t>(text.size(), s.inner_width));
    FastWrite(app.con, std::string(s.inner_width, ' '), InnerTop(app) + i - 1, InnerLeft(app), app.con.text_attr);
    FastWrite(app.con, text, InnerTop(app) + i - 1, InnerLeft(app), app.con.text_attr);
  }
}

}  // namespace

void InitScreenToolkit(App& app) {
  ScreenState& s = app.screen;
  s.background = 0;
  s.text_colour = 15;
  s.highlight_attr = 79;
  s.page = 1;
  s.page_count = 1;
  s.bright_backgrounds = false;
  SetBlink(app.con, true);
  s.SoundOn = false;
  s.LastKey = 0;
  s.Escaped = false;
  s.NoticeKey = 0;
  s.state_saved.fill(false);
  s.screen_saved.fill(false);
  for (auto& slot : s.slots) slot.fill(0);
  for (auto& line : s.choice_lines) line.clear();
  s.speaker_hz = 0;
  s.speaker_timed = true;
  if (app.con.io) s.sound_random = app.con.io->Ticks() | 1u;
  FullWindow(app.con);
  SetColors(app, 0, 15);
  ClrScr(app.con);
  OpenBox(app, 1, 1, VideoMemory::kCols, ScreenRows(app.con), 0, 15, false, false, false, 0, 14);
}

void SetColors(App& app, int background, int text_colour) {
  ScreenState& s = app.screen;
  background &= 15;
  text_colour &= 15;
  s.background = background;
  s.text_colour = text_colour;
  const int bg = s.bright_backgrounds ? background : (background & 7);
  s.attr = static_cast<uint8_t>(bg * 16 + text_colour);
  SetTextAttr(app.con, s.attr);
}

void SetStandardColors(App& app) { SetColors(app, app.screen.std_background, app.screen.std_text); }

void SetBrightBackgrounds(App& app, bool on) {
  app.screen.bright_backgrounds = on;
  SetBlink(app.con, !on);
}

bool BrightBackgroundsAvailable(const App&) { return true; }

void DrawFrame(App& app, int left, int top, int right, int bottom, int frame_style) {
  if (right < left || bottom < top) return;
  const FrameStyle& f = Style(frame_style);
  WindowCell(app, left, top, f.top_left);
  for (int x = left + 1; x < right; ++x) WindowCell(app, x, top, f.horizontal);
  WindowCell(app, right, top, f.top_right);
  for (int y = top + 1; y < bottom; ++y) {
    WindowCell(app, left, y, f.vertical);
    WindowCell(app, right, y, f.vertical);
  }
  WindowCell(app, left, bottom, f.bottom_left);
  for (int x = left + 1; x < right; ++x) WindowCell(app, x, bottom, f.horizontal);
  WindowCell(app, right, bottom, f.bottom_right);
}

void OpenBox(App& app, int left, int top, int right, int bottom, int background, int text_colour,
             bool framed, bool list_mode, bool shadow, int frame_style, int frame_colour,
             int shadow_colour) {
  ScreenState& s = app.screen;
  DeriveGeometry(app);
  FullWindow(app.con);
  left = std::clamp(left, 1, s.cols);
  right = std::clamp(right, left, s.cols);
  top = std::clamp(top, 1, s.rows);
  bottom = std::clamp(bottom, top, s.rows);
  // A framed box needs room for an inside.
  if (framed && (right - left < 2 || bottom - top < 2)) framed = false;

  s.list_mode = list_mode;
  s.frame_colour = frame_colour;
  s.shadow_colour = shadow_colour;
  s.framed = framed;
  s.shadow = shadow;
  s.box_left = left;
  s.box_top = top;
  s.box_right = right;
  s.box_bottom = bottom;

  if (shadow) {
    const int sl = std::min(left + 2, s.cols), st = std::min(top + 1, s.rows);
    const int sr = std::min(right + 2, s.cols), sb = std::min(bottom + 1, s.rows);
    Window(app.con, sl, st, sr, sb);
    SetColors(app, shadow_colour, s.text_colour);
    ClrScr(app.con);
    FullWindow(app.con);
  }
  if (framed) {
    SetColors(app, background, frame_colour);
    DrawFrame(app, left, top, right, bottom, frame_style);
  }
  s.frame_style = frame_style;
  SetColors(app, background, text_colour);

  const int f = framed ? 1 : 0;
  s.inner_width = right - left + 1 - 2 * f;
  s.inner_height = bottom - top + 1 - 2 * f;
  s.list_length = s.inner_height;
  Window(app.con, left + f, top + f, right - f, bottom - f);
  ClrScr(app.con);
  if (list_mode) WriteChoicePage(app);
}

void ClearScreenTo(App& app, int background) {
  OpenBox(app, 1, 1, VideoMemory::kCols, ScreenRows(app.con), background, 15, false, false, false, 0,
          app.screen.frame_colour);
}

void ClearScreenColors(App& app, int background, int text_colour) {
  ClearScreenTo(app, background);
  SetColors(app, background, text_colour);
}

void SaveScreen(App& app, int slot) {
  if (!ValidSlot(slot)) return;
  ScreenState& s = app.screen;
  const auto& cells = app.con.vm.cells;
  std::copy_n(cells.begin(), ScreenState::kSlotBytes, s.slots[slot].begin());
  s.screen_saved[slot] = true;
  if (ScreenRows(app.con) == 50 && ValidSlot(slot + 1)) {
    std::copy_n(cells.begin() + ScreenState::kSlotBytes, ScreenState::kSlotBytes, s.slots[slot + 1].begin());
    s.screen_saved[slot + 1] = true;
  }
}

void RestoreScreen(App& app, int slot) {
  // A slot never saved holds no screen: restoring it would blank the screen.
  if (!ValidSlot(slot) || !app.screen.screen_saved[slot]) return;
  ScreenState& s = app.screen;
  auto& cells = app.con.vm.cells;
  std::copy_n(s.slots[slot].begin(), ScreenState::kSlotBytes, cells.begin());
  if (ScreenRows(app.con) == 50 && ValidSlot(slot + 1) && s.screen_saved[slot + 1])
    std::copy_n(s.slots[slot + 1].begin(), ScreenState::kSlotBytes, cells.begin() + ScreenState::kSlotBytes);
}

void SaveWindowState(App& app, int slot) {
  if (!ValidSlot(slot)) return;
  const ScreenState& s = app.screen;
  WindowState& w = app.screen.window_states[slot];
  w.right = static_cast<uint8_t>(s.box_right);
  w.bottom = static_cast<uint8_t>(s.box_bottom);
  w.left = static_cast<uint8_t>(s.box_left);
  w.top = static_cast<uint8_t>(s.box_top);
  w.text_colour = static_cast<int16_t>(s.text_colour);
  w.background = static_cast<int16_t>(s.background);
  w.frame_colour = static_cast<int16_t>(s.frame_colour);
  w.shadow_colour = static_cast<int16_t>(s.shadow_colour);
  w.frame_style = static_cast<uint8_t>(s.frame_style);
  w.cursor_x = static_cast<uint8_t>(WhereX(app.con));
  w.cursor_y = static_cast<uint8_t>(WhereY(app.con));
  w.inner_width = static_cast<uint8_t>(s.inner_width);
  w.inner_height = static_cast<uint8_t>(s.inner_height);
  w.list_length = static_cast<uint8_t>(s.list_length);
  w.shadow = s.shadow;
  w.framed = s.framed;
  w.list_mode = s.list_mode;
  app.screen.state_saved[slot] = true;
}

void RestoreWindowState(App& app, int slot) {
  if (!ValidSlot(slot) || !app.screen.state_saved[slot]) return;
  const WindowState w = app.screen.window_states[slot];
  OpenBox(app, w.left, w.top, w.right, w.bottom, w.background, w.text_colour, w.framed, w.list_mode,
          w.shadow, w.frame_style, w.frame_colour, w.shadow_colour);
  GotoXY(app.con, w.cursor_x, w.cursor_y);
}

void PushWindow(App& app, int slot) {
  SaveScreen(app, slot);
  SaveWindowState(app, slot);
}

void PopWindow(App& app, int slot) {
  RestoreWindowState(app, slot);
  RestoreScreen(app, slot);
}

void HighlightLine(App& app, uint8_t attr, int width) {
  const Console& c = app.con;
  width = std::min(width, c.win_right - c.win_left + 1);
  if (width > 0) ChangeAttr(app.con, c.vm.cursor_y, c.win_left, width, attr);
}

void HighlightRect(App& app, int column, int row, int width, int rows, uint8_t attr) {
  for (int y = row; y < row + rows; ++y) ChangeAttr(app.con, y, column, width, attr);
}

void SetChoiceLines(App& app, const std::vector<std::string>& lines) {
  ScreenState& s = app.screen;
  for (auto& line : s.choice_lines) line.clear();
  for (size_t i = 0; i < lines.size() && i < ScreenState::kChoiceLines; ++i)
    s.choice_lines[i + 1] = lines[i].substr(0, ScreenState::kChoiceWidth);
  s.page = 1;
}

void StartChoice(App& app, uint8_t attr, int row) {
  ScreenState& s = app.screen;
  s.highlight_attr = attr;
  s.ChoiceRow = std::clamp(row, 1, std::max(1, s.inner_height));
  PaintRow(app, s.ChoiceRow, attr);
}

void ChooseFromList(App& app, uint8_t attr) {
  StartChoice(app, attr, 1);
  RunChoice(app);
}

void RunChoice(App& app) {
  ScreenState& s = app.screen;
  const int rows = std::max(1, s.inner_height);
  const uint8_t normal = app.con.text_attr;
  const bool cursor_was_visible = app.con.vm.cursor_visible;
  HideCursor(app.con);
  auto move_to = [&](int row) {
    if (row == s.ChoiceRow) return;
    const bool one_down = row == s.ChoiceRow + 1;
    PaintRow(app, s.ChoiceRow, normal);
    PaintRow(app, row, s.highlight_attr);
    s.ChoiceRow = row;
    if (one_down)
      GlideDown(app);
    else
      GlideUp(app);
  };
  for (;;) {
    const Key k = GetKey(app.con);
    s.choice_key = k;
    s.ChoiceKey = k.Code();
    if (!k.Extended()) {
      if (k.ch == kEnter || k.ch == kEsc || k.ch == kCtrlC) break;
      continue;
    }
    const uint8_t sc = k.scan;
    if ((sc >= kScanF1 && sc <= kScanF10) || (sc >= kScanCtrlF1 && sc <= kScanCtrlF1 + 9) ||
        sc == kScanLeft || sc == kScanRight || sc == kScanIns)
      break;
    if (sc == kScanUp) {
      move_to(s.ChoiceRow > 1 ? s.ChoiceRow - 1 : rows);
    } else if (sc == kScanDown) {
      move_to(s.ChoiceRow < rows ? s.ChoiceRow + 1 : 1);
    } else if (sc == kScanHome) {
      move_to(1);
    } else if (sc == kScanEnd) {
      move_to(rows);
    } else if (sc == kScanPgUp || sc == kScanPgDn || sc == kScanCtrlPgUp || sc == kScanCtrlPgDn) {
      if (sc == kScanPgUp) {
        --s.page;
        if (s.page < 1 || s.page > s.page_count) s.page = 1;
      } else if (sc == kScanPgDn) {
        s.page = std::min(s.page + 1, std::max(1, s.page_count));
      } else if (sc == kScanCtrlPgUp) {
        s.page = 1;
      } else {
        s.page = std::max(1, s.page_count);
      }
      if (s.page_count > 1) {
        if (s.list_mode) {
          PaintRow(app, s.ChoiceRow, normal);
          WriteChoicePage(app);
          s.ChoiceRow = 1;
          PaintRow(app, 1, s.highlight_attr);
        } else {
          s.ChoiceRow = 1;
          break;
        }
      }
    }
  }
  if (cursor_was_visible) NormalCursor(app.con);
}

void ProgressStart(App& app, int row, std::string_view text) {
  SetColors(app, 0, app.screen.text_colour);
  GotoXY(app.con, 1, row);
  WriteLn(app.con, text);
  Write(app.con, std::string(50, static_cast<char>(kLightShade)));
  SetColors(app, 0, 4);
  HideCursor(app.con);
}

void ProgressStep(App& app, int row, int done, int total) {
  long p = total > 0 ? std::lround(100.0 * done / total) : 100;
  p = std::clamp(p, 0L, 100L);
  if (p % 2 == 0) {
    GotoXY(app.con, 1, row + 1);
    Write(app.con, std::string(static_cast<size_t>(p / 2), static_cast<char>(kFullBlock)));
  }
  GotoXY(app.con, 52, row + 1);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3ld%%", p);
  Write(app.con, buf);
}

void TypeText(App& app, int column, int row, std::string_view text, int per_line, bool click,
              int pause_ms) {
  Console& c = app.con;
  if (per_line < 1) per_line = 1;
  int y = row;
  int on_line = 0;
  for (char ch : text) {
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
    ++on_line;
    if (click) KeyClick(app);
    if (ch != ' ') Delay(c, pause_ms);
  }
  HideCursor(c);
}

void DrawGrid(App& app, int column, int row, int columns, int rows,
              const std::vector<int>& column_widths, const std::vector<int>& row_heights, int style) {
  columns = std::clamp(columns, 0, 50);
  rows = std::clamp(rows, 0, 50);
  if (columns == 0 || rows == 0) return;
  style = std::clamp(style, 0, 3);
  const FrameStyle& f = FrameStyles[style == 0 ? 1 : style == 1 ? 2 : 5];
  auto width = [&](int i) { return i < static_cast<int>(column_widths.size()) ? std::max(0, column_widths[i]) : 1; };
  auto height = [&](int i) { return i < static_cast<int>(row_heights.size()) ? std::max(0, row_heights[i]) : 1; };
  const bool double_style = style >= 2;
  const uint8_t inner_vertical = double_style ? kSingleVertical : f.vertical;

  // One line of the grid: the end characters, the filler and the character at
  // each inner column boundary.
  int y = row;
  auto line = [&](uint8_t first, uint8_t fill, uint8_t boundary, uint8_t last) {
    int x = column;
    WindowCell(app, x++, y, first);
    for (int c = 0; c < columns; ++c) {
      for (int i = 0; i < width(c); ++i) WindowCell(app, x++, y, fill);
      WindowCell(app, x++, y, c + 1 < columns ? boundary : last);
    }
    ++y;
  };

  line(f.top_left, f.horizontal, f.down, f.top_right);
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < height(r); ++i) line(f.vertical, ' ', inner_vertical, f.vertical);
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
