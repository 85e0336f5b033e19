// Boxes and frames, colours, the screen save slots and window states.
#include "screen/box.h"

#include <algorithm>

#include "screen/box_cells.h"
#include "screen/palette.h"
#include "screen/ui.h"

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

const FrameStyle& Style(int style) { return FrameStyles[std::clamp(style, 0, 6)]; }

bool ValidSlot(int slot) { return slot >= 0 && slot < ScreenState::kSlots; }

void DeriveGeometry(Ui& ui) {
  ui.screen.rows = ScreenRows(ui.con);
  ui.screen.cols = VideoMemory::kCols;
}

}  // namespace

void WindowCell(Ui& ui, int x, int y, uint8_t ch) {
  Console& c = ui.con;
  const int sx = c.win_left + x - 1;
  const int sy = c.win_top + y - 1;
  if (x < 1 || y < 1 || sx > c.win_right || sy > c.win_bottom) return;
  PutCell(c.vm, sx, sy, ch, c.text_attr);
}

void InitScreenToolkit(Ui& ui) {
  ScreenState& s = ui.screen;
  s.background = kBlack;
  s.text_colour = kWhite;
  s.highlight_attr = kHighlightAttr;
  s.page = 1;
  s.page_count = 1;
  s.bright_backgrounds = false;
  SetBlink(ui.con, true);
  s.SoundOn = false;
  s.LastKey = 0;
  s.NoticeKey = 0;
  s.state_saved.fill(false);
  s.screen_saved.fill(false);
  for (auto& slot : s.slots) slot.fill(0);
  for (auto& line : s.choice_lines) line.clear();
  s.speaker_hz = 0;
  s.speaker_timed = true;
  if (ui.con.io) s.sound_random = ui.con.io->Ticks() | 1u;
  FullWindow(ui.con);
  SetColors(ui, kBlack, kWhite);
  ClrScr(ui.con);
  OpenBox(ui, {1, 1, VideoMemory::kCols, ScreenRows(ui.con)}, PlainBoxStyle(kBlack, kWhite, kYellow));
}

void SetColors(Ui& ui, int background, int text_colour) {
  ScreenState& s = ui.screen;
  background &= 15;
  text_colour &= 15;
  s.background = background;
  s.text_colour = text_colour;
  const int bg = s.bright_backgrounds ? background : (background & 7);
  s.attr = static_cast<uint8_t>(bg * 16 + text_colour);
  SetTextAttr(ui.con, s.attr);
}

void SetStandardColors(Ui& ui) { SetColors(ui, ui.screen.std_background, ui.screen.std_text); }

void SetBrightBackgrounds(Ui& ui, bool on) {
  ui.screen.bright_backgrounds = on;
  SetBlink(ui.con, !on);
}

bool BrightBackgroundsAvailable(const Ui&) { return true; }

void DrawFrame(Ui& ui, int left, int top, int right, int bottom, int frame_style) {
  if (right < left || bottom < top) return;
  const FrameStyle& f = Style(frame_style);
  WindowCell(ui, left, top, f.top_left);
  for (int x = left + 1; x < right; ++x) WindowCell(ui, x, top, f.horizontal);
  WindowCell(ui, right, top, f.top_right);
  for (int y = top + 1; y < bottom; ++y) {
    WindowCell(ui, left, y, f.vertical);
    WindowCell(ui, right, y, f.vertical);
  }
  WindowCell(ui, left, bottom, f.bottom_left);
  for (int x = left + 1; x < right; ++x) WindowCell(ui, x, bottom, f.horizontal);
  WindowCell(ui, right, bottom, f.bottom_right);
}

void OpenBox(Ui& ui, Rect rect, const BoxStyle& style) {
  ScreenState& s = ui.screen;
  int left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  const int background = style.background, text_colour = style.text_colour;
  const bool list_mode = style.list_mode, shadow = style.shadow;
  const int frame_style = style.frame_style, frame_colour = style.frame_colour;
  const int shadow_colour = style.shadow_colour;
  bool framed = style.framed;
  DeriveGeometry(ui);
  FullWindow(ui.con);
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
    Window(ui.con, sl, st, sr, sb);
    SetColors(ui, shadow_colour, s.text_colour);
    ClrScr(ui.con);
    FullWindow(ui.con);
  }
  if (framed) {
    SetColors(ui, background, frame_colour);
    DrawFrame(ui, left, top, right, bottom, frame_style);
  }
  s.frame_style = frame_style;
  SetColors(ui, background, text_colour);

  const int f = framed ? 1 : 0;
  s.inner_width = right - left + 1 - 2 * f;
  s.inner_height = bottom - top + 1 - 2 * f;
  s.list_length = s.inner_height;
  Window(ui.con, left + f, top + f, right - f, bottom - f);
  ClrScr(ui.con);
  if (list_mode) WriteChoicePage(ui);
}

