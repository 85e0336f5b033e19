// The penalties and compensations screen driven by keys, and what its
// values do to the VP and the standings.
#include <gtest/gtest.h>

#include <string>

#include "entry/penalty_screen.h"

#include "store/records.h"
#include "platform/headless.h"
#include "reports/standings.h"
#include "scoring/match.h"
#include "support/event_fixture.h"

namespace {

using event_test::CreateEvent;
using event_test::Word;

// [pair][column] of the penalty file.
int StoredPenalty(const TestApp& t, int pair, int column) {
  return Word(t.ReadFile("penalty.98"), static_cast<size_t>((pair - 1) * 32 + (column - 1)) * 2);
}

void Round(TestApp& t, const std::string& round) {
  t.io.Type(round);
  t.io.Press(kEnter);
}

}  // namespace

TEST(PenaltyScreen, CompensationsOfARoundAreSavedWithF10) {
  TestApp t;
  CreateEvent(t, "8", "2");
  Round(t, "3");
  t.io.Type("5");
  t.io.Press(kEnter);          // pair 1: 5, on to pair 2
  t.io.PressExt(kScanDown);    // pair 3
  t.io.Type("-7");
  t.io.PressExt(kScanPgDn);    // pair 3: -7, on to pair 8
  t.io.Type("996");
  t.io.PressExt(kScanUp);      // pair 8: 996, pair 7
  t.io.PressExt(kScanF10);
  PenaltiesCommand(t.app, t.app, t.app.scoring);
  EXPECT_EQ(t.app.tour.penalty.at[1][3], 5);
  EXPECT_EQ(t.app.tour.penalty.at[3][3], -7);
  EXPECT_EQ(t.app.tour.penalty.at[8][3], 996);
  EXPECT_EQ(t.Size("penalty.98"), 2048);
  EXPECT_EQ(StoredPenalty(t, 1, 3), 5);
  EXPECT_EQ(StoredPenalty(t, 3, 3), -7);
  EXPECT_EQ(StoredPenalty(t, 8, 3), 996);
  EXPECT_EQ(StoredPenalty(t, 2, 3), 0);
  EXPECT_EQ(ScreenRows(t.app.con), 25);
}

TEST(PenaltyScreen, PenaltiesGoOnePastTheLastRoundAndEscKeepsThemInMemoryOnly) {
  TestApp t;
  CreateEvent(t, "8", "2");
  const std::string before = t.ReadFile("penalty.98");
  Round(t, "0");
  t.io.PressExt(kScanPgDn);  // pair 8
  t.io.Type("2");
  t.io.Press(kEnter);        // stays on the last pair
  t.io.Type("9");
  t.io.Press(kEsc);          // this text is dropped, the screen left without saving
  PenaltiesCommand(t.app, t.app, t.app.scoring);
  EXPECT_EQ(t.app.tour.penalty.at[8][8], 2);
  EXPECT_EQ(t.ReadFile("penalty.98"), before);
}

TEST(PenaltyScreen, ShowsTheHeadingsAndTheUnitAndRefusesValuesOutOfRange) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.app.tour.wp.PenaltyUnit = 0.5;
  Round(t, "0");
  EXPECT_THROW(PenaltiesCommand(t.app, t.app, t.app.scoring), KeysExhausted);
  EXPECT_TRUE(t.Shows("Всего штрафов"));
  EXPECT_TRUE(t.Shows("Количество (Единица штрафа = 0.50 VP)"));
  EXPECT_TRUE(t.Shows("Стрелками выберите пару и введите штрафы, <F10> - выход"));

  TestApp u;
  CreateEvent(u, "8", "2");
  Round(u, "0");
  u.io.Type("997");
  u.io.Press(kEnter);  // refused with the message
  u.io.Press(' ');
  u.io.Type("-996");
  u.io.PressExt(kScanF10);
  PenaltiesCommand(u.app, u.app, u.app.scoring);
  EXPECT_EQ(u.app.tour.penalty.at[1][8], -996);
  EXPECT_EQ(StoredPenalty(u, 1, 8), -996);
}

TEST(PenaltyScreen, TwentyFourPairsAreShownOnFiftyRows) {
  TestApp t;
  CreateEvent(t, "24", "2");
  Round(t, "1");
  EXPECT_THROW(PenaltiesCommand(t.app, t.app, t.app.scoring), KeysExhausted);
  EXPECT_EQ(ScreenRows(t.app.con), 50);
  EXPECT_EQ(event_test::Cells(t, 26, 1, 3), "24.");
  EXPECT_TRUE(t.Shows("Компенсация в IMP за тур   1"));
}

