// ScoreBoard on the open tournament: the board's results in the result file,
// then the card file's scored flag.
#include "platform/files.h"
#include "scoring/board_score.h"
#include "store/deal_set.h"
#include "store/fileset.h"
#include "store/store.h"

BoardOutcome ScoreBoard(Store& store, int board) {
  const BoardOutcome outcome = ScoreBoard(store.tour, board);
  if (outcome != BoardOutcome::kScored) return outcome;
  // The flag goes last: a board flagged scored has all its results stored,
  // whatever stops the program on the way.
  if (ResultsOpen(store)) WriteBoardResults(store, board);
  SetBoardScored(store, board);
  return outcome;
}
