#include "schedule/create_tournament.h"

#include <gtest/gtest.h>

#include "reports/standings.h"
#include "scoring/board_score.h"
#include "scoring/match.h"
#include "shell/year_files.h"
#include "store/fileset.h"
#include "store/store_fixture.h"

namespace {

void SetParams(App& app, int pairs, int boards_per_match) {
  app.run.CurrentYear = 1998;
  NameYearFiles(app, app);
  CopyParametersToWorking(app);
  app.tour.wp.pairs = pairs;
  app.tour.wp.boards_per_match = boards_per_match;
  app.tour.wp.vp_scale = 30;
  app.tour.wp.PenaltyUnit = 0.5;
  app.tour.wp.own_result_excluded = true;
  app.tour.wp.discard_count = 1;
}

TEST(CreateTournament, NinePairsWriteTheFilesThatLoadingReadsBack) {
  TestApp t;
  App& app = t.app;
  SetParams(app, 9, 2);
  app.tour.info.last_round = 4;  // kept
  ASSERT_TRUE(CreateTournamentFiles(app, app));
  EXPECT_TRUE(app.run.TournamentOpen);
  EXPECT_TRUE(app.run.tournament_loaded);
  EXPECT_FALSE(app.tour.names_loaded);
  EXPECT_EQ(ShapeOf(app.tour.wp).positions, 10);
  EXPECT_EQ(ShapeOf(app.tour.wp).rounds, 9);
  EXPECT_EQ(app.tour.wp.total_boards, 18);
  // last round 4, pairs 9, 0.5, 2 boards, scale 30, 18 boards, automatic, 5 tables, discard 1, own excluded
  EXPECT_EQ(t.ReadFile("Inf.98"), std::string("\x04\0\0\0\0\x09\x80\0\0\0\0\0\x02\x1E\x12\x01\x05\x01\x01", 19));
  EXPECT_EQ(t.Size("tours.98"), 10 * 64);
  EXPECT_EQ(t.Size("deals.98"), 18 * 5 * 24);
  EXPECT_EQ(t.Size("penalty.98"), 2048);
  EXPECT_EQ(t.Size("Tabl.98"), 2048);
  EXPECT_EQ(t.Size("names.98"), 10 * 37);
  CloseTournamentFiles(app);

  TestApp u;  // a later run opens what this one made
  for (const char* f : {"Inf.98", "Colors.98", "tours.98", "deals.98", "penalty.98", "Tabl.98", "names.98"})
    u.WriteFile(f, t.ReadFile(f));
  u.app.run.CurrentYear = 1998;
  NameYearFiles(u.app, u.app);
  CopyParametersToWorking(u.app);
  ASSERT_TRUE(OpenTournamentFiles(u.app));
  LoadTournament(u.app, u.app);
  const Tournament& a = app.tour;
  const Tournament& b = u.app.tour;
  EXPECT_EQ(ShapeOf(u.app.tour.wp).rounds, 9);
  for (int r = 1; r <= 9; ++r)
    for (int tb = 1; tb <= 5; ++tb) {
      EXPECT_EQ(b.seating[r][tb].ns, a.seating[r][tb].ns);
      EXPECT_EQ(b.seating[r][tb].ew, a.seating[r][tb].ew);
      EXPECT_EQ(b.grid.at(2 * r, tb).ns_pair, a.seating[r][tb].ns) << "round " << r;
    }
  EXPECT_EQ(b.grid.at(3, 3).ns_pair, 8);
  EXPECT_EQ(b.grid.at(3, 3).ew_pair, 10);
  EXPECT_EQ(b.match.at[10][9], -1);
  EXPECT_EQ(b.match.at[11][1], 0);
  EXPECT_EQ(b.names[9], " ");
  EXPECT_EQ(u.app.tour.wp.PenaltyUnit, 0.5);
}

TEST(CreateTournament, AnOlderNinePairSetOfEightRoundsStillOpensAndScores) {
  TestApp t;
  SetParams(t.app, 9, 2);
  ASSERT_TRUE(CreateTournamentFiles(t.app, t.app));
  CloseTournamentFiles(t.app);
  // The same event as it was once set up: 8 rounds of the same rotation,
  // 16 boards, the penalty counts of 2 for pair 3 one past round 8.
  std::string inf = t.ReadFile("Inf.98");
  inf[14] = 16;
  std::string penalty = t.ReadFile("penalty.98");
  penalty[(2 * 32 + 8) * 2] = 2;
  TestApp u;
  u.WriteFile("Inf.98", inf);
  u.WriteFile("penalty.98", penalty);
  u.WriteFile("deals.98", t.ReadFile("deals.98").substr(0, 16 * 5 * 24));
  for (const char* f : {"Colors.98", "tours.98", "Tabl.98", "names.98"}) u.WriteFile(f, t.ReadFile(f));
  u.app.run.CurrentYear = 1998;
  NameYearFiles(u.app, u.app);
  CopyParametersToWorking(u.app);
  EXPECT_EQ(ImpossibleParameters(u.app.tour.info, true), "");
  ASSERT_TRUE(OpenTournamentFiles(u.app));
  LoadTournament(u.app, u.app);
  Tournament& tour = u.app.tour;
  EXPECT_EQ(ShapeOf(tour.wp).rounds, 8);
  EXPECT_EQ(PenaltyCountColumn(tour.wp), 9);
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(tour.seating[r][1].ns, t.app.tour.seating[r][1].ns) << r;
  // Round 8 scores as it stands; there is no round 9.
  for (int b = 15; b <= 16; ++b) {
    for (int k = 1; k <= 5; ++k) tour.grid.at(b, k).score = static_cast<int16_t>(std::array{420, 450, -50, 100, 200}[k - 1]);
    EXPECT_EQ(ScoreBoard(tour, b), BoardOutcome::kScored) << b;
  }
  EXPECT_TRUE(ComputeRoundVp(tour, 8).has_value());
  EXPECT_FALSE(ComputeRoundVp(tour, 9).has_value());
  tour.wp.PenaltyUnit = 0.5;
  double vp = 0;
  for (int r = 1; r <= 8; ++r) vp += tour.round_vp.at[3][r];
  EXPECT_DOUBLE_EQ(ComputeStandings(tour, 8).StandingsTotals[3], vp - 1.0);
}

TEST(CreateTournament, ThirtyOnePairsTakeThirtyOneRoundsWithinEveryLayout) {
  TestApp t;
  SetParams(t.app, 31, 5);  // 170 div 31 = 5 boards a match
  ASSERT_TRUE(CreateTournamentFiles(t.app, t.app));
  EXPECT_EQ(ShapeOf(t.app.tour.wp).rounds, 31);
  EXPECT_EQ(t.app.tour.wp.total_boards, 155);
  EXPECT_EQ(static_cast<uint8_t>(t.ReadFile("Inf.98")[14]), 155);
  EXPECT_EQ(t.Size("deals.98"), 155 * 16 * 24);
  EXPECT_EQ(t.Size("tours.98"), 32 * 64);  // one record a place: round 31 has one
  EXPECT_EQ(PenaltyCountColumn(t.app.tour.wp), 32);  // the last column of the penalty table
  EXPECT_EQ(SitOutPosition(ShapeOf(t.app.tour.wp)), 32);
  // Seated by hand, each round keeps the plain places: round 31's last board too.
  EXPECT_EQ(t.app.tour.grid.at(155, 16).ns_pair, 31);
  EXPECT_EQ(t.app.tour.grid.at(155, 16).ew_pair, 32);
  SetParams(t.app, 31, 6);
  EXPECT_FALSE(CreateTournamentFiles(t.app, t.app)) << "186 boards do not fit";
}

TEST(CreateTournament, ImpossibleParametersWriteNothing) {
  for (auto [pairs, boards] : {std::pair{0, 9}, std::pair{33, 2}, std::pair{32, 6}, std::pair{8, 0}}) {
    TestApp t;
    SetParams(t.app, pairs, boards);
    const auto before = Snapshot(t);
    std::string failed_file = "x";
    EXPECT_FALSE(CreateTournamentFiles(t.app, t.app, nullptr, &failed_file)) << pairs << " pairs, " << boards << " boards";
    EXPECT_EQ(failed_file, "") << "impossible parameters name no file";
    EXPECT_EQ(Snapshot(t), before);
    EXPECT_FALSE(t.app.run.TournamentOpen);
  }
}

TEST(CreateTournament, AFileThatCanOnlyBeReadStopsBeforeAnythingIsWritten) {
  TestApp t;
  WriteTournamentFiles(t);  // an older tournament of the year
  const auto before = Snapshot(t);
  const std::optional<bool> refused = WithReadOnlyFile(t, "names.98", [&] {
    SetParams(t.app, 12, 3);
    std::string failed_file;
    return !CreateTournamentFiles(t.app, t.app, nullptr, &failed_file) && !t.app.run.TournamentOpen &&
           failed_file == "names.98";
  });
  if (!refused) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_TRUE(*refused);
  EXPECT_EQ(Snapshot(t), before) << "the older tournament is whole, its parameters included";
}

}  // namespace
