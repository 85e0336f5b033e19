// The round-complete flags, from the scored flags of the deal set in use.
#include "entry/round_flags.h"

#include <algorithm>
#include <array>

#include "store/store.h"

namespace {

// Yields 0 for a round below 1, a match length of 0 or a statist file that is not open, so none of
// these counts as started.
int ScoredBoards(const Store& store, int round) {
  const TournamentShape shape = ShapeOf(store.tour.wp);
  if (round < 1 || shape.boards_per_match < 1 || !IsOpen(store.files.statist)) return 0;
  int scored = 0;
  for (int board = shape.FirstBoard(round); board <= shape.LastBoard(round); ++board)
    if (BoardScored(store, board)) ++scored;
  return scored;
}

}  // namespace

bool RoundIsComplete(const Store& store, int round) {
  const int per_match = ShapeOf(store.tour.wp).boards_per_match;
  // Without the first test a match length of 0 would equal a count of 0 and pass as complete.
  return per_match >= 1 && ScoredBoards(store, round) == per_match;
}

bool RoundIsStarted(const Store& store, int round) { return ScoredBoards(store, round) > 0; }

void RefreshRoundFlags(Store& store) {
  const int rounds = ShapeOf(store.tour.wp).rounds;
  // Running to kMaxRounds clears flags left over from a longer tournament.
  for (int r = 1; r <= kMaxRounds; ++r) store.tour.RoundComplete[r] = r <= rounds && RoundIsComplete(store, r);
}
