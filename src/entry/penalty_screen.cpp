/*
 * Edits one column of the penalty table in a list with a row per pair: the compensations of a
 * round, or the penalty counts of the whole tournament. PenaltiesCommand asks for the round, which
 * selects the column, draws the list and moves an edit field from pair to pair, putting each value
 * into the store at once. F10 saves the table and, if a round's compensations changed, has that
 * round computed again. Esc leaves without saving, but values already entered stay in memory.
 */
#include "entry/penalty_screen.h"

#include "entry/round_compute.h"
#include <algorithm>
#include <string>

#include "scoring/scoring_state.h"
#include "screen/ui.h"
#include "store/store.h"
#include "listing/report_file.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/palette.h"
#include "screen/sound.h"
#include "store/penalty_file.h"

namespace {

const char* const kRoundQuestion = "Введите номер тура для ввода компенсации или 0 для ввода штрафов ";
const char* const kCompensationHint = "Стрелками выберите пару и введите компенсацию, <F10> - выход";
const char* const kPenaltyHint = "Стрелками выберите пару и введите штрафы, <F10> - выход";
const char* const kCompensationHead = "          П a р а                   Компенсация в IMP за тур   ";
const char* const kPenaltyHead = "          П a р а                 Всего штрафов";
const char* const kPenaltyHead2 = "                                    Количество";
const char* const kUnitText = " (Единица штрафа = ";
const char* const kUnitTail = " VP)";
const char* const kNotSavedText = "Штрафы не записаны, прежний файл сохранен: ";

// Both limits fit the four columns of the field, the minus sign of -996 included.
constexpr int kLow = -996, kHigh = 996;
constexpr int kValueColumn = 41, kValueWidth = 4;

// The two rows above the list belong to the heading, so pair p stands on row p + 2. The edit field
// in PenaltiesCommand uses the same row and column and must move with this one.
void DrawValue(Ui& ui, const Tournament& tour, int pair, int column) {
  FastWrite(ui.con, RightAligned(tour.penalty.at[pair][column], kValueWidth), pair + 2, kValueColumn,
            Attr(kBlue, kWhite));
}

void DrawScreen(Ui& ui, const Tournament& tour, int round, int column) {
  const int pairs = tour.wp.pairs;
  const int bottom = ScreenRows(ui.con);
  const std::string hint = Cp866(round > 0 ? kCompensationHint : kPenaltyHint);
  // Centres the hint on 80 columns: one of 60 characters starts at (80 - 60) / 2 + 1 = 11. A hint
  // wider than the screen starts at column 1 instead of left of it.
  FastWrite(ui.con, hint, bottom, std::max(1, (80 - static_cast<int>(hint.size())) / 2 + 1),
            Attr(kBlue, kLightCyan));
  if (round > 0) {
    FastWrite(ui.con, Cp866(kCompensationHead) + std::to_string(round), 1, 1, Attr(kBlue, kWhite));
  } else {
    FastWrite(ui.con, Cp866(kPenaltyHead), 1, 1, Attr(kBlue, kWhite));
    FastWrite(ui.con, Cp866(kPenaltyHead2) + Cp866(kUnitText) + FixedDecimals(tour.wp.PenaltyUnit, 0, 2) + Cp866(kUnitTail),
              2, 1, Attr(kBlue, kWhite));
  }
  for (int p = 1; p <= pairs; ++p) {
    FastWrite(ui.con, RightAligned(p, 2) + "." + tour.names[static_cast<size_t>(p)], p + 2, 1,
              Attr(kBlue, kWhite));
    DrawValue(ui, tour, p, column);
  }
}

}  // namespace

void PenaltiesCommand(Ui& ui, Store& store, ScoringState& scoring) {
  const int pairs = ShapeOf(store.tour.wp).pairs;
  if (pairs < 2) return;
  int round = 0;
  const int rounds = ShapeOf(store.tour.wp).rounds;
  if (!AskNumber(ui, Cp866(kRoundQuestion), 0, rounds, round)) return;
  // Round r: its compensations; 0: the penalty counts, kept one past the last round.
  const int column = round > 0 ? round : PenaltyCountColumn(store.tour.wp);
  // The edits go straight into the store's table, so this copy is the only record of the old
  // values; it decides at the end whether the round must be computed again.
  const PenaltyTable before = store.tour.penalty;
  OpenListWindow(ui, pairs, kWhite, kBlue);
  DrawScreen(ui, store.tour, round, column);

  int pair = 1;
  bool save = false;
  for (;;) {
    int value = store.tour.penalty.at[pair][column];
    bool escaped = false;
    const Key end = EditNumber(ui, "", pair + 2, kValueColumn, kValueWidth, Attr(kBlue, kWhite),
                               Attr(kBlue, kWhite), kLow, kHigh, escaped, value, NumberMessage::kRussian);
    // After Esc the value in the field is dropped. The cast loses nothing, since the limits of
    // -996 and 996 lie well within 16 bits.
    if (!escaped) store.tour.penalty.at[pair][column] = static_cast<int16_t>(value);
    // Shows what the table now holds, right-aligned; after Esc that is the old value in place of
    // the one being typed.
    DrawValue(ui, store.tour, pair, column);
    if (escaped || IsChar(end, kEsc)) break;
    if (IsExt(end, kScanF10)) {
      save = true;
      break;
    }
    const int before = pair;
    if (IsChar(end, kEnter) || IsExt(end, kScanDown)) pair = std::min(pair + 1, pairs);
    else if (IsExt(end, kScanUp)) pair = std::max(pair - 1, 1);
    else if (IsExt(end, kScanPgUp)) pair = 1;
    else if (IsExt(end, kScanPgDn)) pair = pairs;
    // Clicks for a move of one row only. At either end of the list the pair does not change and
    // there is no sound.
    if (pair == before + 1 || pair == before - 1) Click(ui);
  }
  CloseListWindow(ui);
  if (save) {
    if (const FileResult r = SavePenaltyTable(store); !r) MessageBox(ui, 12, Cp866(kNotSavedText) + r.Reason(), 20);
    // The standings follow a new compensation at once.
    bool changed = false;
    for (int p = 1; p <= pairs; ++p) changed = changed || before.at[p][column] != store.tour.penalty.at[p][column];
    // Penalty counts, round 0, start no computation. RecomputeCompleteRound turns down a round
    // that is not complete, so the VP of such a round stay as they are.
    if (round > 0 && changed) RecomputeCompleteRound(ui, store, scoring, round);
  }
}
