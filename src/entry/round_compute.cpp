#include "entry/round_compute.h"

#include <algorithm>
#include <string>

#include "app/app.h"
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
#include "store/fileset.h"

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

void Recalculate(App& app, bool score_boards) {
  const TournamentShape shape = ShapeOf(app.tour.wp);
  const int rounds = shape.rounds;
  ProgressStart(app, kProgressRow, Cp866(kRecalculatingText));
  for (int r = 1; r <= rounds; ++r) {
    app.run.CurrentRound = static_cast<int16_t>(r);
    if (score_boards) {
      for (int b = shape.FirstBoard(r); b <= shape.LastBoard(r); ++b) ScoreBoard(app, b);
      // The new datums and IMPs belong in the result file with the VP they give.
      WriteRoundResults(app, r);
    }
    const bool complete = RoundIsComplete(app, r);
    app.tour.RoundComplete[static_cast<size_t>(r)] = complete;
    // A round not yet played keeps its VP without a question; only a round
    // entered in part needs the director's word.
    if (complete || RoundIsStarted(app, r)) ComputeRound(app, r, false);
    ProgressStep(app, kProgressRow, r, rounds);
  }
  FullWindow(app.con);
  MessageBox(app, 12, Cp866(kRecalculatedText), 50);
}

}  // namespace

void ComputeRound(App& app, int round, bool display) {
  const TournamentShape shape = ShapeOf(app.tour.wp);
  if (round < 1 || round > shape.rounds) return;
  const bool complete = app.tour.RoundComplete[static_cast<size_t>(round)];
  if (!complete) {
    // Boards that no entry can score: say why instead of counting them as 0.
    std::string unscorable;
    for (int b = shape.FirstBoard(round); b <= shape.LastBoard(round); ++b)
      if (BoardScoringOutcome(app.tour, b) == BoardOutcome::kNothingToAverage)
        unscorable += (unscorable.empty() ? "" : ", ") + std::to_string(b);
    FullWindow(app.con);
    if (!unscorable.empty()) MessageBox(app, 12, Cp866(kTooFewText) + unscorable + Cp866(kTooFewTailText), 50);
    DrawFrame(app, 11, 18, 69, 20, 1);
    GotoXY(app.con, 12, 19);
    if (!AskYesNo(app, Cp866(kIncompleteText), 'Y')) return;
  }
  if (!ComputeRoundVp(app.tour, app.scoring, round)) return;
  StoreRound(app, app, round, complete);
  try {
    RoundResults(PrinterOf(app), app, app.scoring, round, display, complete);
  } catch (const IoError& e) {
    ResultsNotSavedMessage(app, Cp866(kListingText) + std::to_string(round), e);
  }
}

bool RecomputeCompleteRound(Ui& ui, Store& store, ScoringState& scoring, int round) {
  if (round < 1 || round > ShapeOf(store.tour.wp).rounds || !store.tour.RoundComplete[static_cast<size_t>(round)])
    return false;
  if (!ComputeRoundVp(store.tour, scoring, round)) return false;
  StoreRound(ui, store, round, true);
  return true;
}

void MatchCommand(App& app, int round) {
  if (round < 1) return;
  ComputeRound(app, round, true);
}

void RecalculateAllBoards(App& app) { Recalculate(app, true); }

void RecalculateMatches(App& app) { Recalculate(app, false); }
