// The graphic tournament table of the fixture event: pixels at the table's
// positions in the table's colours, the small font above 21 pairs, the PNG
// beside the reports and the text version where the terminal shows no
// pictures.
#include <gtest/gtest.h>

#include <set>

#include "platform/canvas.h"
#include "platform/console.h"
#include "reports/cross_table.h"
#include "reports/graphic_table.h"
#include "support/test_app.h"
#include "event_fixture.h"

namespace {

std::set<int> ColoursIn(const Canvas& c, int x, int y, int w, int h) {
  std::set<int> s;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) s.insert(PixelAt(c, xx, yy));
  return s;
}

// 9 pairs on 640 x 480: rows of h = 460 div 10 = 46; the pairs' columns, the
// bye's column of the odd field and the total: w = 406 div 11 = 36.
constexpr int h = 46, w = 36;

Canvas EventCanvas(const Tournament& tour) {
  Canvas c;
  DrawGraphicTable(c, BuildCrossTable(tour), tour.wp.vp_scale);
  return c;
}

TEST(GraphicTable, DrawThresholdByScale) {
  const std::pair<int, int> cases[] = {{8, 15}, {16, 15}, {19, 15}, {20, 10}, {30, 15}, {31, 15}, {100, 50}};
  for (auto [scale, d] : cases) EXPECT_EQ(DrawThreshold(scale), d) << scale;
}

TEST(GraphicTable, GridLinesAndHatchedDiagonal) {
  const Canvas c = EventCanvas(LoadEvent());
  // Verticals x = 1, 19, 227 + w (i - 1) for i = 1..11, 638; from y = 1 to 460.
  for (int x : {1, 19, 227, 263, 371, 551, 587, 638}) {
    EXPECT_EQ(PixelAt(c, x, 10), 1) << x;
    EXPECT_EQ(PixelAt(c, x, 1), 1) << x;
  }
  EXPECT_EQ(PixelAt(c, 1, 460), 1);
  EXPECT_EQ(PixelAt(c, 1, 462), 15);
  // Horizontals y = 1 + h (i - 1), i = 1..11, from x = 1 to 638.
  for (int y : {1, 47, 93, 461}) {
    EXPECT_EQ(PixelAt(c, 100, y), 1) << y;
    EXPECT_EQ(PixelAt(c, 638, y), 1) << y;
    EXPECT_EQ(PixelAt(c, 639, y), 15) << y;
  }
  EXPECT_EQ(PixelAt(c, 100, 48), 15);
  // Pair 1 against itself: the bar (227, 47)-(263, 93) hatched in dark grey on white.
  EXPECT_EQ(ColoursIn(c, 227, 47, 37, 47), (std::set<int>{8, 15}));
  EXPECT_EQ(PixelAt(c, 232, 48), 8);   // row 48 = 0 mod 8: dots at columns 0..2 of eight
  EXPECT_EQ(PixelAt(c, 235, 48), 15);
  EXPECT_EQ(PixelAt(c, 233, 49), 8);   // the next row one place right
  // Pair 9's diagonal cell, the last one.
  EXPECT_EQ(ColoursIn(c, 227 + 8 * w, 9 * h + 1, w + 1, h + 1), (std::set<int>{8, 15}));
}

