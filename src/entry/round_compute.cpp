#include "entry/round_compute.h"

#include <algorithm>
#include <string>

#include "entry/result_save.h"
#include "entry/round_flags.h"
#include "entry/round_results.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "printer/printer.h"
#include "scoring/board_score.h"
#include "scoring/match.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kIncompleteText = "Данные в туре введены не полностью. Считать ";
const char* const kRecalculatingText = "Идет пересчет. Минуточку...";
const char* const kRecalculatedText = "Турнир пересчитан с указанными параметрами";
const char* const kTooFewText = "Слишком мало результатов для среднего, не сосчитаны сдачи: ";
const char* const kTooFewTailText = ". Уменьшите число отбрасываемых записей (\"Настройка\")";
const char* const kListingText = "Результаты тура ";
const char* const kRoundText = "VP тура ";

constexpr int kProgressRow = 23;

// A computed round into its files before anything waits on a key: its tours
// record, and for a complete round its cells of the match table, whose file
// is written in place as the tours file is.
// A failed write (a full disk) is said; the round stays in memory and the
// next save of result entry, or the exit, writes it.
void StoreRound(Ui& ui, Store& store, int round, bool complete) {
  if (complete) RecordMatches(store.tour, round);
  store.run.unsaved_rounds.insert(round);
  try {
    SaveUnsavedResults(store);
  } catch (const IoError& e) {
    ResultsNotSavedMessage(ui, Cp866(kRoundText) + std::to_string(round), e);
  }
}

void Recalculate(const PrinterContext& pr, Store& store, ScoringState& scoring, bool score_boards) {
  Ui& ui = pr.ui;
  const TournamentShape shape = ShapeOf(store.tour.wp);
  const int rounds = shape.rounds;
  ProgressStart(ui, kProgressRow, Cp866(kRecalculatingText));
  for (int r = 1; r <= rounds; ++r) {
    store.run.CurrentRound = static_cast<int16_t>(r);
    if (score_boards) {
      for (int b = shape.FirstBoard(r); b <= shape.LastBoard(r); ++b) ScoreBoard(store, b);
      // The new datums and IMPs belong in the result file with the VP they give.
      WriteRoundResults(store, r);
    }
    const bool complete = RoundIsComplete(store, r);
    store.tour.RoundComplete[static_cast<size_t>(r)] = complete;
    // A round not yet played keeps its VP without a question; only a round
    // entered in part needs the director's word.
    if (complete || RoundIsStarted(store, r)) ComputeRound(pr, store, scoring, r, false);
    ProgressStep(ui, kProgressRow, r, rounds);
  }
  FullWindow(ui.con);
  MessageBox(ui, 12, Cp866(kRecalculatedText), 50);
}

}  // namespace

void ComputeRound(const PrinterContext& pr, Store& store, ScoringState& scoring, int round, bool display) {
  Ui& ui = pr.ui;
  const TournamentShape shape = ShapeOf(store.tour.wp);
  if (round < 1 || round > shape.rounds) return;
  const bool complete = store.tour.RoundComplete[static_cast<size_t>(round)];
  if (!complete) {
    // Boards that no entry can score: say why instead of counting them as 0.
    std::string unscorable;
    for (int b = shape.FirstBoard(round); b <= shape.LastBoard(round); ++b)
      if (BoardScoringOutcome(store.tour, b) == BoardOutcome::kNothingToAverage)
        unscorable += (unscorable.empty() ? "" : ", ") + std::to_string(b);
    FullWindow(ui.con);
    if (!unscorable.empty()) MessageBox(ui, 12, Cp866(kTooFewText) + unscorable + Cp866(kTooFewTailText), 50);
    DrawFrame(ui, 11, 18, 69, 20, 1);
    GotoXY(ui.con, 12, 19);
    if (!AskYesNo(ui, Cp866(kIncompleteText), 'Y')) return;
  }
  if (!ComputeRoundVp(store.tour, scoring, round)) return;
  StoreRound(ui, store, round, complete);
  try {
    RoundResults(pr, store, scoring, round, display, complete);
  } catch (const IoError& e) {
    ResultsNotSavedMessage(ui, Cp866(kListingText) + std::to_string(round), e);
  }
}

bool RecomputeCompleteRound(Ui& ui, Store& store, ScoringState& scoring, int round) {
  if (round < 1 || round > ShapeOf(store.tour.wp).rounds || !store.tour.RoundComplete[static_cast<size_t>(round)])
    return false;
  if (!ComputeRoundVp(store.tour, scoring, round)) return false;
  StoreRound(ui, store, round, true);
  return true;
}

void MatchCommand(const PrinterContext& pr, Store& store, ScoringState& scoring, int round) {
  if (round < 1) return;
  ComputeRound(pr, store, scoring, round, true);
}

void RecalculateAllBoards(const PrinterContext& pr, Store& store, ScoringState& scoring) {
  Recalculate(pr, store, scoring, true);
}

void RecalculateMatches(const PrinterContext& pr, Store& store, ScoringState& scoring) {
  Recalculate(pr, store, scoring, false);
}
