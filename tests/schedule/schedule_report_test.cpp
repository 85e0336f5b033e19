// The full schedule on the screen and the printer.
#include "schedule/schedule_report.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "printer/printer.h"
#include "schedule/seating.h"
#include "support/setup_fixture.h"

using namespace setup_test;

namespace {

void Seated(TestApp& t, int pairs) {
  t.app.tour.wp.pairs = pairs;
  t.app.tour.wp.boards_per_match = 2;
  GenerateSeating(t.app);
}

std::string Entry(const TestApp& t, int round, int table) {
  const Seat& s = t.app.tour.seating[round][table];
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d-%2d", s.ns, s.ew);
  return buf;
}

// A screen row as its CP866 cells, one byte a column.
std::string Cells(const TestApp& t, int row) { return Cp866(t.Row(row)); }

}  // namespace

TEST(Schedule, ThirteenRoundsStartASecondBlockAtRowTPlusFour) {
  TestApp t;
  Seated(t, 14);  // 7 tables, 13 rounds
  t.io.Press(kEnter);  // not printed
  FullScheduleCommand(PrinterOf(t.app), t.app);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_TRUE(FileExists(t.dir, "Shedule.000"));
  EXPECT_EQ(t.Size("Shedule.000"), 0);
  EXPECT_EQ(t.Row(1), std::string(24, ' ') + "Р А С П И С А Н И Е   Т У Р О В" + std::string(25, ' '));
  EXPECT_EQ(Cells(t, 2).substr(0, 5 + 4 + 6), Cp866(" Тур/   1     2"));
  EXPECT_EQ(Cells(t, 2).substr(5 + 4 + 60, 6), "    12") << t.Row(2);
  EXPECT_EQ(Cells(t, 3).substr(0, 17), Cp866("Стол  NS EW NS EW"));
  EXPECT_EQ(Cells(t, 4).substr(5, 12), Entry(t, 1, 1) + Entry(t, 2, 1)) << t.Row(4);
  EXPECT_EQ(Entry(t, 1, 1), "  1- 2");
  EXPECT_EQ(Cells(t, 4 + 6).substr(5 + 66, 6), Entry(t, 12, 7));
  EXPECT_EQ(t.Row(11), "       13" + std::string(71, ' ')) << "the second block's head at row T + 4";
  for (int table = 1; table <= 7; ++table) EXPECT_EQ(Cells(t, 11 + table).substr(5, 6), Entry(t, 13, table));
  EXPECT_EQ(t.Row(25).rfind("Вывести на принтер (Y/N) ? N", 0), 0u);
}

TEST(Schedule, PrintingSendsTheTableToThePrinter) {
  TestApp t;
  Seated(t, 14);
  t.io.Type("Y");
  FullScheduleCommand(PrinterOf(t.app), t.app);
  EXPECT_TRUE(t.io.keys.empty());
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(t.dir, "LPT1.PRN", lines)) << "the default destination";
  ASSERT_EQ(lines.size(), 4u + 2 * 13);
  EXPECT_EQ(lines[0], Cp866("                    Р А С П И С А Н И Е   И Г Р"));
  EXPECT_EQ(lines[1], Cp866("Стол         1        2        3        4        5        6        7"));
  EXPECT_EQ(lines[2], std::string(64, '-'));
  EXPECT_EQ(lines[3], "        " + std::string(" NS   EW ") + " NS   EW " + " NS   EW " + " NS   EW " + " NS   EW " +
                          " NS   EW " + " NS   EW ");
  EXPECT_EQ(lines[4], Cp866(" 1 Тур    1 -  2   3 -  4   5 -  6   7 -  8   9 - 10  11 - 12  13 - 14"));
  EXPECT_EQ(lines[5], std::string(64, '-'));
  EXPECT_EQ(lines.back(), std::string(64, '-'));
  EXPECT_EQ(lines[28].substr(0, 7), Cp866("13 Тур "));
  EXPECT_EQ(t.ReadFile("LPT1.PRN").substr(0, 2 + lines[0].size()), lines[0] + "\r\n");
}