TEST(GraphicTable, CellsInTheColoursOfTheirValues) {
  const Canvas c = EventCanvas(LoadEvent());
  // Row of pair j, column of pair i: the two characters at (w (i - 1) + 229, h j + 6).
  struct Case {
    int j, i;
    std::set<int> colours;
  } cases[] = {
      {1, 3, {0, 15}},   // 12 below the draw of 15: black
      {1, 7, {2, 15}},   // 15: green
      {1, 5, {12, 15}},  // 20: light red
      {7, 1, {2, 15}},   // the other side of the drawn match
      {5, 3, {12, 15}},  // 21
      {3, 5, {0, 15}},   // 9
      {1, 2, {15}},      // not played: nothing written
      {9, 8, {0, 15}},   // 14 (pair 9 lost 14 : 16)
      {1, 10, {12, 15}}, // the bye's column: pair 1's bye of 17
      {5, 10, {15}},     // pair 5 has not sat out yet
  };
  for (const auto& k : cases)
    EXPECT_EQ(ColoursIn(c, w * (k.i - 1) + 229, h * k.j + 6, 16, 8), k.colours) << k.j << " vs " << k.i;
  // Headings and totals in blue: pair numbers, short name, "Сумма", row total.
  EXPECT_EQ(ColoursIn(c, w * 2 + 229, 6, 16, 8), (std::set<int>{1, 15}));
  EXPECT_EQ(ColoursIn(c, 3, h * 4 + 6, 16, 8), (std::set<int>{1, 15}));
  EXPECT_EQ(ColoursIn(c, 25, h * 4 + 6, 200, 8), (std::set<int>{1, 15}));
  EXPECT_EQ(ColoursIn(c, w * 9 + 229, 6, 16, 8), (std::set<int>{1, 15}));  // the bye's heading
  EXPECT_EQ(ColoursIn(c, w * 10 + 229, 6, 40, 8), (std::set<int>{1, 15}));
  EXPECT_EQ(ColoursIn(c, w * 10 + 231, h * 6 + 6, 24, 8), (std::set<int>{1, 15}));
}

TEST(GraphicTable, TotalsTakeTheByeAndNoPenalties) {
  // Pair 6 (one penalty, no bye yet) scored 12 + 16 + 22 + 15 = 65; pair 1
  // 12 + 20 + 15 and its bye of 17 = 64. Each total is drawn as the text
  // drawn on its own.
  const Tournament tour = LoadEvent();
  const Canvas c = EventCanvas(tour);
  for (auto [pair, text] : {std::pair{6, " 65"}, {1, " 64"}}) {
    Canvas alone;
    ClearCanvas(alone, 15);
    DrawText(alone, w * 10 + 231, h * pair + 6, text, 1);
    for (int y = h * pair + 6; y < h * pair + 14; ++y)
      for (int x = w * 10 + 231; x < w * 10 + 255; ++x)
        ASSERT_EQ(PixelAt(c, x, y), PixelAt(alone, x, y)) << pair << ": " << x << "," << y;
  }
}

TEST(GraphicTable, SmallFontForTheNumbersFromTwentyTwoPairs) {
  for (int pairs : {21, 22}) {
    SCOPED_TRACE(pairs);
    Tournament tour = LoadEvent();
    tour.wp.pairs = pairs;
    tour.match.at[1][2] = 18;
    const int hh = 460 / (pairs + 1), ww = 406 / (pairs + 1);
    Canvas c;
    DrawGraphicTable(c, BuildCrossTable(tour), 30);
    // The 8 x 8 digits reach their seventh row, the small ones stop after five.
    const auto low_rows = ColoursIn(c, ww + 229, hh + 6 + 5, 8, 2);
    EXPECT_EQ(low_rows.count(12) == 1, pairs == 21);
    EXPECT_TRUE(ColoursIn(c, ww + 229, hh + 6, 8, 5).count(12));
  }
}

