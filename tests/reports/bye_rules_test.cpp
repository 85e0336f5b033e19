// The three bye rules in the reports of the 9-pair event of
// scoring/nine_pairs.h: the standings' totals, the bye's cell of the cross
// table and its "Сумма", which agree under every rule. After 3 rounds the
// byes are pair 9's (round 1), 8's (round 2) and 7's (round 3); their played
// matches: pair 7 14 and 14, pair 8 16 and 15, pair 9 18 and 15.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entry/round_results.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "reports/cross_table.h"
#include "reports/standings.h"
#include "scoring/nine_pairs.h"

namespace {

TEST(ByeRules, StandingsAndCrossTableAgreeUnderEachRule) {
  struct Case {
    const char* what;
    ByeSetting bye;
    const char* byes[3];    // the bye cells of pairs 7, 8, 9 in Table.NNN
    const char* totals[3];  // the totals of pairs 7, 8, 9
  } cases[] = {
      {"draw", {}, {" 15", " 15", " 15"}, {" 43.00", " 46.00", " 48.00"}},
      {"fixed 12", {ByeRule::kFixed, 1200}, {" 12", " 12", " 12"}, {" 40.00", " 43.00", " 45.00"}},
      {"own average", {ByeRule::kOwnAverage, 0}, {" 14.00", " 15.50", " 16.50"}, {" 42.00", " 46.50", " 49.50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tournament t = NinePairs(c.bye);
    for (int r = 1; r <= 3; ++r) RecordMatches(t, r);
    const CrossTable table = BuildCrossTable(t);
    std::vector<double> standings(10);
    for (const StandingsRow& row : StandingsRows(t, 3)) standings[static_cast<size_t>(row.pair)] = row.total;
    for (int p = 1; p <= 9; ++p) EXPECT_DOUBLE_EQ(table.total[static_cast<size_t>(p)], standings[static_cast<size_t>(p)]) << p;

    const std::vector<std::string> lines = PrintedTableLines(table, "T", 1998, false);
    for (int p = 7; p <= 9; ++p) {
      SCOPED_TRACE(p);
      const std::string& line = lines[static_cast<size_t>(3 + p)];
      const std::string tail = std::string(" |") + c.byes[p - 7] + " |  0|" + c.totals[p - 7] + "|";
      ASSERT_GE(line.size(), tail.size());
      EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
      EXPECT_EQ(FixedDecimals(standings[static_cast<size_t>(p)], 6, 2), c.totals[p - 7]);
    }
  }
}

// The round listing shows the bye at the own average as such: the standings
// settle it; the other rules show the VP the round stored.
TEST(ByeRules, TheRoundListingNamesTheOwnAverage) {
  for (const auto& [bye, shown] : {std::pair{ByeSetting{}, std::string("   15")},
                                   std::pair{ByeSetting{ByeRule::kFixed, 1200}, std::string("   12")},
                                   std::pair{ByeSetting{ByeRule::kOwnAverage, 0}, Cp866("  ср.")}}) {
    const Tournament t = NinePairs(bye);
    const std::vector<std::string> lines = RoundResultLines(t, MatchImps(t, 1), 1, false);
    // Table 5: pair 9 against the sit-out, whose number, VP and IMPs are blank.
    EXPECT_EQ(lines[8].substr(0, 14), "     9   " + shown);
  }
}

}  // namespace
