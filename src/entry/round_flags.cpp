// The round-complete flags, read from the scored flags of the deal cards.
#include "entry/round_flags.h"

#include <algorithm>
#include <array>

#include "app/app.h"

bool BoardScored(App& app, int board) {
  RecordFile& cards = app.files.statist;
  if (!IsOpen(cards) || board < 1 || board > RecordCount(cards)) return false;
  std::array<uint8_t, kDealCardsSize> bytes{};
  SeekRecord(cards, board - 1);
  ReadRecord(cards, bytes.data());
  return DecodeDealCards(bytes.data()).scored == 1;
}

namespace {

int ScoredBoards(App& app, int round) {
  const TournamentShape shape = ShapeOf(app.tour.wp);
  if (round < 1 || shape.boards_per_match < 1 || !IsOpen(app.files.statist)) return 0;
  int scored = 0;
  for (int board = shape.FirstBoard(round); board <= shape.LastBoard(round); ++board)
    if (BoardScored(app, board)) ++scored;
  return scored;
}

}  // namespace

bool RoundIsComplete(App& app, int round) {
  const int per_match = ShapeOf(app.tour.wp).boards_per_match;
  return per_match >= 1 && ScoredBoards(app, round) == per_match;
}

bool RoundIsStarted(App& app, int round) { return ScoredBoards(app, round) > 0; }

void RefreshRoundFlags(App& app) {
  const int rounds = ShapeOf(app.tour.wp).rounds;
  for (int r = 1; r <= kMaxRounds; ++r) app.tour.RoundComplete[r] = r <= rounds && RoundIsComplete(app, r);
}