TEST(Schedule, SeparatorLengthsByPairs) {
  const std::pair<int, int> cases[] = {
      {11, 56}, {12, 56}, {13, 64}, {14, 64}, {15, 72}, {16, 72}, {17, 80}, {18, 80}, {19, 88}, {20, 88},
      {21, 112}, {22, 112},
      // Not fixed: the width of the " NS   EW " heading line, 8 + 9 per table.
      {8, 44}, {9, 53}, {10, 53}, {23, 116}, {24, 116}, {31, 152}, {32, 152},
  };
  for (auto [pairs, length] : cases) EXPECT_EQ(ScheduleSeparatorLength(pairs), length) << pairs;
}

TEST(Schedule, MoreThanTwentyPairsUseFiftyRows) {
  {
    TestApp t;
    Seated(t, 24);  // 12 tables, 23 rounds: both blocks fit
    EXPECT_THROW(FullScheduleCommand(PrinterOf(t.app), t.app), KeysExhausted);
    EXPECT_EQ(ScreenRows(t.app.con), 50);
    EXPECT_EQ(t.Row(50).rfind("Вывести на принтер (Y/N) ? N", 0), 0u);
    EXPECT_EQ(t.Row(16).rfind("       13", 0), 0u);
  }
  {
    TestApp t;
    Seated(t, 24);
    t.io.Press(kEnter);
    FullScheduleCommand(PrinterOf(t.app), t.app);
    EXPECT_EQ(ScreenRows(t.app.con), 25) << "back to 25 rows";
  }
  // 31 rounds of 16 tables do not fit above row 50: the third block on a page of its own.
  TestApp t;
  Seated(t, 32);
  t.io.Press(kEnter);  // the first page
  EXPECT_THROW(FullScheduleCommand(PrinterOf(t.app), t.app), KeysExhausted);
  EXPECT_EQ(t.Row(2).rfind(" Тур/  25    26", 0), 0u) << t.Row(2);
  EXPECT_EQ(Cells(t, 4).substr(5, 6), Entry(t, 25, 1));
  EXPECT_EQ(Cells(t, 19).substr(5 + 36, 6), Entry(t, 31, 16));
  EXPECT_EQ(t.Row(50).rfind("Вывести на принтер", 0), 0u);
}

TEST(Schedule, NinePairsShowNineRoundsAndTheSitOutAsNoPair) {
  TestApp t;
  Seated(t, 9);  // 5 tables, 9 rounds; place 10 is the sit-out
  t.io.Type("Y");
  FullScheduleCommand(PrinterOf(t.app), t.app);
  EXPECT_TRUE(t.io.keys.empty());
  std::string rounds = " Тур/   1", heads = "Стол ";
  for (int r = 2; r <= 9; ++r) rounds += "     " + std::to_string(r);
  for (int r = 1; r <= 9; ++r) heads += " NS EW";
  EXPECT_EQ(t.Row(2), rounds + std::string(80 - 57, ' ')) << "no column past round 9";
  EXPECT_EQ(t.Row(3), heads + std::string(80 - 59, ' '));
  // Round 1, table 5: pair 9 against the empty place; round 9's last column.
  EXPECT_EQ(Cells(t, 3 + 5).substr(5, 6), "  9-  ");
  int blanks = 0;
  for (int table = 1; table <= 5; ++table) {
    const std::string cell = Cells(t, 3 + table).substr(5 + 48, 6);
    if (cell.find("-  ") == 3 || cell.rfind("   -", 0) == 0) ++blanks;
    EXPECT_EQ(cell.find("10"), std::string::npos) << cell;
  }
  EXPECT_EQ(blanks, 1) << "one table of round 9 sits out";
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(t.dir, "LPT1.PRN", lines));
  ASSERT_EQ(lines.size(), 4u + 2 * 9);
  EXPECT_EQ(lines[4], Cp866(" 1 Тур    1 -  2   3 -  4   5 -  6   7 -  8   9 -   "));
}
