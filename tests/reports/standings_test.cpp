// Standings, movement, per-pair files and the printed tournament table of
// the 9-pair fixture event, compared byte for byte with the report files
// worked out independently (tests/data/reports/make_expected.py).
#include <gtest/gtest.h>

#include "reports/cross_table.h"
#include "reports/movement.h"
#include "reports/pair_files.h"
#include "reports/report_file.h"
#include "reports/standings.h"
#include "support/test_app.h"
#include "event_fixture.h"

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
    StandingsCommand(t.app, n);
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
  MovementCommand(t.app, 3);
  EXPECT_EQ(t.ReadFile("Moving.003"), ExpectedReport("Moving.003"));
  // Pair 1 won 17, 12 and 20.
  const auto rows = MovementRows(t.app.tour, 3);
  EXPECT_EQ(rows[0].running, (std::vector<int>{1700, 2900, 4900}));  // hundredths of a VP
}

TEST(Movement, RoundZeroDoesNothing) {
  EventApp t(0);
  MovementCommand(t.app, 0);  // no key given: it must not list anything
  EXPECT_EQ(t.Size("Moving.000"), -1);
}

TEST(Movement, TwentyThreePairsUseFiftyRowsWithoutTitle) {
  EventApp t(2);
  t.app.tour.wp.pairs = 23;
  const auto lines = MovementLines(t.app.tour, 2);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], Cp866("           П А Р А  (без штрафов)   Тур   1   2"));
  t.io.Press(27);
  MovementCommand(t.app, 2);
  EXPECT_EQ(t.io.last_frame.rows, 50);  // as the listing waited for its key
  EXPECT_EQ(ScreenRows(t.app.con), 25);  // back to 25 rows afterwards
}

TEST(PairFiles, EveryPairsFileHoldsItsBoardsAndIsReadBackByRound) {
  EventApp t(4);
  MakePairFiles(t.app, t.app);
  for (int p = 1; p <= 9; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(t.ReadFile(PairFileName(p)), ExpectedReport(PairFileName(p)));
  }
  EXPECT_TRUE(t.Shows("   Пара   9 готова "));
  // Two boards a round: round 3 of pair 5 is lines 5 and 6 of its file.
  std::vector<std::string> file;
  ASSERT_TRUE(ReadTextLines(t.dir, "Pair.005", file));
  ASSERT_EQ(file.size(), 8u);
  auto round3 = ReadPairRoundLines(t.dir, 5, 3, 2);
  ASSERT_TRUE(round3);
  EXPECT_EQ(*round3, (std::vector<std::string>{file[4], file[5]}));
  // A round beyond the file gives empty lines; a pair without a file nothing.
  auto round6 = ReadPairRoundLines(t.dir, 5, 6, 2);
  ASSERT_TRUE(round6);
  EXPECT_EQ(*round6, (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(ReadPairRoundLines(t.dir, 12, 1, 2));
}

TEST(PairFiles, BeforeAnyBoardIsEnteredTheFilesAreEmpty) {
  EventApp t(0);
  t.app.tour.info.last_board = 0;
  MakePairFiles(t.app, t.app);
  for (int p = 1; p <= 9; ++p) EXPECT_EQ(t.Size(PairFileName(p)), 0);
  auto lines = ReadPairRoundLines(t.dir, 4, 1, 2);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"", ""}));
}

TEST(PairFiles, LineLayout) {
  TableResult r;
  r.ns_pair = 3;
  r.ew_pair = 10;
  r.score = -10397;  // a director's score, as stored
  r.datum = 9999;
  r.imps = 3;
  r.contract = "4" + std::string(1, '\x06') + " S +1        ";
  EXPECT_EQ(PairFileLine(17, r), " 17  3 10-10397 4\x06 S +1     9999   3");
  EXPECT_EQ(PairFileLine(17, r).size(), 36u);
}

TEST(PairFiles, TheLookupShowsADirectorsScoreAsThePairsOwnPart) {
  // Board 11: pair 3 NS against pair 1, "3/-3" stored as -10397; "5/-75" as -10525.
  const std::string director = " 11  3  1-10397 4\x06 S +1     9999   3";
  const struct {
    std::string line;
    int pair;
    std::string shown;
  } cases[] = {
      {director, 3, " 11  3  1" + Cp866("Суд  3") + " 4\x06 S +1     9999   3"},
      {director, 1, " 11  3  1" + Cp866("Суд -3") + " 4\x06 S +1     9999   3"},
      {" 12  3  1-10525 3NT W        9999   5", 1, " 12  3  1" + Cp866("Суд-75") + " 3NT W        9999   5"},
      {" 12  3  1   420 4H N          205   6", 1, " 12  3  1   420 4H N          205   6"},
      {" 12  3  1-1039", 3, " 12  3  1-1039"},  // too short for a line of the file
      {" 13  9        0                 0   0", 9, " 13  9        0                 0   0"},  // the sit-out
  };
  for (const auto& c : cases) EXPECT_EQ(PairLookupLine(c.line, c.pair), c.shown) << c.line << " for " << c.pair;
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
    PrintedTableCommand(t.app, t.app.run.CurrentRound);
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
