#include "store/tournament.h"

#include <algorithm>

#include "platform/text.h"

int RoundsOf(int pairs, int boards_per_match, int total_boards) {
  if (pairs <= 0) return 0;
  if (OlderOddField(pairs, boards_per_match, total_boards)) return pairs - 1;
  return RoundsFor(pairs);
}

TournamentShape ShapeOf(const WorkParams& wp) {
  TournamentShape s;
  s.pairs = std::clamp(wp.pairs, 0, kMaxPairs);
  s.tables = std::min(TablesFor(s.pairs), kMaxTables);
  s.positions = 2 * s.tables;
  const int rounds = RoundsOf(s.pairs, wp.boards_per_match, wp.total_boards);
  s.rounds = std::min(rounds, kMaxRounds);
  s.boards_per_match = std::max(0, wp.boards_per_match);
  s.fits = s.pairs == wp.pairs && s.rounds == rounds;
  return s;
}

std::string SeatNumber(const TournamentShape& s, int number, int width) {
  return IsSitOut(s, number) ? std::string(static_cast<size_t>(std::max(width, 0)), ' ') : RightAligned(number, width);
}
