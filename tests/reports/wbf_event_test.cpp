// An event on the WBF continuous scale: its VP kept in hundredths, added up
// exactly in the standings, the cross table and the movement, and shown
// with two decimals. Eight pairs, 16 boards a match (blitz 60 IMPs); the
// expected VP are those of the WBF's 16-board table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/round_results.h"
#include "listing/report_file.h"
#include "platform/cp866.h"
#include "platform/video.h"
#include "printer/printer.h"
#include "reports/cross_table.h"
#include "reports/graphic_table.h"
#include "reports/movement.h"
#include "reports/standings.h"
#include "reports/usebio.h"
#include "scoring/fixture.h"
#include "scoring/match.h"
#include "scoring/vp.h"
#include "support/test_app.h"

namespace {

// Round 1 seats 1-2, 3-4, 5-6, 7-8 (NS first) and NS wins by 1, 2, 60 and
// 0 IMPs; round 2 seats 1-3, 2-4, 5-7, 6-8 and pair 1 wins by 4.
Tournament WbfEvent() {
  Tournament t = MakeTournament({.pairs = 8, .boards_per_match = 16, .scale = kWbfScale});
  for (auto& row : t.match.at) row.fill(-1);
  const int round1[] = {1, 2, 60, 0};
  for (int k = 1; k <= 4; ++k) t.grid.at(1, k).imps = static_cast<int16_t>(round1[k - 1]);
  const Seat round2[] = {{1, 3}, {2, 4}, {5, 7}, {6, 8}};
  for (int b = 17; b <= 32; ++b)
    for (int k = 1; k <= 4; ++k) {
      t.grid.at(b, k).ns_pair = round2[k - 1].ns;
      t.grid.at(b, k).ew_pair = round2[k - 1].ew;
    }
  t.grid.at(20, 1).imps = 3;
  t.grid.at(31, 1).imps = 1;
  for (int round : {1, 2}) {
    EXPECT_TRUE(ComputeRoundVp(t, round).has_value());
    RecordMatches(t, round);
  }
  return t;
}

TEST(WbfEvent, MatchVpInHundredthsAndTheirExactSums) {
  const Tournament t = WbfEvent();
  // Round 1: 10.31 : 9.69, 10.61 : 9.39, 20.00 : 0.00, 10.00 : 10.00.
  const int round1[] = {0, 1031, 969, 1061, 939, 2000, 0, 1000, 1000};
  // Round 2: 11.20 : 8.80 for pairs 1 and 3, the rest drawn.
  const int round2[] = {0, 1120, 1000, 880, 1000, 1000, 1000, 1000, 1000};
  for (int p = 1; p <= 8; ++p) {
    EXPECT_EQ(t.round_vp.at[p][1], round1[p]) << p;
    EXPECT_EQ(t.round_vp.at[p][2], round2[p]) << p;
  }
  const std::vector<StandingsRow> rows = StandingsRows(t, 2);
  struct Expected {
    int pair;
    const char* total;
  } expected[] = {{5, "30.00"}, {1, "21.51"}, {7, "20.00"}, {8, "20.00"},
                  {2, "19.69"}, {3, "19.41"}, {4, "19.39"}, {6, "10.00"}};
  ASSERT_EQ(rows.size(), 8u);
  const std::vector<std::string> lines = StandingsLines(t, 2);
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(rows[k].pair, expected[k].pair) << k;
    const std::string tail = std::string("   0") + std::string(8 - std::string(expected[k].total).size(), ' ') +
                             expected[k].total;
    EXPECT_EQ(lines[k + 2].substr(lines[k + 2].size() - tail.size()), tail) << k;
  }
}

