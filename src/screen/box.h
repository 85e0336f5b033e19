// Boxes and windows: every screen of the program opens a box (a framed or
// plain text window, optionally with a shadow and a choice list), writes in
// it with the console's text output and closes it by restoring what was
// saved. Coordinates are 1-based (column, row); colours 0-15.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/box_style.h"
#include "screen/screen_state.h"

struct Ui;

// The seven frame styles (CP866 box drawing): 0 blanks, 1 single, 2 double,
// 3 single joining a line above, 4 single joining a box on the left and one
// below, 5 double with single inner lines, 6 double with double inner lines.
extern const std::array<FrameStyle, 7> FrameStyles;

// Once at start-up: default colours (0 / 15), highlight 79, page 1 of 1,
// bright backgrounds and sound off, empty slots; clears the screen into a
// full-screen unframed box.
void InitScreenToolkit(Ui& ui);

// Opens a box at `rect` and makes its inside the current text window,
// cleared in the style's (background, text_colour). Framed: the frame in
// frame_colour and frame_style, the inside one cell smaller. Shadow: a block
// in shadow_colour two columns right and one row down, clipped to the
// screen. List mode: choice lines 1..height written.
void OpenBox(Ui& ui, Rect rect, const BoxStyle& style);
// A frame in the current colours, positions within the current window; never
// scrolls (the bottom-right cell of the screen included).
void DrawFrame(Ui& ui, int left, int top, int right, int bottom, int frame_style);

// Colours: the text attribute becomes background * 16 + text_colour (the
// background limited to 0-7 unless bright backgrounds are on).
void SetColors(Ui& ui, int background, int text_colour);
// The user's standard colours (std_background / std_text).
void SetStandardColors(Ui& ui);
// On: the blink bit is off, backgrounds 8-15 can be shown.
void SetBrightBackgrounds(Ui& ui, bool on);
// Whether backgrounds 8-15 can be offered (always, on this screen).
bool BrightBackgroundsAvailable(const Ui& ui);
// A full-screen unframed box in that background, text 15, cleared.
void ClearScreenTo(Ui& ui, int background);
// The same, then the given text colour.
void ClearScreenColors(Ui& ui, int background, int text_colour);

// Screen save slots 0-5. Conventional use: 0 a command's dialog, 1 a box
// inside a dialog, 2 the screen under the menu while a command runs. With
// 50 rows slot n keeps the upper half and slot n+1 the lower (slot 5 keeps
// only the upper half). Slots outside 0-5 are ignored.
void SaveScreen(Ui& ui, int slot);
void RestoreScreen(Ui& ui, int slot);
// The current box (corners, colours, flags, cursor) saved, or re-opened with
// OpenBox and the cursor put back; a slot never saved restores nothing.
void SaveWindowState(Ui& ui, int slot);
void RestoreWindowState(Ui& ui, int slot);
// SaveScreen + SaveWindowState; RestoreWindowState + RestoreScreen.
void PushWindow(Ui& ui, int slot);
void PopWindow(Ui& ui, int slot);

// Recolours `width` cells of the cursor's row from column 1 of the window.
void HighlightLine(Ui& ui, uint8_t attr, int width);
// Recolours a rectangle at a screen position.
void HighlightRect(Ui& ui, int column, int row, int width, int rows, uint8_t attr);

// The lines of list-mode boxes: lines 1..n (n <= 25, each cut to 60
// characters, CP866), the rest emptied; page 1.
void SetChoiceLines(Ui& ui, const std::vector<std::string>& lines);
// Highlights row 1 of the current box and runs the choice loop; afterwards
// ChoiceRow is the highlighted row and ChoiceKey the key that ended it
// (character, or scan code of an extended key; choice_key the whole key).
// Ending keys: Enter, Esc, Ctrl+C, F1-F10, Ctrl+F1-F10, Left, Right, Ins;
// outside list mode also a page key when there is more than one page.
void ChooseFromList(Ui& ui, uint8_t attr);
// Puts the highlight on `row` without running the loop.
void StartChoice(Ui& ui, uint8_t attr, int row);
// The choice loop from the current highlight (after StartChoice).
void RunChoice(Ui& ui);

// Progress bar: the text at column 1 of `row`, 50 light shades on the row
// below; steps write done/total as blocks (even percentages only) and "nn%"
// at column 52.
void ProgressStart(Ui& ui, int row, std::string_view text);
void ProgressStep(Ui& ui, int row, int done, int total);

// Types a CP866 text at a screen position, per_line characters to a line,
// waiting pause_ms after every non-blank character, a key click after each
// character when `click` (and sound) is on; hides the cursor at the end.
void TypeText(Ui& ui, int column, int row, std::string_view text, int per_line, bool click,
              int pause_ms);

// An empty table grid at (column, row) of the current window: `columns`
// columns of the given widths and `rows` rows of the given heights (at
// most 50 each, missing sizes count as 1). Style 0 single lines, 1 double,
// 2 double outline with single inner lines, 3 as 2 with a double line
// under the first row.
void DrawGrid(Ui& ui, int column, int row, int columns, int rows,
              const std::vector<int>& column_widths, const std::vector<int>& row_heights, int style);
