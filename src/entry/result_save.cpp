/*
 * Stores boards and rounds and works off the ones noted as unsaved in the run state.
 * SaveUnsavedResults takes the boards first, each through StoreBoard, then the rounds; callers
 * catch the IoError and pass it to ResultsNotSavedMessage.
 */
#include "entry/result_save.h"

#include "platform/cp866.h"
#include "platform/files.h"
#include "scoring/board_score.h"
#include "screen/dialogs.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kNotSavedText = " не записаны: ";
const char* const kKeptText = ". Они остаются в памяти и будут записаны при следующем сохранении.";

}  // namespace

void StoreBoard(Store& store, int board) {
  const int per_match = ShapeOf(store.tour.wp).boards_per_match;
  int16_t& round = store.run.CurrentRound;
  const int16_t current = round;
  // A director's score changes the compensation of the board's own round.
  if (per_match > 0) round = static_cast<int16_t>((board - 1) / per_match + 1);
  BoardOutcome outcome = BoardOutcome::kInvalid;
  try {
    outcome = ScoreBoard(store, board);
  } catch (...) {
    round = current;
    throw;
  }
  round = current;
  if (outcome != BoardOutcome::kScored) WriteBoardResults(store, board);
}

void SaveUnsavedResults(Store& store) {
  RunState& run = store.run;
  while (!run.unsaved_boards.empty()) {
    StoreBoard(store, *run.unsaved_boards.begin());
    // Erased only after the store succeeded: if StoreBoard throws, the board stays noted for the
    // next save.
    run.unsaved_boards.erase(run.unsaved_boards.begin());
  }
  if (run.unsaved_rounds.empty()) return;
  while (!run.unsaved_rounds.empty()) {
    WriteRoundVp(store, *run.unsaved_rounds.begin());
    run.unsaved_rounds.erase(run.unsaved_rounds.begin());
  }
  // A computed round's matches reach the match table's file with its VP.
  SaveMatchTable(store);
}

void ResultsNotSavedMessage(Ui& ui, const std::string& what, const IoError& e) {
  MessageBox(ui, 12, what + Cp866(kNotSavedText) + e.file + ": " + ErrorText(e.error) + Cp866(kKeptText), 50);
}