TEST(PenaltyScreen, ACompensationAndPenaltiesEnterTheResults) {
  TestApp t;
  CreateEvent(t, "8", "2", "16");
  // No board of round 1 has IMPs: every match ends 0 : 0.
  Round(t, "1");
  t.io.Type("3");
  t.io.PressExt(kScanF10);  // pair 1: +3 IMPs in round 1
  PenaltiesCommand(t.app, t.app, t.app.scoring);
  ASSERT_TRUE(ComputeRoundVp(t.app.tour, 1).has_value());
  const Seat s = t.app.tour.seating[1][1];
  const int opponent = s.ns == 1 ? s.ew : s.ns;
  EXPECT_EQ(t.app.tour.round_vp.at[1][1], 16);
  EXPECT_EQ(t.app.tour.round_vp.at[opponent][1], 15);

  // Two penalties at 0.5 VP: the total falls by 1.00.
  t.app.tour.wp.PenaltyUnit = 0.5;
  const double before = ComputeStandings(t.app.tour, 1).StandingsTotals[3];
  t.app.tour.penalty.at[3][8] = 2;
  EXPECT_DOUBLE_EQ(ComputeStandings(t.app.tour, 1).StandingsTotals[3], before - 1.0);
}

TEST(PenaltyScreen, F10RecomputesTheCompleteRoundsWhoseCompensationsChanged) {
  TestApp t;
  CreateEvent(t, "9", "2", "16");
  // No board has IMPs: every match of round 1 ends 0 : 0. Round 1 counts as
  // complete, round 2 not.
  t.app.tour.RoundComplete[1] = true;
  const Seat s = t.app.tour.seating[1][2];
  Round(t, "1");
  for (int p = 1; p < s.ns; ++p) t.io.PressExt(kScanDown);
  t.io.Type("3");
  t.io.PressExt(kScanF10);  // the NS pair of table 2: +3 IMPs
  PenaltiesCommand(t.app, t.app, t.app.scoring);
  EXPECT_EQ(t.app.tour.round_vp.at[s.ns][1], 16);
  EXPECT_EQ(t.app.tour.round_vp.at[s.ew][1], 15);
  // The tours record and the match table's file have the round at once.
  const std::string tours = t.ReadFile("tours.98");
  EXPECT_EQ(Word(tours, static_cast<size_t>(s.ns - 1) * 2), 16);
  EXPECT_EQ(Word(tours, static_cast<size_t>(s.ew - 1) * 2), 15);
  const std::string tabl = t.ReadFile("Tabl.98");
  EXPECT_EQ(Word(tabl, static_cast<size_t>((s.ns - 1) * 32 + (s.ew - 1)) * 2), 16);
  EXPECT_EQ(Word(tabl, static_cast<size_t>((s.ew - 1) * 32 + (s.ns - 1)) * 2), 15);

  // Round 2 is not complete: its compensation waits for its computation.
  const Matrix32 before = t.app.tour.round_vp;
  Round(t, "2");
  t.io.Type("5");
  t.io.PressExt(kScanF10);
  PenaltiesCommand(t.app, t.app, t.app.scoring);
  EXPECT_EQ(t.app.tour.penalty.at[1][2], 5);
  EXPECT_EQ(t.app.tour.round_vp.at, before.at);
  EXPECT_EQ(t.ReadFile("tours.98"), tours);
}

TEST(PenaltyScreen, NinePairsCountPenaltiesPastTheirNinthRound) {
  TestApp t;
  CreateEvent(t, "9", "2");
  Round(t, "9");  // the last round takes compensations
  t.io.Type("4");
  t.io.PressExt(kScanF10);
  PenaltiesCommand(t.app, t.app, t.app.scoring);
  EXPECT_EQ(StoredPenalty(t, 1, 9), 4);
  Round(t, "0");
  t.io.Type("2");
  t.io.PressExt(kScanF10);
  PenaltiesCommand(t.app, t.app, t.app.scoring);
  EXPECT_EQ(StoredPenalty(t, 1, 10), 2);
  EXPECT_EQ(StoredPenalty(t, 1, 9), 4);
}