TEST(WbfEvent, CrossTableMovementAndRoundListingShowTwoDecimals) {
  const Tournament t = WbfEvent();
  const std::vector<std::string> table = PrintedTableLines(BuildCrossTable(t), "T", 2026, false);
  EXPECT_EQ(table[1], std::string(17 + 6 * 8, '-'));
  EXPECT_EQ(table[2], "|NN|     1     2     3     4     5     6     7     8" + Cp866(" |Штр|Сумма |"));
  EXPECT_EQ(table[4], "| 1|    ** 10.31 11.20    _     _     _     _     _  |  0| 21.51|");
  EXPECT_EQ(table[6], "| 3|  8.80    _     ** 10.61    _     _     _     _  |  0| 19.41|");
  EXPECT_EQ(table[9], "| 6|    _     _     _     _   0.00    **    _  10.00 |  0| 10.00|");

  const std::vector<std::string> movement = MovementLines(t, 2);
  EXPECT_EQ(movement[4], " 1.  10.31  21.51");
  EXPECT_EQ(movement[9], " 6.   0.00  10.00");

  const std::vector<std::string> listing = RoundResultLines(t, MatchImps(t, 1), 1, false);
  EXPECT_EQ(listing[4], "     1  2  10.31 :  9.69   1 :  -1");
  EXPECT_EQ(listing[6], "     5  6  20.00 :  0.00  60 : -60");
}

// The standings command on such an event: the report file Status.002 holds
// the totals with their hundredths (the pairs have no names here), and the
// screen lists them.
TEST(WbfEvent, TheStandingsCommandWritesTheExactTotals) {
  TestApp t;
  t.app.tour = WbfEvent();
  t.app.run.CurrentRound = 2;
  t.io.Press(27);  // the key that ends the listing
  StandingsCommand(PrinterOf(t.app), t.app, 2);
  const std::string report = t.ReadFile(ReportFileName(ReportKind::kStatus, 2));
  EXPECT_NE(report.find(" 2.< 1>   0   21.51\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find(" 6.< 3>   0   19.41\r\n"), std::string::npos) << report;
  EXPECT_TRUE(t.Shows("30.00"));
}

// The text version of the graphic table has cells of three: the VP rounded
// to the whole, coloured by the exact value against 10.00; the sums exact.
TEST(WbfEvent, TheTextTableRoundsTheCellsAndKeepsTheSumsExact) {
  const Tournament t = WbfEvent();
  TestApp a;
  DrawTextTable(a.app.con, BuildCrossTable(t), kWbfScale, "");
  const VideoMemory& vm = a.app.con.vm;
  // Pair 1's row on row 2, its cells from column 30; the sum after pair 8's.
  EXPECT_EQ(RowBytes(vm, 2).substr(29, 9), "\xB0\xB0\xB0 10 11");  // the diagonal hatched
  EXPECT_EQ(AttrAt(vm, 34, 2), 0xF0 | 12) << "10.31 is above the draw";
  EXPECT_EQ(RowBytes(vm, 3).substr(29, 3), " 10") << "9.69 shown rounded";
  EXPECT_EQ(AttrAt(vm, 31, 3), 0xF0 | 0) << "9.69 is below the draw";
  EXPECT_EQ(RowBytes(vm, 2).substr(53, 6), " 21.51");
  EXPECT_EQ(RowBytes(vm, 9).substr(53, 6), " 20.00");
}

// The USEBIO export gives each match's VP with its two decimals and the
// pairs' exact totals.
TEST(WbfEvent, UsebioCarriesTheDecimals) {
  Tournament t = WbfEvent();
  t.info.last_round = 2;
  t.RoundComplete[1] = t.RoundComplete[2] = true;
  const std::string xml = UsebioDocument(t, "T", 2026, DateTime{}, {});
  EXPECT_NE(xml.find("<NS_VPS>10.31</NS_VPS>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<EW_VPS>9.69</EW_VPS>"), std::string::npos);
  EXPECT_NE(xml.find("<EW_VPS>8.80</EW_VPS>"), std::string::npos);
  EXPECT_NE(xml.find("<TOTAL_SCORE>21.51</TOTAL_SCORE>"), std::string::npos);
}

}  // namespace
