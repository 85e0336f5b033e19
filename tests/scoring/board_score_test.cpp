#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixture.h"
#include "scoring/board_score.h"

namespace {

std::vector<int> Datums(const Tournament& t, int board) {
  std::vector<int> v;
  for (int k = 1; k <= ShapeOf(t.wp).tables; ++k) v.push_back(t.grid.at(board, k).datum);
  return v;
}

std::vector<int> Imps(const Tournament& t, int board) {
  std::vector<int> v;
  for (int k = 1; k <= ShapeOf(t.wp).tables; ++k) v.push_back(t.grid.at(board, k).imps);
  return v;
}

using V = std::vector<int>;

TEST(ScoreBoard, OwnResultLeftOutGivesEachTableTheAverageOfTheOthers) {
  Tournament t = MakeTournament({.pairs = 8, .own_excluded = true});
  SetScores(t, 1, {420, 450, -50, 0});
  ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
  // Table 1: (450 + 0 - 50) / 3; table 2: (420 + 0 - 50) / 3;
  // table 3: (450 + 420 + 0) / 3; table 4: (420 + 450 - 50) / 3.
  EXPECT_EQ(Datums(t, 1), (V{133, 123, 290, 273}));
  EXPECT_EQ(Imps(t, 1), (V{7, 8, -8, -7}));
}

TEST(ScoreBoard, OwnResultIncludedGivesOneDatumTruncatedTowardZero) {
  Tournament t = MakeTournament({.pairs = 8});
  SetScores(t, 1, {-100, -50, 0, 0});
  ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
  EXPECT_EQ(Datums(t, 1), (V{-37, -37, -37, -37}));  // -150 / 4, not -38
  EXPECT_EQ(Imps(t, 1), (V{-2, 0, 1, 1}));
}

TEST(ScoreBoard, DatumsOffTheTens) {
  // Two tables: datum 85, differences +15 and -15.
  Tournament two = MakeTournament({.pairs = 4});
  SetScores(two, 1, {100, 70});
  ASSERT_EQ(ScoreBoard(two, 1), BoardOutcome::kScored);
  EXPECT_EQ(Datums(two, 1), (V{85, 85}));
  EXPECT_EQ(Imps(two, 1), (V{1, -1}));

  // Five tables: datum 180 / 5 = 36, so 50 is 14 over it.
  Tournament five = MakeTournament({.pairs = 10});
  SetScores(five, 1, {50, 130, 0, 0, 0});
  ASSERT_EQ(ScoreBoard(five, 1), BoardOutcome::kScored);
  EXPECT_EQ(Datums(five, 1), (V{36, 36, 36, 36, 36}));
  EXPECT_EQ(Imps(five, 1), (V{0, 3, -1, -1, -1}));

  // Four tables: datum 45, differences -45 and +45.
  Tournament four = MakeTournament({.pairs = 8});
  SetScores(four, 1, {0, 0, 90, 90});
  ASSERT_EQ(ScoreBoard(four, 1), BoardOutcome::kScored);
  EXPECT_EQ(Datums(four, 1), (V{45, 45, 45, 45}));
  EXPECT_EQ(Imps(four, 1), (V{-2, -2, 2, 2}));
}

TEST(ScoreBoard, OneDiscardOwnLeftOutTakesTheMiddleOfTheOtherThree) {
  Tournament t = MakeTournament({.pairs = 8, .discard = 1, .own_excluded = true});
  SetScores(t, 1, {420, 450, -50, 100});
  ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
  EXPECT_EQ(Datums(t, 1), (V{100, 100, 420, 420}));
  EXPECT_EQ(Imps(t, 1), (V{8, 8, -10, -8}));
}

TEST(ScoreBoard, DiscardsApplyAtBothEnds) {
  // Six tables, two discarded at each end, own included: the middle two.
  Tournament t = MakeTournament({.pairs = 12, .discard = 2});
  SetScores(t, 1, {-200, 1100, 620, 650, 170, 140});
  ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
  // Sorted 1100, 650, 620, 170, 140, -200: datum (620 + 170) / 2 = 395.
  EXPECT_EQ(Datums(t, 1), (V{395, 395, 395, 395, 395, 395}));
  EXPECT_EQ(Imps(t, 1), (V{-12, 12, 6, 6, -6, -6}));
}

TEST(ScoreBoard, OwnLeftOutWithDiscardsAndTies) {
  Tournament t = MakeTournament({.pairs = 12, .discard = 1, .own_excluded = true});
  SetScores(t, 1, {420, 420, 420, -50, 100, 650});
  ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
  // n = 3: the others without their top and bottom, e.g. table 6 averages
  // 420, 420, 100 of 420, 420, 420, 100, -50.
  EXPECT_EQ(Datums(t, 1), (V{313, 313, 313, 420, 420, 313}));
  EXPECT_EQ(Imps(t, 1), (V{3, 3, 3, -10, -8, 8}));
}

struct StopCase {
  const char* what;
  Field field;
  std::vector<int> scores;
  BoardOutcome outcome;
};

TEST(ScoreBoard, StopRulesLeaveTheBoardUntouched) {
  const StopCase cases[] = {
      {"two discards at four tables", {.pairs = 8, .discard = 2}, {420, 450, -50, 100},
       BoardOutcome::kNothingToAverage},
      {"two discards at four tables, own out", {.pairs = 8, .discard = 2, .own_excluded = true},
       {420, 450, -50, 100}, BoardOutcome::kNothingToAverage},
      {"all but one zero", {.pairs = 8}, {0, 0, 0, 420}, BoardOutcome::kTooFewResults},
      {"nothing entered", {.pairs = 8}, {0, 0, 0, 0}, BoardOutcome::kTooFewResults},
      {"director at all but one, own out", {.pairs = 8, .own_excluded = true},
       {-10303, -10303, -10303, 420}, BoardOutcome::kNothingToAverage},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    Tournament t = MakeTournament(c.field);
    t.penalty.at[2][1] = 4;
    for (int k = 1; k <= 4; ++k) {
      t.grid.at(1, k).score = static_cast<int16_t>(c.scores[k - 1]);
      t.grid.at(1, k).datum = 77;
      t.grid.at(1, k).imps = 5;
    }
    EXPECT_EQ(ScoreBoard(t, 1), c.outcome);
    EXPECT_EQ(Datums(t, 1), (V{77, 77, 77, 77}));
    EXPECT_EQ(Imps(t, 1), (V{5, 5, 5, 5}));
    EXPECT_EQ(t.penalty.at[2][1], 4);
  }
}

TEST(ScoreBoard, TwoNonZeroResultsAreEnoughAndZerosAreAveraged) {
  Tournament t = MakeTournament({.pairs = 8});
  SetScores(t, 1, {0, 0, 420, -50});
  ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
  EXPECT_EQ(Datums(t, 1), (V{92, 92, 92, 92}));  // 370 / 4
  EXPECT_EQ(Imps(t, 1), (V{-3, -3, 8, -4}));
}

TEST(ScoreBoard, DirectorAtAllButOneOwnIncludedComparesTheTableWithItself) {
  Tournament t = MakeTournament({.pairs = 8});
  SetScores(t, 1, {-10598, -10303, -10000, 420});
  t.grid.at(1, 1).imps = 5;
  t.grid.at(1, 2).imps = 3;
  t.grid.at(1, 3).imps = 0;
  ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
  EXPECT_EQ(Datums(t, 1), (V{9999, 9999, 9999, 420}));
  EXPECT_EQ(Imps(t, 1), (V{5, 3, 0, 0}));
}

TEST(ScoreBoard, DirectorTablesStayOutOfTheOthersDatum) {
  Tournament t = MakeTournament({.pairs = 8, .own_excluded = true});
  SetScores(t, 1, {420, -10303, 450, 0});
  t.grid.at(1, 2).imps = 3;
  ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
  // n = 4 - (1 + 0 + 1) = 2: each real table against the other two.
  EXPECT_EQ(Datums(t, 1), (V{225, 9999, 210, 435}));
  EXPECT_EQ(Imps(t, 1), (V{5, 3, 6, -10}));
}

TEST(ScoreBoard, DirectorsScoresNeverChangeACompensation) {
  Tournament t = MakeTournament({.pairs = 8});
  t.penalty.at[2][1] = 1;  // typed for the EW pair of the director's table
  t.penalty.at[2][8] = 1;  // the penalty count of 7 rounds
  SetScores(t, 1, {-10303, 420, 450, 420});
  t.grid.at(1, 1).imps = 3;
  const PenaltyTable before = t.penalty;
  for (int pass = 1; pass <= 2; ++pass) {
    ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
    EXPECT_EQ(t.penalty.at, before.at);
    EXPECT_EQ(Datums(t, 1), (V{9999, 430, 430, 430}));  // (420 + 450 + 420) / 3
    EXPECT_EQ(t.grid.at(1, 1).imps, 3);
  }
}

TEST(ScoreBoard, SixteenTablesAt7600NeedTheWideSum) {
  for (bool own : {false, true}) {
    Tournament t = MakeTournament({.pairs = 32, .boards_per_match = 5, .own_excluded = own});
    for (int k = 1; k <= 16; ++k) t.grid.at(155, k).score = 7600;
    ASSERT_EQ(ScoreBoard(t, 155), BoardOutcome::kScored);
    for (int k = 1; k <= 16; ++k) {
      EXPECT_EQ(t.grid.at(155, k).datum, 7600);
      EXPECT_EQ(t.grid.at(155, k).imps, 0);
    }
  }
}

// Nine pairs: table 5 seats pair 9 against the empty place 10.
TEST(ScoreBoard, ATableNotPlayedTakesNoPartAtAll) {
  struct Case {
    const char* what;
    bool own_excluded;
    int ns, ew;  // table 5's pairs
    std::vector<int> datums;
  };
  const Case cases[] = {
      // The four played tables alone: (420 + 450 - 50 + 0) / 4, not / 5.
      {"sit-out, own included", false, 9, 10, {205, 205, 205, 205, 0}},
      {"sit-out, own out", true, 9, 10, {133, 123, 290, 273, 0}},
      {"empty NS place of a hand seating", false, 0, 9, {205, 205, 205, 205, 0}},
      {"empty EW place of a hand seating", false, 9, 0, {205, 205, 205, 205, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tournament t = MakeTournament({.pairs = 9, .own_excluded = c.own_excluded});
    t.grid.at(1, 5).ns_pair = static_cast<uint8_t>(c.ns);
    t.grid.at(1, 5).ew_pair = static_cast<uint8_t>(c.ew);
    SetScores(t, 1, {420, 450, -50, 0, 0});
    t.grid.at(1, 5).imps = 7;  // left from an earlier seating
    t.grid.at(1, 5).datum = 77;
    ASSERT_EQ(ScoreBoard(t, 1), BoardOutcome::kScored);
    EXPECT_EQ(Datums(t, 1), c.datums);
    EXPECT_EQ(t.grid.at(1, 5).imps, 0);
  }

  // Its zero is no result either: with two zeros among the four played
  // tables and one non-zero score the board is not scored.
  Tournament few = MakeTournament({.pairs = 9});
  SetScores(few, 1, {420, 0, 0, 0, 0});
  EXPECT_EQ(ScoreBoard(few, 1), BoardOutcome::kTooFewResults);
  // A score standing at the table not played is no result: the board stays unscored.
  SetScores(few, 1, {420, 0, 0, 0, 600});
  EXPECT_EQ(ScoreBoard(few, 1), BoardOutcome::kTooFewResults);
  // A corrected pair number makes it an ordinary table.
  few.grid.at(1, 5).ew_pair = 2;
  EXPECT_EQ(ScoreBoard(few, 1), BoardOutcome::kScored);
  EXPECT_EQ(few.grid.at(1, 5).datum, 204);  // (420 + 600) / 5
}

TEST(ScoreBoard, OutOfRangeInputIsRefused) {
  Tournament t = MakeTournament({.pairs = 8});
  EXPECT_EQ(ScoreBoard(t, 0), BoardOutcome::kInvalid);
  EXPECT_EQ(ScoreBoard(t, 171), BoardOutcome::kInvalid);
  t.wp.pairs = 33;  // 17 tables
  EXPECT_EQ(ScoreBoard(t, 1), BoardOutcome::kInvalid);
  t.wp.pairs = 8;
  t.wp.discard_count = -1;
  EXPECT_EQ(ScoreBoard(t, 1), BoardOutcome::kInvalid);
}

}  // namespace

// The largest discard count the form and the settings take is the largest
// with which a full field of real results is scored: one more leaves a datum
// nothing, for every field size (odd fields with their empty place) and both
// own-result rules. Five is the most the field takes at all.
TEST(MostDiscards, IsTheLargestCountThatStillScoresAFullField) {
  for (int pairs = 8; pairs <= kMaxPairs; ++pairs) {
    for (const bool own_out : {false, true}) {
      const int most = MostDiscards(pairs, own_out);
      SCOPED_TRACE("pairs " + std::to_string(pairs) + (own_out ? ", own result out" : ""));
      ASSERT_GE(most, 0);
      ASSERT_LE(most, 5);
      for (int d = 0; d <= 5; ++d) {
        Tournament t = MakeTournament({.pairs = pairs, .discard = d, .own_excluded = own_out});
        for (int k = 1; k <= ShapeOf(t.wp).tables; ++k) t.grid.at(1, k).score = static_cast<int16_t>(10 * k);
        if (pairs % 2 == 1)
          t.grid.at(1, ShapeOf(t.wp).tables).ew_pair = static_cast<uint8_t>(pairs + 1);  // the empty place
        const BoardOutcome outcome = BoardScoringOutcome(t, 1);
        EXPECT_EQ(ScoreBoard(t, 1), outcome) << "the look-ahead agrees with the scoring, discard " << d;
        EXPECT_EQ(outcome, d <= most ? BoardOutcome::kScored : BoardOutcome::kNothingToAverage) << "discard " << d;
      }
    }
  }
}