void ClearScreenTo(Ui& ui, int background) {
  OpenBox(ui, {1, 1, VideoMemory::kCols, ScreenRows(ui.con)},
          PlainBoxStyle(background, kWhite, ui.screen.frame_colour));
}

void ClearScreenColors(Ui& ui, int background, int text_colour) {
  ClearScreenTo(ui, background);
  SetColors(ui, background, text_colour);
}

void SaveScreen(Ui& ui, int slot) {
  if (!ValidSlot(slot)) return;
  ScreenState& s = ui.screen;
  const auto& cells = ui.con.vm.cells;
  std::copy_n(cells.begin(), ScreenState::kSlotBytes, s.slots[slot].begin());
  s.screen_saved[slot] = true;
  if (ScreenRows(ui.con) == 50 && ValidSlot(slot + 1)) {
    std::copy_n(cells.begin() + ScreenState::kSlotBytes, ScreenState::kSlotBytes, s.slots[slot + 1].begin());
    s.screen_saved[slot + 1] = true;
  }
}

void RestoreScreen(Ui& ui, int slot) {
  // A slot never saved holds no screen: restoring it would blank the screen.
  if (!ValidSlot(slot) || !ui.screen.screen_saved[slot]) return;
  ScreenState& s = ui.screen;
  auto& cells = ui.con.vm.cells;
  std::copy_n(s.slots[slot].begin(), ScreenState::kSlotBytes, cells.begin());
  if (ScreenRows(ui.con) == 50 && ValidSlot(slot + 1) && s.screen_saved[slot + 1])
    std::copy_n(s.slots[slot + 1].begin(), ScreenState::kSlotBytes, cells.begin() + ScreenState::kSlotBytes);
}

void SaveWindowState(Ui& ui, int slot) {
  if (!ValidSlot(slot)) return;
  const ScreenState& s = ui.screen;
  WindowState& w = ui.screen.window_states[slot];
  w.right = static_cast<uint8_t>(s.box_right);
  w.bottom = static_cast<uint8_t>(s.box_bottom);
  w.left = static_cast<uint8_t>(s.box_left);
  w.top = static_cast<uint8_t>(s.box_top);
  w.text_colour = static_cast<int16_t>(s.text_colour);
  w.background = static_cast<int16_t>(s.background);
  w.frame_colour = static_cast<int16_t>(s.frame_colour);
  w.shadow_colour = static_cast<int16_t>(s.shadow_colour);
  w.frame_style = static_cast<uint8_t>(s.frame_style);
  w.cursor_x = static_cast<uint8_t>(WhereX(ui.con));
  w.cursor_y = static_cast<uint8_t>(WhereY(ui.con));
  w.inner_width = static_cast<uint8_t>(s.inner_width);
  w.inner_height = static_cast<uint8_t>(s.inner_height);
  w.list_length = static_cast<uint8_t>(s.list_length);
  w.shadow = s.shadow;
  w.framed = s.framed;
  w.list_mode = s.list_mode;
  ui.screen.state_saved[slot] = true;
}

void RestoreWindowState(Ui& ui, int slot) {
  if (!ValidSlot(slot) || !ui.screen.state_saved[slot]) return;
  const WindowState w = ui.screen.window_states[slot];
  OpenBox(
      ui, {w.left, w.top, w.right, w.bottom},
      {w.background, w.text_colour, w.framed, w.list_mode, w.shadow, w.frame_style, w.frame_colour, w.shadow_colour});
  GotoXY(ui.con, w.cursor_x, w.cursor_y);
}

void PushWindow(Ui& ui, int slot) {
  SaveScreen(ui, slot);
  SaveWindowState(ui, slot);
}

void PopWindow(Ui& ui, int slot) {
  RestoreWindowState(ui, slot);
  RestoreScreen(ui, slot);
}

void HighlightLine(Ui& ui, uint8_t attr, int width) {
  const Console& c = ui.con;
  width = std::min(width, c.win_right - c.win_left + 1);
  if (width > 0) ChangeAttr(ui.con, c.vm.cursor_y, c.win_left, width, attr);
}

void HighlightRect(Ui& ui, int column, int row, int width, int rows, uint8_t attr) {
  for (int y = row; y < row + rows; ++y) ChangeAttr(ui.con, y, column, width, attr);
}

