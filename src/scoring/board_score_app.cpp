// ScoreBoard on the open tournament: the card file's scored flag and the
// director's adjustments in the penalty file.
#include <array>

#include "platform/files.h"
#include "scoring/board_score.h"
#include "shell/app.h"
#include "store/penalty_file.h"
#include "store/records.h"

namespace {

// Sets the last byte of the board's card record. A card file that is not
// open or holds no record for the board is left alone.
void SetScoredFlag(App& app, int board) {
  RecordFile& cards = app.files.statist;
  if (!IsOpen(cards) || board < 1 || board > RecordCount(cards)) return;
  std::array<uint8_t, kDealCardsSize> bytes{};
  SeekRecord(cards, board - 1);
  ReadRecord(cards, bytes.data());
  DealCards deal = DecodeDealCards(bytes.data());
  deal.scored = 1;
  bytes = EncodeDealCards(deal);
  SeekRecord(cards, board - 1);
  WriteRecord(cards, bytes.data());
}

}  // namespace

BoardOutcome ScoreBoard(App& app, int board) {
  BoardAdjustments adjusted;
  const BoardOutcome outcome = ScoreBoard(app.tour, board, app.run.CurrentRound, &adjusted);
  if (outcome != BoardOutcome::kScored) return outcome;
  SetScoredFlag(app, board);
  // The penalty screen saves the whole table only on its F10; a director's
  // adjustment would otherwise be lost at the next start.
  for (int i = 0; i < adjusted.count; ++i) WritePenaltyEntry(app, adjusted.ew_pairs[i], app.run.CurrentRound);
  return outcome;
}
