/*
 * Edits the contracts of one round board by board, and shows any board's results on request.
 * Contract entry asks for a board, draws its tables, edits the texts directly in the store's grid,
 * converts the suit codes and writes the board; it then shows the board again, and the next key
 * corrects it, goes on or leaves. The view makes the same display calls, ShowBoard before
 * ShowBoardTables, without editing. Drawing, highlighting and the edit field all rely on table t
 * standing on row t + 4.
 */
#include "entry/contract_entry.h"

#include <algorithm>
#include <string>

#include "entry/board_display.h"
#include "entry/result_save.h"
#include "listing/report_file.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/sound.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kBoardPrompt = "Board number to enter contract ( <ESC> for Exit ) ";
const char* const kEditHint = "Use Cursor Keys then press <ENTER> to correct. ";
const char* const kEditHintTail = "After all press <F10> to quit";
const char* const kBoardNotSavedText = "Контракты сдачи ";
const char* const kViewPrompt = "Введите номер сдачи (0 /<ESC> - конец) ";
const char* const kHelpLines[] = {
    " You have to enter contract which consists of 4 items, i.e.",
    " contract ( e.g. 4SD or 3NT ), Declarer (E,N,W,S), First ",
    " lead ( e.g. CA or HQ ), and tricks number. Press enter if",
    " see suitable contract on the screen and don't be afraid",
    " if seeing unusual symbols in input field - that is no matter",
    " Use symbols C, D, H, S as suit marks and NT, * for double",
    " R or ** for redouble. Low and upper cases are identical",
    " When You refuse to input Contracts, press <ESC>, please.",
    "   Press a key for exit help ",
};

// ContractLine puts 3 + 6 + 4 + 1 = 14 columns before the contract. If one of those widths
// changes, this must follow, or the edit field no longer lies over the printed contract.
constexpr int kContractColumn = 15;
constexpr size_t kContractWidth = 15;
constexpr int kHelpSlot = 4;
// Comes to 50 columns, the full length of a ContractLine, so that the highlight of the edited
// table covers the whole line and nothing beyond it.
constexpr int kLineWidth = 3 + 6 + 4 + 1 + static_cast<int>(kContractWidth) + 6 + 10 + 5;  // ContractLine

int Tables(const Store& store) { return ShapeOf(store.tour.wp).tables; }

bool AllBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Matches anywhere in the text, so "pass" counts as well. ContractEntryCommand keeps such a text
// out of the suit code conversion.
bool PassedOut(const std::string& s) { return s.find("pas") != std::string::npos || s.find("PAS") != std::string::npos; }

// The trailing blanks wipe what is left of a longer text on the screen. A text over 15 characters
// is not cut and would push the columns after it to the right.
std::string Padded(std::string s) {
  if (s.size() < kContractWidth) s.resize(kContractWidth, ' ');
  return s;
}

// t in 3, NS in 6, EW in 4, a blank, the contract from column 15, the score
// in 6, the datum in 10 and the IMPs in 5.
std::string ContractLine(int table, const TableResult& r) {
  return RightAligned(table, 3) + RightAligned(r.ns_pair, 6) + RightAligned(r.ew_pair, 4) + " " + Padded(r.contract) +
         RightAligned(r.score, 6) + RightAligned(r.datum, 10) + RightAligned(r.imps, 5);
}

// The screen is saved in slot 4 before the box opens and restored after the key, so the edit
// screen comes back unchanged. The nine lines take rows 16 to 24 inside a box on rows 15 to 25; a
// tenth would land on the border.
void ShowHelp(Ui& ui) {
  PushWindow(ui, kHelpSlot);
  OpenBox(ui, {1, 15, 62, 25}, StandardPromptBoxStyle(ui.screen));
  for (size_t i = 0; i < std::size(kHelpLines); ++i)
    FastWrite(ui.con, kHelpLines[i], static_cast<int>(i) + 16, 2, ui.con.text_attr);
  GetKey(ui.con);
  PopWindow(ui, kHelpSlot);
}

// F10 gives kSaved and Esc gives kEscaped; the caller converts and writes the board only after
// kSaved.
enum class EditEnd { kSaved, kEscaped };

