#include "store/tournament.h"

#include <algorithm>

TournamentShape ShapeOf(const WorkParams& wp) {
  TournamentShape s;
  s.pairs = std::clamp(wp.pairs, 0, kMaxPairs);
  s.tables = std::min(TablesFor(s.pairs), kMaxTables);
  s.positions = 2 * s.tables;
  s.rounds = std::max(0, s.pairs - 1);
  s.boards_per_match = std::max(0, wp.boards_per_match);
  return s;
}