TEST(GraphicTable, NothingPlayedEveryCellBlankEveryTotalZero) {
  Tournament tour = LoadEvent();
  for (auto& row : tour.match.at) row.fill(-1);
  const Canvas c = EventCanvas(tour);
  for (int j = 1; j <= 9; ++j) {
    for (int i = 1; i <= 10; ++i) {  // the bye's column too
      if (i == j) continue;
      EXPECT_EQ(ColoursIn(c, w * (i - 1) + 229, h * j + 6, 16, 8), std::set<int>{15});
    }
  }
  Canvas zero;
  ClearCanvas(zero, 15);
  DrawText(zero, 0, 0, "  0", 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(PixelAt(c, w * 10 + 231 + x, h * 3 + 6 + y), PixelAt(zero, x, y));
}

// The fixture event with its names file, which the command reads again.
void LoadEventWithNames(TestApp& t) {
  t.app.tour = LoadEvent();
  std::string bytes;
  for (int p = 1; p <= t.app.tour.wp.pairs; ++p) {
    const auto rec = EncodeName(t.app.tour.names[p]);
    bytes.append(reinterpret_cast<const char*>(rec.data()), rec.size());
  }
  t.WriteFile("names" + t.app.run.YearSuffix, bytes);
}

// The command on a terminal without pictures: the PNG, the text version, a key back.
TEST(GraphicTableCommand, TextVersionAndPngWithoutSixel) {
  TestApp t;
  LoadEventWithNames(t);
  t.app.run.CurrentRound = 4;
  t.io.Press(' ');
  GraphicTableCommand(t.app, t.app, t.app.run.CurrentRound);
  ASSERT_TRUE(t.io.last_picture);  // offered to the display, which refused it
  EXPECT_GT(t.Size("Table.004.png"), 0);
  const VideoMemory& vm = t.io.last_frame;
  EXPECT_TRUE(ScreenContains(vm, "Таблица записана в файл Table.004.png"));
  EXPECT_TRUE(ScreenContains(vm, "Нажмите любую клавишу "));
  // 9 pairs: names, then cells of 3 from column 30 ; the row of pair 1 on row 2.
  EXPECT_EQ(RowBytes(vm, 2).substr(0, 29), Cp866(" 1 Иванов - Петров           "));
  struct Cell {
    int pair, against;
    const char* text;
    uint8_t colour;
  } cells[] = {{1, 3, " 12", 0}, {1, 7, " 15", 2}, {1, 5, " 20", 12}, {1, 2, "   ", 1}, {6, 6, "░░░", 8}};
  for (const auto& k : cells) {
    const int x = 30 + 3 * (k.against - 1), y = k.pair + 1;
    std::string shown;
    for (int i = 0; i < 3; ++i) AppendUtf8(shown, Cp866ToUnicode(CharAt(vm, x + i, y)));
    EXPECT_EQ(shown, k.text) << k.pair << " vs " << k.against;
    EXPECT_EQ(AttrAt(vm, x + 1, y), 0xF0 | k.colour) << k.pair << " vs " << k.against;
  }
  // The total of pair 6 is its VP, penalties not deducted; pair 1's takes its
  // bye of 17, shown in the column after pair 9's.
  EXPECT_NE(RowText(vm, 7).find("    65"), std::string::npos);
  EXPECT_EQ(RowBytes(vm, 2).substr(30 + 3 * 9 - 1, 3 + 6), " 17    64");
  EXPECT_EQ(ScreenRows(t.app.con), 25);
  EXPECT_TRUE(t.io.keys.empty());
}

TEST(GraphicTableCommand, PictureShownWhereTheTerminalCan) {
  TestApp t;
  LoadEventWithNames(t);
  t.app.run.CurrentRound = 2;
  t.io.shows_pictures = true;
  t.io.Press(' ');
  GraphicTableCommand(t.app, t.app, t.app.run.CurrentRound);
  ASSERT_TRUE(t.io.last_picture);
  const Canvas& c = *t.io.last_picture;
  EXPECT_EQ(ColoursIn(c, 211, 466, 22 * 8, 8), (std::set<int>{13, 15}));  // the key prompt
  EXPECT_EQ(ColoursIn(c, 3, 466, 13 * 8, 8), (std::set<int>{1, 15}));     // Table.002.png
  EXPECT_FALSE(ScreenContains(t.io.last_frame, "Нажмите любую клавишу"));
  EXPECT_GT(t.Size("Table.002.png"), 0);
}

TEST(GraphicTableCommand, TwentyFourPairsTakeFiftyRowsAndNarrowCells) {
  TestApp t;
  LoadEventWithNames(t);
  t.app.tour.wp.pairs = 24;
  t.app.tour.match.at[24][23] = 17;
  t.io.Press(' ');
  GraphicTableCommand(t.app, t.app, t.app.run.CurrentRound);
  EXPECT_EQ(t.io.last_frame.rows, 50);  // as the table waited for its key
  // No names: cells of 2 from column 4; pair 24 against 23 on row 25.
  const VideoMemory& vm = t.io.last_frame;
  EXPECT_EQ(CharAt(vm, 4 + 2 * 22, 25), '1');
  EXPECT_EQ(CharAt(vm, 4 + 2 * 22 + 1, 25), '7');
  EXPECT_EQ(AttrAt(vm, 4 + 2 * 22, 25), 0xF0 | 12);
  EXPECT_EQ(ScreenRows(t.app.con), 25);
}

}  // namespace
