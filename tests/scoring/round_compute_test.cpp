// Round computation and recalculation on an event created through the form:
// 8 pairs, 2 boards a match, no discards; round 1 seats 1-2, 3-4, 5-6, 7-8.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "entry/round_compute.h"
#include "entry/round_flags.h"
#include "scoring/board_score.h"
#include "support/event_fixture.h"

namespace {

using event_test::CreateEvent;
using event_test::SetBoard;
using event_test::Word;

// Worked by hand. Board 1: 420 450 -50 0, datum 820 / 4 = 205, IMPs 6 6 -6 -5.
// Board 2: 100 -100 140 620, datum 760 / 4 = 190, IMPs -3 -7 -2 10.
// Match IMPs of pairs 1..8: 3 -3 -1 1 -8 8 5 -5.
void EnterRoundOne(TestApp& t) {
  SetBoard(t, 1, {420, 450, -50, 0});
  SetBoard(t, 2, {100, -100, 140, 620});
}
constexpr std::array<int, 8> kVp16 = {16, 14, 15, 15, 13, 17, 16, 14};
constexpr std::array<int, 8> kVp40 = {23, 17, 19, 21, 12, 28, 25, 15};
// With one result discarded at each end: board 1 datum (420 + 0) / 2 = 210,
// IMPs 5 6 -6 -5; board 2 datum (140 + 100) / 2 = 120, IMPs -1 -6 1 11;
// match IMPs 4 -4 0 0 -5 5 6 -6.
constexpr std::array<int, 8> kVp16Discard1 = {16, 14, 15, 15, 14, 16, 16, 14};

std::array<int, 8> RoundVp(const TestApp& t, int round) {
  std::array<int, 8> v{};
  for (int p = 1; p <= 8; ++p) v[p - 1] = t.app.tour.round_vp.at[p][round];
  return v;
}
std::array<int, 8> ToursRecord(const TestApp& t, int round) {
  const std::string tours = t.ReadFile("tours.98");
  std::array<int, 8> v{};
  for (int p = 1; p <= 8; ++p) v[p - 1] = Word(tours, static_cast<size_t>(round - 1) * 64 + 2 * (p - 1));
  return v;
}
// datum and imps of a table as the deals file holds them.
std::pair<int, int> StoredDatumImps(const TestApp& t, int board, int table) {
  const std::string deals = t.ReadFile("deals.98");
  const size_t at = static_cast<size_t>((board - 1) * 4 + (table - 1)) * 24;
  return {Word(deals, at + 4), Word(deals, at + 22)};
}

void ScoreRound(TestApp& t, int round) {
  t.app.run.CurrentRound = static_cast<int16_t>(round);
  for (int b = 2 * round - 1; b <= 2 * round; ++b) ASSERT_EQ(ScoreBoard(t.app, b), BoardOutcome::kScored);
  t.app.tour.RoundComplete[static_cast<size_t>(round)] = RoundIsComplete(t.app, round);
}

TEST(ComputeRound, AnIncompleteRoundOnlyOnYesAndThenWithoutTheMatchTable) {
  TestApp t;
  CreateEvent(t, "8", "2");
  EnterRoundOne(t);
  t.app.run.CurrentRound = 1;
  ASSERT_EQ(ScoreBoard(t.app, 1), BoardOutcome::kScored);  // board 2 not yet
  const std::string tours = t.ReadFile("tours.98");
  t.app.tour.round_vp.at[1][1] = 7;

  t.io.Press('N');
  ComputeRound(PrinterOf(t.app), t.app, t.app.scoring, 1, false);
  EXPECT_TRUE(t.Shows("Данные в туре введены не полностью. Считать (Y/N) ?"));
  EXPECT_EQ(t.app.tour.round_vp.at[1][1], 7);
  EXPECT_EQ(t.ReadFile("tours.98"), tours);

  t.io.Press(kEnter);  // the default yes
  ComputeRound(PrinterOf(t.app), t.app, t.app.scoring, 1, false);
  // Board 2 still holds IMPs 0: pair 1 has 6, pair 2 -6, ...
  EXPECT_EQ(RoundVp(t, 1), (std::array<int, 8>{16, 14, 16, 14, 14, 16, 14, 16}));
  EXPECT_EQ(ToursRecord(t, 1), RoundVp(t, 1));
  EXPECT_EQ(t.app.tour.match.at[1][2], -1);

  ScoreRound(t, 1);
  ComputeRound(PrinterOf(t.app), t.app, t.app.scoring, 1, false);  // complete: no question, no key
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(RoundVp(t, 1), kVp16);
  EXPECT_EQ(ToursRecord(t, 1), kVp16);
  EXPECT_EQ(t.app.tour.match.at[1][2], 16);
  EXPECT_EQ(t.app.tour.match.at[2][1], 14);
  EXPECT_EQ(t.app.tour.match.at[5][6], 13);
  EXPECT_EQ(t.app.tour.match.at[6][5], 17);
  EXPECT_EQ(t.app.tour.match.at[1][3], -1);
}

TEST(ComputeRound, TheSitOutPairHasItsByeAndNoMatchInTheTable) {
  TestApp t;
  CreateEvent(t, "9", "2");
  // Round 1 of nine pairs: pair 9 sits out against the empty place 10.
  int sit_out_table = 0;
  for (int k = 1; k <= 5; ++k)
    if (t.app.tour.grid.at(2, k).ew_pair == 10 || t.app.tour.grid.at(2, k).ns_pair == 10) sit_out_table = k;
  ASSERT_NE(sit_out_table, 0);
  for (int b = 1; b <= 2; ++b)
    for (int k = 1, s = 0; k <= 5; ++k)
      if (k != sit_out_table) t.app.tour.grid.at(b, k).score = static_cast<int16_t>(std::array{420, 450, -50, 100}[s++]);
  ScoreRound(t, 1);
  ComputeRound(PrinterOf(t.app), t.app, t.app.scoring, 1, false);
  EXPECT_EQ(t.app.tour.round_vp.at[9][1], 15);
  EXPECT_EQ(t.app.tour.match.at[9][10], 15);  // the bye, in the sit-out's column
  for (int p = 1; p <= 10; ++p) {
    if (p != 10) {
      EXPECT_EQ(t.app.tour.match.at[9][p], -1) << p;
    }
    EXPECT_EQ(t.app.tour.match.at[p][9], -1) << p;
  }
}

TEST(Recalculation, AllBoardsFollowTheDiscardCountAndReachTheResultFile) {
  TestApp t;
  CreateEvent(t, "8", "2");
  EnterRoundOne(t);
  // Stored before: round 3's VP, which an unanswered round keeps.
  t.app.tour.round_vp.at[1][3] = 9;
  t.io.Press(kEnter);  // the closing message: rounds 2..7, not played, ask nothing
  RecalculateAllBoards(PrinterOf(t.app), t.app, t.app.scoring);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(RoundVp(t, 1), kVp16);
  EXPECT_EQ(ToursRecord(t, 1), kVp16);
  EXPECT_EQ(t.app.tour.round_vp.at[1][3], 9);
  EXPECT_EQ(Word(t.ReadFile("tours.98"), 2 * 64), 0);
  EXPECT_TRUE(t.app.tour.RoundComplete[1]);
  EXPECT_EQ(StoredDatumImps(t, 1, 4), std::make_pair(205, -5));
  EXPECT_EQ(StoredDatumImps(t, 2, 4), std::make_pair(190, 10));
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "Турнир пересчитан с указанными параметрами"));

  t.app.tour.wp.discard_count = 1;
  t.io.Press(kEnter);
  RecalculateAllBoards(PrinterOf(t.app), t.app, t.app.scoring);
  EXPECT_EQ(t.app.tour.grid.at(1, 1).datum, 210);
  EXPECT_EQ(t.app.tour.grid.at(2, 1).datum, 120);
  EXPECT_EQ(RoundVp(t, 1), kVp16Discard1);
  EXPECT_EQ(ToursRecord(t, 1), kVp16Discard1);
  EXPECT_EQ(StoredDatumImps(t, 1, 1), std::make_pair(210, 5));
  EXPECT_EQ(StoredDatumImps(t, 2, 4), std::make_pair(120, 11));
}

