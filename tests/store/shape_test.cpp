#include <gtest/gtest.h>

#include "store/tournament.h"

TEST(TournamentShape, FollowsThePairsAndStaysWithinTheArrays) {
  struct Case {
    int pairs, boards_per_match;
    int tables, positions, rounds, per_match;
  };
  const Case cases[] = {
      {9, 4, 5, 10, 8, 4},      // odd: one place empty
      {16, 3, 8, 16, 15, 3},
      {32, 5, 16, 32, 31, 5},
      {0, 9, 0, 0, 0, 9},
      {40, 2, 16, 32, 31, 2},   // a damaged parameter file: no index past the arrays
      {-3, -2, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    WorkParams wp;
    wp.pairs = c.pairs;
    wp.boards_per_match = c.boards_per_match;
    const TournamentShape s = ShapeOf(wp);
    EXPECT_EQ(s.tables, c.tables) << c.pairs;
    EXPECT_EQ(s.positions, c.positions) << c.pairs;
    EXPECT_EQ(s.rounds, c.rounds) << c.pairs;
    EXPECT_EQ(s.boards_per_match, c.per_match) << c.pairs;
  }
}

TEST(TournamentShape, TheBoardsOfARoundFollowOneAnother) {
  WorkParams wp;
  wp.pairs = 10;
  wp.boards_per_match = 4;
  const TournamentShape s = ShapeOf(wp);
  EXPECT_EQ(s.FirstBoard(1), 1);
  EXPECT_EQ(s.LastBoard(1), 4);
  EXPECT_EQ(s.FirstBoard(9), 33);
  EXPECT_EQ(s.LastBoard(9), 36);
  wp.boards_per_match = 0;
  const TournamentShape none = ShapeOf(wp);
  EXPECT_LT(none.LastBoard(3), none.FirstBoard(3));  // a round without boards
}
