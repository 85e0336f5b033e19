// The round-complete flags, read from the scored flags of the deal cards.
#include "entry/round_flags.h"

#include <algorithm>

#include "shell/app.h"

bool RoundIsComplete(App& app, int round) {
  const int per_match = app.tour.wp.boards_per_match;
  RecordFile& cards = app.files.statist;
  if (round < 1 || per_match < 1 || !IsOpen(cards)) return false;
  const long long stored = RecordCount(cards);  // boards beyond the deal file count as not scored
  std::array<uint8_t, kDealCardsSize> b{};
  int scored = 0;
  for (int board = (round - 1) * per_match + 1; board <= round * per_match; ++board) {
    if (board > stored) continue;
    SeekRecord(cards, board - 1);
    ReadRecord(cards, b.data());
    if (DecodeDealCards(b.data()).scored == 1) ++scored;
  }
  return scored == per_match;
}

void RefreshRoundFlags(App& app) {
  const int rounds = std::clamp(app.tour.wp.pairs - 1, 0, kMaxRounds);
  for (int r = 1; r <= kMaxRounds; ++r) app.tour.RoundComplete[r] = r <= rounds && RoundIsComplete(app, r);
}