TEST(Recalculation, AsksOnlyAboutRoundsEnteredInPart) {
  // Round 1 complete, round 2 with one board of two, rounds 3..7 not played.
  for (const bool yes : {false, true}) {
    TestApp t;
    CreateEvent(t, "8", "2");
    EnterRoundOne(t);
    ScoreRound(t, 1);
    SetBoard(t, 3, {420, 450, -50, 0});  // board 1's scores: IMPs 6 6 -6 -5 by table
    t.app.run.CurrentRound = 2;
    ASSERT_EQ(ScoreBoard(t.app, 3), BoardOutcome::kScored);
    for (int p = 1; p <= 8; ++p) t.app.tour.round_vp.at[p][2] = t.app.tour.round_vp.at[p][3] = 9;
    t.io.Press(yes ? 'Y' : 'N');  // the one question, for round 2
    t.io.Press(kEnter);            // the closing message
    RecalculateMatches(PrinterOf(t.app), t.app, t.app.scoring);
    EXPECT_TRUE(t.io.keys.empty()) << "asked " << (yes ? "Y" : "N");
    EXPECT_TRUE(ScreenContains(t.io.last_frame, "Турнир пересчитан с указанными параметрами"));
    EXPECT_EQ(RoundVp(t, 1), kVp16);
    EXPECT_EQ(RoundVp(t, 3), (std::array<int, 8>{9, 9, 9, 9, 9, 9, 9, 9}));  // not played: as it was
    EXPECT_FALSE(t.app.tour.RoundComplete[2]);
    // Computed on yes: the two pairs of each of the 4 matches share 30 VP.
    int total = 0;
    for (const int vp : RoundVp(t, 2)) total += vp;
    EXPECT_EQ(total, yes ? 120 : 72);
    if (yes) {
      EXPECT_EQ(ToursRecord(t, 2), RoundVp(t, 2));
    }
  }
}

TEST(Recalculation, MatchesOnlyOnTheNewScaleLeaveTheBoardsAlone) {
  TestApp t;
  CreateEvent(t, "8", "2");
  EnterRoundOne(t);
  ScoreRound(t, 1);
  ComputeRound(PrinterOf(t.app), t.app, t.app.scoring, 1, false);
  ASSERT_EQ(RoundVp(t, 1), kVp16);
  const std::string deals = t.ReadFile("deals.98");
  t.app.tour.grid.at(1, 1).score = 2000;  // a score changed but not scored: its IMPs stay
  t.app.tour.wp.vp_scale = 40;
  t.io.Press(kEnter);
  RecalculateMatches(PrinterOf(t.app), t.app, t.app.scoring);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(RoundVp(t, 1), kVp40);
  EXPECT_EQ(ToursRecord(t, 1), kVp40);
  EXPECT_EQ(t.app.tour.grid.at(1, 1).datum, 205);
  EXPECT_EQ(t.app.tour.grid.at(1, 1).imps, 6);
  EXPECT_EQ(t.app.tour.match.at[6][5], 28);
  EXPECT_EQ(t.ReadFile("deals.98"), deals);
}

}  // namespace
