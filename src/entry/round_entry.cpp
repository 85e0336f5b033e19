#include "entry/round_entry.h"

#include <algorithm>
#include <optional>

#include "entry/board_display.h"
#include "entry/entry_desk.h"
#include "entry/result_save.h"
#include "entry/round_compute.h"
#include "entry/round_flags.h"
#include "entry/round_prompt.h"
#include "entry/sheet_editor.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/text.h"
#include "scoring/board_score.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kBoardsLegendText = "Введенные сдачи отмечены зеленым цветом.";
const char* const kInterruptText = "Для прерывания ввода нажмите <ESC>";
const char* const kBoardPromptText = " Номер сдачи  ";
const char* const kComputeText = " Все сдачи тура введены. Сосчитать тур ? ";
const char* const kBoardNotSavedText = "Результаты сдачи ";
const char* const kRoundNotSavedText = "Результаты тура ";

constexpr int kGridRow = 23;
constexpr int kCellWidth = 4;

int CentredColumn(int width, int len) { return std::max(1, (width - len) / 2 + 1); }

// The round's boards on line 23, the scored ones in light green.
void DrawBoardGrid(Ui& ui, const Store& store, int first, int last) {
  ScreenState& s = ui.screen;
  ClearScreenColors(ui, s.std_background, s.std_text);
  Console& con = ui.con;
  const uint8_t base = static_cast<uint8_t>(con.text_attr & 0xF0);
  int x = CentredColumn(80, (last - first + 1) * kCellWidth);
  for (int b = first; b <= last; ++b, x += kCellWidth)
    FastWrite(con, " " + RightAligned(b, 3), kGridRow, x, static_cast<uint8_t>(base | (BoardScored(store, b) ? 10 : 15)));
  FastWrite(con, Cp866(kBoardsLegendText), 25, 21, con.text_attr);
  const std::string hint = Cp866(kInterruptText);
  FastWrite(con, hint, 11, CentredColumn(80, static_cast<int>(hint.size())), con.text_attr);
}

}  // namespace

bool EnterBoard(Ui& ui, Store& store, const Config& config, int round, int board) {
  ShowBoard(ui, store, board, BoardUse::kRoundEntry);
  ShowBoardTables(ui, store.tour, config, board, BoardUse::kRoundEntry, false);
  EditBoardSheet(ui, store, config, board);
  try {
    SaveBoardResults(store, round, board);
  } catch (const IoError& e) {
    ResultsNotSavedMessage(ui, Cp866(kBoardNotSavedText) + std::to_string(board), e);
  }
  ShowBoard(ui, store, board, BoardUse::kRoundEntry);
  const Key key = ShowBoardTables(ui, store.tour, config, board, BoardUse::kRoundEntry, true);
  return !IsChar(key, kEsc);
}

namespace {

// The board offered after `board`: the next one, or past the round's last
// board the first one of the round still without a score (else its first),
// so that the offer is always a board the prompt takes.
int NextDefaultBoard(const Store& store, int first, int last, int board) {
  if (board < last) return board + 1;
  for (int b = first; b <= last; ++b)
    if (!BoardScored(store, b)) return b;
  return first;
}

}  // namespace

void SaveBoardResults(Store& store, int round, int board) {
  store.run.CurrentRound = static_cast<int16_t>(round);
  TournamentInfo& info = store.tour.info;
  info.last_round = std::max<int16_t>(info.last_round, static_cast<int16_t>(round));
  info.last_board = std::max<int16_t>(info.last_board, static_cast<int16_t>(board));
  store.run.unsaved_boards.insert(board);
  // This board first, so that it is scored in memory whatever fails.
  StoreBoard(store, board);
  store.run.unsaved_boards.erase(board);
  // The per-pair files go up to the last board entered (Inf, after the
  // board's records and flag): it must not fall behind the stored results
  // if the run ends without the exit save.
  SaveUnsavedResults(store);
  SaveTournamentInfo(store);
}

void EnterRound(const EntryDesk& desk, int round) {
  Ui& ui = desk.ui;
  Store& store = desk.store;
  Tournament& t = store.tour;
  const TournamentShape shape = ShapeOf(t.wp);
  if (round < 1 || round > shape.rounds || shape.boards_per_match < 1) return;
  const int first = shape.FirstBoard(round);
  const int last = shape.LastBoard(round);
  for (int p = 1; p <= kMaxPairs; ++p) t.round_vp.at[p][round] = 0;
  bool& complete = t.RoundComplete[static_cast<size_t>(round)];
  bool escaped = false;
  int board = first;
  do {
    DrawBoardGrid(ui, store, first, last);
    escaped = !AskNumber(ui, Cp866(kBoardPromptText), first, last, board);
    if (!escaped) {
      if (!EnterBoard(ui, store, desk.config, round, board)) escaped = true;
      board = NextDefaultBoard(store, first, last, board);
    }
    complete = RoundIsComplete(store, round);
    FullWindow(ui.con);
    DrawFrame(ui, 11, 18, 69, 20, 1);
    if (complete && !escaped) {
      GotoXY(ui.con, 12, 19);
      complete = AskYesNo(ui, Cp866(kComputeText), 'Y');
    }
  } while (!complete && !escaped);
  ComputeRound(desk.printer, store, desk.scoring, round, true);
  try {
    WriteRoundResults(store, round);
  } catch (const IoError& e) {
    for (int b = first; b <= last; ++b) store.run.unsaved_boards.insert(b);
    ResultsNotSavedMessage(ui, Cp866(kRoundNotSavedText) + std::to_string(round), e);
  }
}

void RoundEntryCommand(const EntryDesk& desk, int round) {
  // The round prompt comes back after each round until Esc or 0.
  std::optional<int> next = round;
  while (next && *next != 0) {
    EnterRound(desk, *next);
    next = AskRound(desk.ui, desk.store.tour, desk.store.run.CurrentRound, true);
    if (next) desk.store.run.CurrentRound = static_cast<int16_t>(*next);
  }
}
