// Standings, movement and the printed tournament table of the 9-pair
// fixture event, compared byte for byte with the report files
// worked out independently (tests/data/reports/make_expected.py).
#include <gtest/gtest.h>

#include "event_fixture.h"
#include "listing/report_file.h"
#include "printer/printer.h"
#include "reports/cross_table.h"
#include "reports/movement.h"
#include "reports/standings.h"
#include "support/test_app.h"

namespace {

// A test application holding the fixture event, the round prompt answered.
struct EventApp : TestApp {
  explicit EventApp(int round) {
    app.tour = LoadEvent();
    app.run.CurrentRound = static_cast<int16_t>(round);
    app.run.CurrentYear = 1998;
  }
};

TEST(Standings, ReportsOfTheEventEqualTheIndependentFiles) {
  for (int n : {0, 3}) {
    SCOPED_TRACE(n);
    EventApp t(n);
    t.io.Press(27);  // the key that ends the listing
    StandingsCommand(PrinterOf(t.app), t.app, n);
    const std::string name = ReportFileName(ReportKind::kStatus, n);
    EXPECT_EQ(t.ReadFile(name), ExpectedReport(name));
    EXPECT_TRUE(t.Shows("П о л о ж е н и е  п о с л е  " + std::to_string(n) + "  Т У Р А"));
  }
}

TEST(Standings, EqualTotalsInPairOrderAndPenaltiesInFull) {
  const Tournament tour = LoadEvent();
  // After 3 rounds pairs 1 and 3 both stand at 49 (3 after its 2 penalties
  // of 0.5), pairs 5 and 8 at 40.
  const auto rows = StandingsRows(tour, 3);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[2].pair, 1);
  EXPECT_EQ(rows[3].pair, 3);
  EXPECT_DOUBLE_EQ(rows[3].total, 49.0);
  EXPECT_EQ(rows[3].penalties, 2);
  EXPECT_EQ(rows[6].pair, 5);
  EXPECT_EQ(rows[7].pair, 8);
  // N = 0: only the penalties count, the rest in pair order.
  const Standings s = ComputeStandings(tour, 0);
  EXPECT_DOUBLE_EQ(s.StandingsTotals[3], -1.0);
  EXPECT_DOUBLE_EQ(s.StandingsTotals[6], -0.5);
  EXPECT_DOUBLE_EQ(s.highest, 0.0);
  EXPECT_DOUBLE_EQ(s.lowest, -1.0);
  std::vector<int> order;
  for (const auto& r : StandingsRows(tour, 0)) order.push_back(r.pair);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5, 7, 8, 9, 6, 3}));
}

TEST(Standings, SortIsStableOnEqualTotals) {
  Standings s;
  s.pairs = 6;
  const double totals[] = {0, 10, 12.5, 10, 12.5, 3, 10};
  for (int i = 1; i <= 6; ++i) {
    s.StandingsTotals[i] = totals[i];
    s.StandingsOrder[i] = i;
  }
  SortStandings(s);
  EXPECT_EQ((std::vector<int>(s.StandingsOrder.begin() + 1, s.StandingsOrder.begin() + 7)),
            (std::vector<int>{2, 4, 1, 3, 6, 5}));
}

TEST(Movement, RunningTotalsAfterThreeRounds) {
  EventApp t(3);
  t.io.Press(27);
  MovementCommand(PrinterOf(t.app), t.app, 3);
  EXPECT_EQ(t.ReadFile("Moving.003"), ExpectedReport("Moving.003"));
  // Pair 1 won 17, 12 and 20.
  const auto rows = MovementRows(t.app.tour, 3);
  EXPECT_EQ(rows[0].running, (std::vector<int>{1700, 2900, 4900}));  // hundredths of a VP
}

TEST(Movement, RoundZeroDoesNothing) {
  EventApp t(0);
  MovementCommand(PrinterOf(t.app), t.app, 0);  // no key given: it must not list anything
  EXPECT_EQ(t.Size("Moving.000"), -1);
}

TEST(Movement, TwentyThreePairsUseFiftyRowsWithoutTitle) {
  EventApp t(2);
  t.app.tour.wp.pairs = 23;
  const auto lines = MovementLines(t.app.tour, 2);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], Cp866("           П А Р А  (без штрафов)   Тур   1   2"));
  t.io.Press(27);
  MovementCommand(PrinterOf(t.app), t.app, 2);
  EXPECT_EQ(t.io.last_frame.rows, 50);  // as the listing waited for its key
  EXPECT_EQ(ScreenRows(t.app.con), 25);  // back to 25 rows afterwards
}

TEST(PrintedTable, WithAndWithoutNamesEqualTheIndependentFiles) {
  struct Case {
    const char* answer;
    const char* expected;
  } cases[] = {{"\r", "Table.004.names"}, {"N", "Table.004.numbers"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EventApp t(4);
    t.io.Type(c.answer);
    t.io.Press(27);
    PrintedTableCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound);
    EXPECT_EQ(t.ReadFile("Table.004"), ExpectedReport(c.expected));
  }
}

TEST(PrintedTable, BeforeAnyMatchOnlyTheDiagonalIsFilled) {
  Tournament tour = LoadEvent();
  for (auto& row : tour.match.at) row.fill(-1);
  const CrossTable table = BuildCrossTable(tour);
  const auto lines = PrintedTableLines(table, "T", 1998, false);
  // Pair 6: diagonal only, no bye yet, 1 penalty of 0.5.
  EXPECT_EQ(lines[4 + 5], "| 6| _  _  _  _  _  ** _  _  _  | _  |  1| -0.50|");
  EXPECT_EQ(table.vp_sum[6], 0);
}

}  // namespace