// Edits the contracts of one board at column 15, table by table.
EditEnd EditContracts(Ui& ui, Store& store, int board) {
  Console& con = ui.con;
  const int tables = Tables(store);
  const int bottom = ScreenRows(con);
  FastWrite(con, std::string(80, ' '), bottom, 1, con.text_attr);
  FastWrite(con, std::string(kEditHint) + kEditHintTail, bottom, 3, con.text_attr);
  int table = 1;
  for (;;) {
    TableResult& r = store.tour.grid.at(board, table);
    // The field edits a copy, so Esc drops the text being typed, while tables already left keep
    // their new contract in the grid.
    std::string text = r.contract;
    // The table being edited stands out, so the director sees where he types.
    ChangeAttr(con, table + 4, 1, kLineWidth, ui.screen.highlight_attr);
    const Key end = EditText(ui, "", table + 4, kContractColumn, static_cast<int>(kContractWidth), con.text_attr,
                             con.text_attr, text);
    ChangeAttr(con, table + 4, 1, kLineWidth, con.text_attr);
    if (IsChar(end, kEsc)) return EditEnd::kEscaped;
    // Every edit is padded, also one on the same table again (Enter on the
    // last table, after the help): a short text would become blanks at F10.
    r.contract = Padded(text);
    FastWrite(con, r.contract, table + 4, kContractColumn, con.text_attr);
    // Tested only after the text has gone into the grid, so F10 also keeps the contract still
    // being typed.
    if (IsExt(end, kScanF10)) return EditEnd::kSaved;
    if (IsExt(end, kScanF1)) {
      ShowHelp(ui);
      continue;
    }
    const int before = table;
    bool down = false;
    if (IsChar(end, kEnter) || IsExt(end, kScanDown)) {
      table = std::min(table + 1, tables);
      // On the last table Enter stays put: with 8 tables, min(9, 8) is 8. That is no move, so a
      // blank contract there is not filled from the table above.
      down = table != before;
    } else if (IsExt(end, kScanUp)) {
      table = std::max(table - 1, 1);
    } else if (IsExt(end, kScanPgUp)) {
      table = 1;
    } else if (IsExt(end, kScanPgDn)) {
      table = tables;
    }
    // A table reached going down with nothing entered takes the contract of the table above.
    TableResult& next = store.tour.grid.at(board, table);
    // PgDn leaves down false, so a jump to the last table copies nothing. The copy goes into the
    // grid at once and is kept even if F10 follows without a change.
    if (down && table > 1 && AllBlank(next.contract)) {
      next.contract = store.tour.grid.at(board, table - 1).contract;
      FastWrite(con, Padded(next.contract), table + 4, kContractColumn, con.text_attr);
    }
  }
}

}  // namespace

// A round outside the tournament is ignored. Otherwise the boards from FirstBoard to LastBoard are
// offered in turn, and the command ends after the last one unless Esc ends it earlier.
void ContractEntryCommand(Ui& ui, Store& store, const Config& config, int round) {
  if (round < 1 || round > ShapeOf(store.tour.wp).rounds) return;
  const TournamentShape shape = ShapeOf(store.tour.wp);
  const int first = shape.FirstBoard(round), last = shape.LastBoard(round);
  Console& con = ui.con;
  int board = first;
  for (;;) {
    ClearScreenColors(ui, ui.screen.std_background, ui.screen.std_text);
    const int bottom = ScreenRows(con);
    FastWrite(con, std::to_string(first) + " - " + std::to_string(last), bottom, 1, con.text_attr);
    bool escaped = false;
    // The variable board carries the proposed number in and the answer out, limited to this
    // round's boards, so the director can also jump ahead or back.
    EditNumber(ui, kBoardPrompt, bottom, 12, 3, con.text_attr, con.text_attr, first, last, escaped, board,
               NumberMessage::kLatin);
    if (escaped) return;
    bool again = true;
    while (again) {
      ShowBoard(ui, store, board, BoardUse::kContractEntry);
      for (int t = 1; t <= Tables(store); ++t) {
        FastWrite(con, ContractLine(t, store.tour.grid.at(board, t)), t + 4, 1, con.text_attr);
        Click(ui);
      }
      // Esc leaves this board's contracts changed in memory only.
      if (EditContracts(ui, store, board) == EditEnd::kEscaped) return;
      // Converts the stored texts before the write, so the file and the display that follows hold
      // the same suit marks.
      for (int t = 1; t <= Tables(store); ++t) {
        std::string& c = store.tour.grid.at(board, t).contract;
        if (!PassedOut(c)) ConvertSuitCodes(c, 3);
      }
      // A failed write does not end the entry. The board is noted in the run state, where
      // SaveUnsavedResults finds it, and the loop goes on with the contracts still in memory.
      try {
        WriteBoardResults(store, board);
      } catch (const IoError& e) {
        store.run.unsaved_boards.insert(board);  // the next save of result entry, or the exit
        ResultsNotSavedMessage(ui, Cp866(kBoardNotSavedText) + std::to_string(board), e);
      }
      ShowBoard(ui, store, board, BoardUse::kContractEntry);
      const Key key = ShowBoardTables(ui, store.tour, config, board, BoardUse::kContractEntry, true);
      // As the hint says: Esc ends the command, Tab corrects the same board.
      if (IsChar(key, kEsc)) return;
      // Tab after board 5 edits board 5 again; any key but Tab and Esc leads on to board 6, or
      // ends the command if 5 was the last board of the round.
      again = IsChar(key, kTab);
    }
    if (board >= last) return;
    ++board;
  }
}

void BoardViewCommand(Ui& ui, Store& store, const Config& config) {
  // Keeps the number within the boards the grid can hold. With no boards the prompt accepts only
  // 0, which ends the command.
  const int boards = std::clamp(store.tour.wp.total_boards, 0, kMaxBoards);
  int board = 1;
  for (;;) {
    ClearScreenColors(ui, ui.screen.std_background, ui.screen.std_text);
    // Esc or 0 ends, as the prompt says.
    if (!AskNumber(ui, Cp866(kViewPrompt), 0, boards, board) || board < 1) return;
    ShowBoard(ui, store, board, BoardUse::kBoardView);
    // The returned key is not used: whatever it is, the prompt comes back, and the command is left
    // from there.
    ShowBoardTables(ui, store.tour, config, board, BoardUse::kBoardView, false);
    ClearScreenColors(ui, ui.screen.std_background, ui.screen.std_text);
    // Proposes the following board and starts over after the last: with 24 boards, 24 is followed
    // by 1.
    board = board < boards ? board + 1 : 1;
  }
}
