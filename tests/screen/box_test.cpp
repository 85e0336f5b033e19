/*
 * Runs the screen toolkit's boxes, choice lists, windows, progress bar and grids on a TestApp and
 * reads the result back from its emulated video memory, characters and colours separately. Keys
 * are queued on t.io before the call under test, because the choice loop takes its input from that
 * queue. OpenBox sets the current window that later writes use. A choice then begins with
 * StartChoice and is run by RunChoice, which leaves its outcome in app.screen. Coordinates count
 * from 1, column before row, except in Span and ChangeAttr, which take the row first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "screen/box.h"
#include "support/test_app.h"

namespace {

struct BoxTest : ::testing::Test {
  TestApp t;
  App& app = t.app;
  void SetUp() override { InitScreenToolkit(app); }

  // A cell holds one CP866 byte; converting it lets the expectations be written as ordinary UTF-8
  // literals.
  std::string Cell(int x, int y) const { return Cp866ToUtf8(std::string(1, static_cast<char>(CharAt(app.con.vm, x, y)))); }
  uint8_t Attr(int x, int y) const { return AttrAt(app.con.vm, x, y); }
  // Columns x0..x1 of screen row y as UTF-8.
  std::string Span(int y, int x0, int x1) const { return Utf8Span(t.Row(y), x0, x1); }
  // Counts characters, not bytes, by reading each sequence's length from its lead byte. In "║ab"
  // the first byte is 0xE2, so ║ takes three bytes as column 1, and columns 2 to 3 give "ab". The
  // string must begin on a lead byte; columns past its end are simply left out.
  static std::string Utf8Span(const std::string& row, int x0, int x1) {
    std::string out;
    int col = 1;
    for (size_t i = 0; i < row.size();) {
      size_t n = 1;
      const auto b = static_cast<unsigned char>(row[i]);
      if (b >= 0xF0) n = 4; else if (b >= 0xE0) n = 3; else if (b >= 0xC0) n = 2;
      if (col >= x0 && col <= x1) out += row.substr(i, n);
      i += n;
      ++col;
    }
    return out;
  }
  // Follows ScreenRows, so after a switch to 50 rows the lower half is filled as well.
  void Fill(char ch) {
    for (int y = 1; y <= ScreenRows(app.con); ++y)
      for (int x = 1; x <= 80; ++x) PutCell(app.con.vm, x, y, static_cast<uint8_t>(ch), 0x07);
  }
};

TEST_F(BoxTest, FrameStylesHoldTheBoxDrawingCharacters) {
  // The order of the characters is that of the byte list in the loop: four corners, horizontal,
  // vertical, then the joints down, up, cross, right and left. Style 0 is eleven blanks, a frame
  // that does not show.
  const std::vector<std::string> expected = {
      "           ", "┌└┐┘─│┬┴┼├┤", "╔╚╗╝═║╦╩╬╠╣", "├└┤┘─│┬┴┼├┤",
      "┬┴┐┤─│┬┴┼├┤", "╔╚╗╝═║╤╧╪╟╢", "╔╚╗╝═║╦╬╬╠╣",
  };
  // The count has to match the strings above; a style added to FrameStyles is tested only when
  // both grow.
  for (int s = 0; s < 7; ++s) {
    const FrameStyle& f = FrameStyles[s];
    const std::string bytes = {static_cast<char>(f.top_left), static_cast<char>(f.bottom_left),
                               static_cast<char>(f.top_right), static_cast<char>(f.bottom_right),
                               static_cast<char>(f.horizontal), static_cast<char>(f.vertical),
                               static_cast<char>(f.down), static_cast<char>(f.up), static_cast<char>(f.cross),
                               static_cast<char>(f.right), static_cast<char>(f.left)};
    EXPECT_EQ(Cp866ToUtf8(bytes), expected[s]) << "style " << s;
  }
}

TEST_F(BoxTest, BoxInTheBottomRightCornerIsDrawnWithoutScrolling) {
  Fill('.');
  PutCell(app.con.vm, 1, 1, 'A', 0x07);
  // The rectangle is left, top, right, bottom. Cell 80, 25 is the last of the screen, where
  // ordinary output would move on and scroll everything up, taking the A in the first row with it.
  OpenBox(app, {60, 20, 80, 25}, {9, 15, true, false, false, 2, 14});
  EXPECT_EQ(Cell(1, 1), "A");  // nothing scrolled
  EXPECT_EQ(Cell(60, 20), "╔");
  EXPECT_EQ(Cell(80, 20), "╗");
  EXPECT_EQ(Cell(60, 25), "╚");
  EXPECT_EQ(Cell(80, 25), "╝");
  EXPECT_EQ(Attr(80, 25), 0x1E);  // blink on: background 9 counts as 1; frame yellow
  EXPECT_EQ(Span(25, 59, 62), ".╚══");
  EXPECT_EQ(Span(24, 60, 80), "║                   ║");
  EXPECT_EQ(Cell(59, 25), ".");
  // The inside is the current window, cleared in the text colours.
  EXPECT_EQ(app.con.win_left, 61);
  EXPECT_EQ(app.con.win_top, 21);
  EXPECT_EQ(app.con.win_right, 79);
  EXPECT_EQ(app.con.win_bottom, 24);
  // The inner size leaves out the frame: 79 - 61 + 1 = 19 columns and 24 - 21 + 1 = 4 rows.
  EXPECT_EQ(app.screen.inner_width, 19);
  EXPECT_EQ(app.screen.inner_height, 4);
  EXPECT_EQ(Attr(61, 21), 1 * 16 + 15);
}

TEST_F(BoxTest, ShadowIsClippedToTheScreen) {
  Fill('.');
  // Moved by two columns and one row, the shadow would cover columns 62 to 81 and rows 11 to 25.
  // Column 81 does not exist, so only column 80 remains of its right side.
  OpenBox(app, {60, 10, 79, 24}, {3, 15, true, false, true, 1, 14, 0});
  // The shadow: two columns right, one row down, cut at column 80 and row 25.
  EXPECT_EQ(Attr(80, 11), 0x0F);
  EXPECT_EQ(Cell(80, 11), " ");
  EXPECT_EQ(Attr(62, 25), 0x0F);
  // Below the box the shadow begins at column 60 + 2 = 62, and beside it at row 10 + 1 = 11, so
  // this cell and cell 80, 10 keep the fill.
  EXPECT_EQ(Cell(61, 25), ".");
  EXPECT_EQ(Cell(80, 10), ".");
  EXPECT_EQ(Cell(60, 10), "┌");
  EXPECT_EQ(Cell(79, 24), "┘");
  EXPECT_EQ(app.con.win_left, 61);
  EXPECT_EQ(app.con.win_bottom, 23);
}

TEST_F(BoxTest, ColoursLimitTheBackgroundUnlessBrightBackgroundsAreOn) {
  struct Case { bool bright; int bg, fg; uint8_t attr; };
  // An attribute is background * 16 + text. With bright backgrounds off, 9 loses its high bit and
  // becomes 1, giving 16 + 14 = 0x1E; with them on it stays 9 * 16 + 14 = 0x9E.
  for (const Case& c : {Case{false, 9, 14, 0x1E}, Case{true, 9, 14, 0x9E}, Case{false, 4, 15, 0x4F}, Case{true, 15, 0, 0xF0}}) {
    SetBrightBackgrounds(app, c.bright);
    SetColors(app, c.bg, c.fg);
    EXPECT_EQ(app.con.text_attr, c.attr) << c.bg << "/" << c.fg;
    // The same attribute bit means either blinking or a bright background, so the two modes
    // exclude each other.
    EXPECT_EQ(app.con.vm.blink, !c.bright);
  }
  app.screen.std_background = 1;
  app.screen.std_text = 14;
  SetStandardColors(app);
  EXPECT_EQ(app.con.text_attr, 0x1E);
  // The cleared cells and the current colour differ when text and background are given like this:
  // the cells get 2 * 16 + 15, later output 2 * 16 + 0.
  ClearScreenColors(app, 2, 0);
  EXPECT_EQ(Attr(40, 12), 0x2F);  // cleared with text 15
  EXPECT_EQ(app.con.text_attr, 0x20);
  EXPECT_EQ(app.con.win_right, 80);
}

TEST_F(BoxTest, ListModeWritesTheChoiceLines) {
  // The lines must be set before the box is opened, since in list mode OpenBox itself writes them,
  // from the first row inside the frame (row 6 here).
  SetChoiceLines(app, {Cp866(" Один"), Cp866(" Два"), Cp866(" Три")});
  OpenBox(app, {20, 5, 40, 9}, {3, 1, true, true, false, 2, 14});
  EXPECT_EQ(Span(6, 21, 25), " Один");
  EXPECT_EQ(Span(8, 21, 24), " Три");
  EXPECT_EQ(app.screen.list_length, 3);
}

struct ChoiceCase {
  std::vector<Key> keys;  // the keys before the ending one
  // The row, counted from 1 inside the box, that is chosen when Enter arrives.
  int row;
};

TEST_F(BoxTest, ChoiceLoopWrapsAndJumps) {
  // Every case starts on row 1 of three. Up wraps to 3, three Downs go through 2 and 3 back to 1,
  // and the character x leaves the row where Down put it.
  const std::vector<ChoiceCase> cases = {
      {{ExtKey(kScanUp)}, 3},
      {{ExtKey(kScanDown), ExtKey(kScanDown), ExtKey(kScanDown)}, 1},
      {{ExtKey(kScanEnd)}, 3},
      {{ExtKey(kScanEnd), ExtKey(kScanHome)}, 1},
      {{ExtKey(kScanDown), CharKey('x')}, 2},
  };
  SetChoiceLines(app, {"one", "two", "three"});
  for (const ChoiceCase& c : cases) {
    // Opening the box again repaints the list in 0x1F, so a highlight left by the previous case
    // cannot count for this one.
    OpenBox(app, {10, 5, 30, 9}, {1, 15, true, true, false, 2, 14});
    for (Key k : c.keys) t.io.Press(k);
    t.io.Press(kEnter);
    ChooseFromList(app, 79);
    EXPECT_EQ(app.screen.ChoiceRow, c.row);
    EXPECT_EQ(app.screen.ChoiceKey, kEnter);
    for (int r = 1; r <= 3; ++r) {
      // 79 is 4 * 16 + 15. Columns 11 and 29 are the first and last inside the frame, so the
      // highlight must span the whole inner width on the chosen row and on no other.
      EXPECT_EQ(Attr(11, 5 + r), r == c.row ? 79 : 0x1F) << "row " << r;
      EXPECT_EQ(Attr(29, 5 + r), r == c.row ? 79 : 0x1F) << "row " << r;
    }
    EXPECT_EQ(Attr(30, 5 + c.row), 0x1E);  // the frame keeps its colour
  }
}

TEST_F(BoxTest, ChoiceLoopEndsOnCommandKeysAndKeepsTheirCode) {
  // ChoiceKey holds the character code of an ordinary key but the scan code of an extended one, so
  // Esc gives 27 and F1 gives 59. The number alone does not tell the two kinds apart: 75 is Left
  // here and also the letter K.
  const std::vector<std::pair<Key, uint8_t>> enders = {
      {CharKey(kEsc), 27}, {ExtKey(kScanF1), 59}, {ExtKey(kScanF10), 68}, {ExtKey(kScanCtrlF1), 94},
      {ExtKey(kScanLeft), 75}, {ExtKey(kScanRight), 77}, {ExtKey(kScanIns), 82}, {CharKey(kCtrlC), 3}};
  SetChoiceLines(app, {"one", "two"});
  for (const auto& [key, code] : enders) {
    OpenBox(app, {10, 5, 30, 8}, {1, 15, true, true, false, 2, 14});
    // Starting on row 2 shows that the ending keys leave the row alone; a reset to 1 would be
    // noticed.
    StartChoice(app, 79, 2);
    t.io.Press(key);
    RunChoice(app);
    EXPECT_EQ(app.screen.ChoiceKey, code);
    EXPECT_EQ(app.screen.ChoiceRow, 2);
    EXPECT_TRUE(t.io.keys.empty());
  }
}

TEST_F(BoxTest, ChoicePagesInListMode) {
  SetChoiceLines(app, {"l1", "l2", "l3", "l4", "l5"});
  // Five lines in two rows make three pages, which begin with l1, l3 and l5.
  app.screen.page_count = 3;
  OpenBox(app, {10, 5, 30, 8}, {1, 15, true, true, false, 2, 14});  // two rows
  struct Step { Key key; int page; std::string first_line; };
  // The steps build on each other. Paging past either end keeps the page, yet the row still goes
  // from 2 to 1.
  const std::vector<Step> steps = {
      {ExtKey(kScanPgDn), 2, "l3"}, {ExtKey(kScanPgDn), 3, "l5"}, {ExtKey(kScanPgDn), 3, "l5"},
      {ExtKey(kScanCtrlPgUp), 1, "l1"}, {ExtKey(kScanPgUp), 1, "l1"}, {ExtKey(kScanCtrlPgDn), 3, "l5"},
      {ExtKey(kScanPgUp), 2, "l3"},
  };
  StartChoice(app, 79, 2);
  for (const Step& s : steps) {
    t.io.Press(s.key);
    // In list mode a page key redraws the list and the loop goes on, so Enter is needed to end it.
    t.io.Press(kEnter);
    RunChoice(app);
    EXPECT_EQ(app.screen.page, s.page);
    EXPECT_EQ(Span(6, 11, 12), s.first_line);
    EXPECT_EQ(app.screen.ChoiceRow, 1);
    EXPECT_EQ(Attr(11, 6), 79);
    EXPECT_EQ(Attr(11, 7), 0x1F);
    // Prepares the next step: the choice goes back to row 2, and the recolouring takes away the
    // highlight that Enter left on screen row 6. Otherwise the check for 79 there could pass on
    // the old colour.
    StartChoice(app, 79, 2);
    ChangeAttr(app.con, 6, 11, 19, 0x1F);
  }
  EXPECT_EQ(Span(7, 11, 12), "l4");  // page 2: lines 3 and 4
}

TEST_F(BoxTest, PageKeyOutsideListModeEndsTheLoopForTheCaller) {
  OpenBox(app, {10, 5, 30, 10}, {1, 15, true, false, false, 2, 14});
  app.screen.page_count = 4;
  StartChoice(app, 79, 3);
  // No key follows, so RunChoice has to return on this one. Page and row are already moved to 2
  // and 1 by then, which leaves the caller only the drawing of the new page.
  t.io.PressExt(kScanPgDn);
  RunChoice(app);
  EXPECT_EQ(app.screen.ChoiceKey, kScanPgDn);
  EXPECT_EQ(app.screen.page, 2);
  EXPECT_EQ(app.screen.ChoiceRow, 1);
  // With one page the page keys do nothing.
  app.screen.page_count = 1;
  app.screen.page = 1;
  t.io.PressExt(kScanPgDn);
  t.io.PressExt(kScanPgUp);
  t.io.Press(kEnter);
  RunChoice(app);
  EXPECT_EQ(app.screen.ChoiceKey, kEnter);
  EXPECT_EQ(app.screen.page, 1);
}

TEST_F(BoxTest, HighlightMovesGlideWhenSoundIsOn) {
  app.screen.SoundOn = true;
  OpenBox(app, {10, 5, 30, 9}, {1, 15, true, false, false, 2, 14});
  StartChoice(app, 79, 1);
  t.io.PressExt(kScanDown);
  t.io.Press(kEnter);
  RunChoice(app);
  // 901 is the number of whole frequencies from 1400 down to 500, both included, so exactly one
  // glide was played and Enter added nothing.
  ASSERT_EQ(t.io.tones.size(), 901u);
  EXPECT_EQ(t.io.tones.front().hz, 1400);  // GlideDown
  // Clearing makes the next count cover the two Home keys alone; had the second one sounded too,
  // it would be 1802.
  t.io.tones.clear();
  t.io.PressExt(kScanHome);  // 2 -> 1: any move but one row down
  t.io.PressExt(kScanHome);  // no move, no sound
  t.io.Press(kEnter);
  RunChoice(app);
  ASSERT_EQ(t.io.tones.size(), 901u);
  EXPECT_EQ(t.io.tones.front().hz, 500);  // GlideUp
}

TEST_F(BoxTest, ProgressBarMovesOnlyOnEvenPercentages) {
  ProgressStart(app, 23, "Идет пересчет");
  // The bar stands one row below the row passed in. It has 50 cells, so each is worth two percent,
  // and the number follows from column 52.
  auto bar = [&] { return Span(24, 1, 50); };
  auto percent = [&] { return Span(24, 52, 55); };
  std::string empty;
  for (int i = 0; i < 50; ++i) empty += "░";
  EXPECT_EQ(bar(), empty);
  // 3 of 7 is 42.86 percent, rounded to 43. An odd value updates the number but leaves the bar as
  // it was; 4 of 7 does the same at 57.
  ProgressStep(app, 23, 3, 7);
  EXPECT_EQ(percent(), " 43%");
  EXPECT_EQ(bar(), empty);
  ProgressStep(app, 23, 4, 7);
  EXPECT_EQ(percent(), " 57%");
  EXPECT_EQ(bar(), empty);
  ProgressStep(app, 23, 1, 2);
  EXPECT_EQ(percent(), " 50%");
  std::string half;
  for (int i = 0; i < 25; ++i) half += "█";
  // substr counts bytes, and ░ takes three in UTF-8, so the 25 cells still empty at 50 percent are
  // 75 bytes.
  EXPECT_EQ(bar(), half + empty.substr(0, 25 * 3));
  EXPECT_EQ(Attr(1, 24), 0x04);  // red on black
  ProgressStep(app, 23, 7, 7);
  EXPECT_EQ(percent(), "100%");
  ProgressStep(app, 23, 1, 0);  // no total: no crash
  EXPECT_FALSE(app.con.vm.cursor_visible);
}

TEST_F(BoxTest, RestoringAWindowStateNeverSavedChangesNothing) {
  OpenBox(app, {10, 5, 30, 9}, {1, 15, true, false, false, 2, 14});
  GotoXY(app.con, 3, 2);
  const std::string before = t.Screen();
  // A copy taken before the calls, so the comparison is not made against the console they might
  // have changed.
  const Console con = app.con;
  RestoreWindowState(app, 4);
  PopWindow(app, 5);
  EXPECT_EQ(t.Screen(), before);
  EXPECT_EQ(app.con.win_left, con.win_left);
  EXPECT_EQ(app.con.win_bottom, con.win_bottom);
  EXPECT_EQ(app.con.vm.cursor_x, con.vm.cursor_x);
  EXPECT_EQ(app.con.vm.cursor_y, con.vm.cursor_y);
}

TEST_F(BoxTest, PushAndPopBringBackTheScreenTheBoxAndTheCursor) {
  OpenBox(app, {10, 5, 50, 12}, {3, 14, true, false, true, 1, 15, 0});
  Write(app.con, "text");
  PushWindow(app, 0);
  const std::string before = t.Screen();
  // Covers the whole screen in other colours, so whatever PopWindow fails to bring back will show.
  OpenBox(app, {1, 1, 80, 25}, {4, 15, true, false, false, 2, 14});
  Write(app.con, "over");
  PopWindow(app, 0);
  EXPECT_EQ(t.Screen(), before);
  EXPECT_EQ(app.con.win_left, 11);
  EXPECT_EQ(app.con.win_top, 6);
  EXPECT_EQ(app.con.win_right, 49);
  // The window edges are screen columns, but the cursor counts from the window's corner: after the
  // four letters of "text" it stands on column 5.
  EXPECT_EQ(WhereX(app.con), 5);
  EXPECT_EQ(WhereY(app.con), 1);
  EXPECT_EQ(app.con.text_attr, 0x3E);
}

TEST_F(BoxTest, FiftyLineSavesUseTheNextSlotForTheLowerHalf) {
  SetScreenRows(app.con, 50);
  Fill('a');
  SaveScreen(app, 1);  // upper half into 1, lower into 2
  Fill('b');
  SaveScreen(app, 2);  // overwrites the lower half of the first save
  Fill('c');
  // Slot 1 still holds the a rows of the first save, while slot 2 now holds the upper half of the
  // b screen. Joined, they give a down to row 25 and b from row 26.
  RestoreScreen(app, 1);
  EXPECT_EQ(Cell(80, 25), "a");
  EXPECT_EQ(Cell(1, 26), "b");
  EXPECT_EQ(Cell(80, 50), "b");
  SaveScreen(app, 5);  // no slot 6: only the upper half is kept
  Fill('d');
  RestoreScreen(app, 5);
  EXPECT_EQ(Cell(1, 1), "a");
  EXPECT_EQ(Cell(1, 26), "d");
  OpenBox(app, {1, 40, 80, 50}, {1, 15, true, false, false, 2, 14});  // 50 rows: the corner is row 50
  EXPECT_EQ(Cell(80, 50), "╝");
  EXPECT_EQ(app.con.win_bottom, 49);
  SaveScreen(app, 6);  // outside the slots: ignored
  RestoreScreen(app, -1);
  SetScreenRows(app.con, 25);
  Fill('e');
  SaveScreen(app, 3);
  // The slot is still zero only because the earlier saves passed it by: they went to 1 and 2, to 2
  // and 3, and to 5 alone.
  EXPECT_EQ(app.screen.slots[4][0], 0);  // 25 rows: slot 4 untouched
}

TEST_F(BoxTest, HighlightsRecolourOnly) {
  OpenBox(app, {10, 5, 30, 9}, {1, 15, true, false, false, 2, 14});
  Write(app.con, "abc");
  GotoXY(app.con, 2, 2);
  // The cursor at 2, 2 of the window is screen cell 12, 7, but the five recoloured cells begin at
  // column 11, the first inside the frame.
  HighlightLine(app, 0x4E, 5);
  EXPECT_EQ(Attr(11, 7), 0x4E);
  EXPECT_EQ(Attr(15, 7), 0x4E);
  EXPECT_EQ(Attr(16, 7), 0x1F);
  // Takes screen coordinates, then width and height: columns 11 to 12 of rows 6 to 7, replacing
  // part of the line highlight above.
  HighlightRect(app, 11, 6, 2, 2, 0x70);
  EXPECT_EQ(Attr(12, 7), 0x70);
  EXPECT_EQ(Attr(13, 6), 0x1F);
  EXPECT_EQ(Span(6, 11, 13), "abc");
}

TEST_F(BoxTest, TypeTextWrapsAtTheLineLengthAndWaitsForVisibleCharacters) {
  const long long start = t.io.elapsed_ms;
  // Lines are broken by count, not between words: the blank fills the third place of the first
  // line, and cdef is split into cde and f.
  TypeText(app, 5, 3, "ab cdef", 3, false, 50);
  EXPECT_EQ(Span(3, 5, 7), "ab ");
  EXPECT_EQ(Span(4, 5, 7), "cde");
  EXPECT_EQ(Span(5, 5, 5), "f");
  // 50 ms after each visible character; looking for a key between them
  // costs a moment of its own.
  EXPECT_GE(t.io.elapsed_ms - start, 6 * 50);
  // Seven characters are typed but one is a blank; a pause after it would reach 7 * 50.
  EXPECT_LT(t.io.elapsed_ms - start, 7 * 50);
  EXPECT_FALSE(app.con.vm.cursor_visible);
  app.screen.SoundOn = true;
  TypeText(app, 1, 1, "xy", 10, true, 0);
  EXPECT_EQ(t.io.tones.size(), 2u * 602u);  // a key click per character
}

TEST_F(BoxTest, DrawGridStyles) {
  struct Case { int style; std::vector<std::string> lines; };
  const std::vector<Case> cases = {
      {0, {"┌──┬─┐", "│  │ │", "├──┼─┤", "│  │ │", "│  │ │", "├──┼─┤", "│  │ │", "└──┴─┘"}},
      {1, {"╔══╦═╗", "║  ║ ║", "╠══╬═╣", "║  ║ ║", "║  ║ ║", "╠══╬═╣", "║  ║ ║", "╚══╩═╝"}},
      {2, {"╔══╤═╗", "║  │ ║", "╟──┼─╢", "║  │ ║", "║  │ ║", "╟──┼─╢", "║  │ ║", "╚══╧═╝"}},
      {3, {"╔══╤═╗", "║  │ ║", "╠══╪═╣", "║  │ ║", "║  │ ║", "╟──┼─╢", "║  │ ║", "╚══╧═╝"}},
  };
  for (const Case& c : cases) {
    ClearScreenTo(app, 0);
    // Two columns 2 and 1 wide with three rules need 6 cells, columns 3 to 8. Rows 1, 2 and 1 high
    // with four rules need 8 lines, rows 2 to 9, so row 10 must stay blank.
    DrawGrid(app, 3, 2, 2, 3, {2, 1}, {1, 2, 1}, c.style);
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(Span(2 + static_cast<int>(i), 3, 8), c.lines[i]) << "style " << c.style << " line " << i;
    EXPECT_EQ(Span(10, 3, 8), "      ");
  }
  // Five columns of 5 and six rules are 31 cells; from column 70 they would reach column 100. The
  // list of row heights may be empty.
  DrawGrid(app, 70, 20, 5, 10, {5, 5, 5, 5, 5}, {}, 0);  // cut at the screen edge, no scroll
  EXPECT_EQ(Cell(70, 20), "┌");
  EXPECT_EQ(Cell(1, 1), " ");
}

}  // namespace
