// The choice list: highlighted rows of the current box moved by the cursor
// keys, with pages for lists longer than the box.
#include <algorithm>
#include <string>
#include <vector>

#include "screen/box.h"
#include "screen/box_cells.h"
#include "screen/sound.h"
#include "screen/ui.h"

// Row 1 is the window's top line: with win_top 11, row 3 lands on screen row 13. The stored window
// corner is used, so the window must still be the box's inside.
void PaintChoiceRow(Ui& ui, int row, uint8_t attr) {
  ChangeAttr(ui.con, ui.con.win_top + row - 1, ui.con.win_left, ui.screen.inner_width, attr);
}

void WriteChoicePage(Ui& ui) {
  ScreenState& s = ui.screen;
  const int first = (s.page - 1) * s.inner_height;
  for (int i = 1; i <= s.inner_height; ++i) {
    const int line = first + i;
    std::string text = line >= 1 && line <= ScreenState::kChoiceLines ? s.choice_lines[line] : std::string();
    // Cut to the inside width, or a long line would run over the frame.
    text.resize(std::min<size_t>(text.size(), s.inner_width));
    const int y = ui.con.win_top + i - 1;
    // Blanks go first, so that a shorter line leaves no tail of the previous page behind.
    FastWrite(ui.con, std::string(s.inner_width, ' '), y, ui.con.win_left, ui.con.text_attr);
    FastWrite(ui.con, text, y, ui.con.win_left, ui.con.text_attr);
  }
}

void SetChoiceLines(Ui& ui, const std::vector<std::string>& lines) {
  ScreenState& s = ui.screen;
  for (auto& line : s.choice_lines) line.clear();
  // Entry i goes to slot i + 1 because the lines are numbered from 1; entries past kChoiceLines
  // are dropped.
  for (size_t i = 0; i < lines.size() && i < ScreenState::kChoiceLines; ++i)
    s.choice_lines[i + 1] = lines[i].substr(0, ScreenState::kChoiceWidth);
  s.page = 1;
}

void StartChoice(Ui& ui, uint8_t attr, int row) {
  ScreenState& s = ui.screen;
  s.highlight_attr = attr;
  // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in order
  // even for a box without inside rows.
  s.ChoiceRow = std::clamp(row, 1, std::max(1, s.inner_height));
  PaintChoiceRow(ui, s.ChoiceRow, attr);
}

void ChooseFromList(Ui& ui, uint8_t attr) {
  StartChoice(ui, attr, 1);
  RunChoice(ui);
}

void RunChoice(Ui& ui) {
  ScreenState& s = ui.screen;
  const int rows = std::max(1, s.inner_height);
  // The text attribute on entry is taken as the colour of an unmarked row, so it must still be the
  // box's own.
  const uint8_t normal = ui.con.text_attr;
  const bool cursor_was_visible = ui.con.vm.cursor_visible;
  HideCursor(ui.con);
  auto move_to = [&](int row) {
    if (row == s.ChoiceRow) return;
    // Worked out before ChoiceRow changes. A wrap from the last row to row 1 therefore counts as a
    // move up.
    const bool one_down = row == s.ChoiceRow + 1;
    PaintChoiceRow(ui, s.ChoiceRow, normal);
    PaintChoiceRow(ui, row, s.highlight_attr);
    s.ChoiceRow = row;
    if (one_down)
      GlideDown(ui);
    else
      GlideUp(ui);
  };
  for (;;) {
    const Key k = GetKey(ui.con);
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
      // The page number has already moved here. In list mode the new page is drawn and the loop
      // goes on; otherwise the loop ends so that the caller can draw the page in s.page.
      if (s.page_count > 1) {
        if (s.list_mode) {
          PaintChoiceRow(ui, s.ChoiceRow, normal);
          WriteChoicePage(ui);
          s.ChoiceRow = 1;
          PaintChoiceRow(ui, 1, s.highlight_attr);
        } else {
          s.ChoiceRow = 1;
          break;
        }
      }
    }
  }
  if (cursor_was_visible) NormalCursor(ui.con);
}

