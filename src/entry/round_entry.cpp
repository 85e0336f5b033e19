#include "entry/round_entry.h"

#include <algorithm>
#include <optional>

#include "app/app.h"
#include "entry/board_display.h"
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
#include "store/fileset.h"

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
void DrawBoardGrid(App& app, int first, int last) {
  ScreenState& s = app.screen;
  ClearScreenColors(app, s.std_background, s.std_text);
  Console& con = app.con;
  const uint8_t base = static_cast<uint8_t>(con.text_attr & 0xF0);
  int x = CentredColumn(80, (last - first + 1) * kCellWidth);
  for (int b = first; b <= last; ++b, x += kCellWidth)
    FastWrite(con, " " + RightAligned(b, 3), kGridRow, x, static_cast<uint8_t>(base | (BoardScored(app, b) ? 10 : 15)));
  FastWrite(con, Cp866(kBoardsLegendText), 25, 21, con.text_attr);
  const std::string hint = Cp866(kInterruptText);
  FastWrite(con, hint, 11, CentredColumn(80, static_cast<int>(hint.size())), con.text_attr);
}

}  // namespace

bool EnterBoard(App& app, int round, int board) {
  ShowBoard(app, board, BoardUse::kRoundEntry);
  ShowBoardTables(app, app.tour, app.config, board, BoardUse::kRoundEntry, false);
  EditBoardSheet(app, board);
  try {
    SaveBoardResults(app, round, board);
  } catch (const IoError& e) {
    ResultsNotSavedMessage(app, Cp866(kBoardNotSavedText) + std::to_string(board), e);
  }
  ShowBoard(app, board, BoardUse::kRoundEntry);
  const Key key = ShowBoardTables(app, app.tour, app.config, board, BoardUse::kRoundEntry, true);
  return !IsChar(key, kEsc);
}

namespace {

// The board offered after `board`: the next one, or past the round's last
// board the first one of the round still without a score (else its first),
// so that the offer is always a board the prompt takes.
int NextDefaultBoard(App& app, int first, int last, int board) {
  if (board < last) return board + 1;
  for (int b = first; b <= last; ++b)
    if (!BoardScored(app, b)) return b;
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

void EnterRound(App& app, int round) {
  Tournament& t = app.tour;
  const TournamentShape shape = ShapeOf(t.wp);
  if (round < 1 || round > shape.rounds || shape.boards_per_match < 1) return;
  const int first = shape.FirstBoard(round);
  const int last = shape.LastBoard(round);
  for (int p = 1; p <= kMaxPairs; ++p) t.round_vp.at[p][round] = 0;
  bool& complete = t.RoundComplete[static_cast<size_t>(round)];
  bool escaped = false;
  int board = first;
  do {
    DrawBoardGrid(app, first, last);
    escaped = !AskNumber(app, Cp866(kBoardPromptText), first, last, board);
    if (!escaped) {
      if (!EnterBoard(app, round, board)) escaped = true;
      board = NextDefaultBoard(app, first, last, board);
    }
    complete = RoundIsComplete(app, round);
    FullWindow(app.con);
    DrawFrame(app, 11, 18, 69, 20, 1);
    if (complete && !escaped) {
      GotoXY(app.con, 12, 19);
      complete = AskYesNo(app, Cp866(kComputeText), 'Y');
    }
  } while (!complete && !escaped);
  ComputeRound(app, round, true);
  try {
    WriteRoundResults(app, round);
  } catch (const IoError& e) {
    for (int b = first; b <= last; ++b) app.run.unsaved_boards.insert(b);
    ResultsNotSavedMessage(app, Cp866(kRoundNotSavedText) + std::to_string(round), e);
  }
}

void RoundEntryCommand(App& app, int round) {
  // The round prompt comes back after each round until Esc or 0.
  std::optional<int> next = round;
  while (next && *next != 0) {
    EnterRound(app, *next);
    next = AskRound(app, app.tour, app.run.CurrentRound, true);
    if (next) app.run.CurrentRound = static_cast<int16_t>(*next);
  }
}
