#include <gtest/gtest.h>

#include "store/tournament.h"

TEST(TournamentShape, FollowsThePairsAndStaysWithinTheArrays) {
  struct Case {
    int pairs, boards_per_match, total_boards;
    int tables, positions, rounds, per_match;
  };
  const Case cases[] = {
      {9, 4, 36, 5, 10, 9, 4},     // odd: one place empty, each pair sits out once
      {9, 4, 32, 5, 10, 8, 4},     // an odd field set up with pairs - 1 rounds keeps them
      {11, 2, 153, 6, 12, 11, 2},  // a total that fits neither: a new event's rounds
      {16, 3, 45, 8, 16, 15, 3},
      {16, 3, 48, 8, 16, 15, 3},   // an even field has pairs - 1 rounds whatever the total
      {31, 5, 155, 16, 32, 31, 5}, // the most rounds there is room for
      {32, 5, 155, 16, 32, 31, 5},
      {0, 9, 0, 0, 0, 0, 9},
      {40, 2, 78, 16, 32, 31, 2},  // a damaged parameter file: no index past the arrays
      {-3, -2, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    WorkParams wp;
    wp.pairs = c.pairs;
    wp.boards_per_match = c.boards_per_match;
    wp.total_boards = c.total_boards;
    const TournamentShape s = ShapeOf(wp);
    EXPECT_EQ(s.tables, c.tables) << c.pairs;
    EXPECT_EQ(s.positions, c.positions) << c.pairs;
    EXPECT_EQ(s.rounds, c.rounds) << c.pairs;
    EXPECT_EQ(s.boards_per_match, c.per_match) << c.pairs;
    EXPECT_EQ(s.fits, c.pairs >= 0 && c.pairs <= 32) << c.pairs;  // a cut field is told apart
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
