// A small tournament in memory for the scoring tests.
#pragma once
#include <initializer_list>

#include "store/tournament.h"

struct Field {
  int pairs = 8;
  int boards_per_match = 2;
  int discard = 0;
  bool own_excluded = false;
  int scale = 16;
};

// Working parameters as the store derives them; every round seats pair
// 2t - 1 NS and 2t EW at table t.
inline Tournament MakeTournament(const Field& f) {
  Tournament t;
  t.wp.pairs = f.pairs;
  t.wp.boards_per_match = f.boards_per_match;
  t.wp.total_boards = (f.pairs - 1) * f.boards_per_match;
  t.wp.discard_count = f.discard;
  t.wp.own_result_excluded = f.own_excluded;
  t.wp.vp_scale = f.scale;
  for (int b = 1; b <= t.wp.total_boards; ++b)
    for (int k = 1; k <= ShapeOf(t.wp).tables; ++k) {
      t.grid.at(b, k).ns_pair = static_cast<uint8_t>(2 * k - 1);
      t.grid.at(b, k).ew_pair = static_cast<uint8_t>(2 * k);
    }
  return t;
}

inline void SetScores(Tournament& t, int board, std::initializer_list<int> scores) {
  int k = 1;
  for (int s : scores) t.grid.at(board, k++).score = static_cast<int16_t>(s);
}
