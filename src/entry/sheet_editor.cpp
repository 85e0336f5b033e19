/*
 * Runs the full-screen score sheet on which one board's table results are typed or corrected.
 * EditBoardSheet builds a SheetModel from the board's row of the grid, draws it and hands it to
 * RunSheet, which passes each key to SheetKey and carries out the action that comes back: a menu,
 * the help, a pair number or an adjusted score. ShownState remembers what the status lines show,
 * so they are rewritten only on a change. Saving has to pass CheckSheet and then ConfirmOddScores,
 * and only then is ApplySheet called.
 */
#include "entry/sheet_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "entry/board_display.h"
#include "entry/round_flags.h"
#include "platform/config.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/text.h"
#include "scoring/score_check.h"
#include "screen/box.h"
#include "screen/box_style.h"
#include "screen/dialogs.h"
#include "screen/exit_menu.h"
#include "screen/palette.h"
#include "screen/sound.h"
#include "screen/ui.h"
#include "store/store.h"

namespace {

const char* const kInitialText = "Включен режим начального ввода";
// The trailing blanks bring it to the 30 characters of kInitialText, so that either text fully
// covers the other when the mode changes.
const char* const kCorrectionText = "Включен режим корректировки   ";
const char* const kMinusOnText = "Последний минус включен ";
// One letter longer than "включен", which is why kMinusOnText ends in a blank: both take 24
// columns.
const char* const kMinusOffText = "Последний минус выключен";
const char* const kKeyBarText = "F1 Помощь F2 Оси F3 NS F4 EW F5 Режим F6 Имена F7 Минус F9 A+/A- F10 Выход";
const char* const kFinishText = " Закончить работу с бланком";
const char* const kCorrectText = " Корректировать записи";
const char* const kPressAnyKeyText = "Нажмите любую клавишу...";
const char* const kOddScoreText = "Такого результата не бывает при этой зоне";
const char* const kOddScoresQuestion = "Есть невозможные результаты. Всё равно сохранить ? ";
const char* const kInitialTitle = "Р е ж и м   н а ч а л ь н о г о   в в о д а";
const char* const kCorrectionTitle = "Р е ж и м   к о р р е к т и р о в к и";
const std::array<const char*, 4> kHelpLines = {
    "Введите результаты для NS без последнего нуля. Судейские результаты",
    "вводятся так : 5/-2, 3/ (+3 IMP обоим), и т.п. F2 - Поменять оси",
    "F3/F4 - изменить номера NS/EW, F5 - режим ввода, F8 - звук",
    "F9 - искусственный результат A+/A/A-, F10 - выход.  ",
};

constexpr int kFirstLine = 5;    // table 1's line
constexpr int kFieldColumn = 15;
constexpr int kShownWidth = 7;   // a left field's text, right-aligned
constexpr int kWarningLine = 23;
constexpr int kWarningColumn = 2;
constexpr uint8_t kWarningAttr = 0x4E;  // yellow on red
constexpr int kModeLine = 24;
constexpr int kModeColumn = 2;
constexpr int kMinusColumn = 56;
constexpr int kKeyBarLine = 25;
constexpr int kHelpTitleLine = 19, kHelpTitleColumn = 25;
constexpr int kHelpLeft = 2, kHelpTop = 20, kHelpRight = 79, kHelpBottom = 25, kHelpTextColumn = 4;
// One slot serves them all, so each must put the screen back before the next one saves it; they
// cannot be nested.
constexpr int kSlot = 1;  // the screen under the help, the names and the menus

int Line(int row) { return kFirstLine + row; }

// Background in the upper half, text colour in the lower: background 1 with colour 14 gives 0x1E.
// Cutting the background to three bits keeps the top bit clear.
uint8_t Attr(const Ui& ui, int colour) {
  return static_cast<uint8_t>((ui.screen.std_background & 7) * 16 + (colour & 15));
}
uint8_t TextAttr(const Ui& ui) { return Attr(ui, ui.screen.std_text); }

void DrawModeLine(Ui& ui, SheetMode mode) {
  const bool initial = mode == SheetMode::kInitial;
  FastWrite(ui.con, Cp866(initial ? kInitialText : kCorrectionText), kModeLine, kModeColumn,
            Attr(ui, initial ? kLightGreen : kLightRed));
}

void DrawMinusLine(Ui& ui, bool on) {
  FastWrite(ui.con, Cp866(on ? kMinusOnText : kMinusOffText), kModeLine, kMinusColumn,
            Attr(ui, on ? kLightGreen : kLightRed));
}

// The bar with each key name ("F1" ... "F10") in bright white.
void DrawKeyBar(Ui& ui) {
  const std::string bar = Cp866(kKeyBarText);
  FastWrite(ui.con, bar, kKeyBarLine, 1, TextAttr(ui));
  for (size_t i = 0; i + 1 < bar.size(); ++i) {
    // A key name is an F at the start of a word with a digit after it, so an F inside a word would
    // not be coloured.
    if (bar[i] != 'F' || bar[i + 1] < '0' || bar[i + 1] > '9' || (i > 0 && bar[i - 1] != ' ')) continue;
    // Two digits, as in F10, make the name three columns wide. The index counts from 0 and the
    // columns from 1, hence i + 1 in the call.
    const int width = i + 2 < bar.size() && bar[i + 2] >= '0' && bar[i + 2] <= '9' ? 3 : 2;
    ChangeAttr(ui.con, kKeyBarLine, static_cast<int>(i) + 1, width, Attr(ui, kWhite));
  }
}

// The mode title and the framed key summary on lines 19-25.
void DrawHelpBox(Ui& ui, SheetMode mode) {
  const uint8_t attr = TextAttr(ui);
  FastWrite(ui.con, Cp866(mode == SheetMode::kInitial ? kInitialTitle : kCorrectionTitle), kHelpTitleLine,
            kHelpTitleColumn, attr);
  const FrameStyle& f = FrameStyles[2];
  // Columns 2 to 79 less the two sides leave 76 cells inside.
  const int inner = kHelpRight - kHelpLeft - 1;
  const std::string across(static_cast<size_t>(inner), static_cast<char>(f.horizontal));
  FastWrite(ui.con, std::string(1, static_cast<char>(f.top_left)) + across + static_cast<char>(f.top_right),
            kHelpTop, kHelpLeft, attr);
  for (int y = kHelpTop + 1; y < kHelpBottom; ++y)
    FastWrite(ui.con,
              std::string(1, static_cast<char>(f.vertical)) + std::string(static_cast<size_t>(inner), ' ') +
                  static_cast<char>(f.vertical),
              y, kHelpLeft, attr);
  FastWrite(ui.con,
            std::string(1, static_cast<char>(f.bottom_left)) + across + static_cast<char>(f.bottom_right),
            kHelpBottom, kHelpLeft, attr);
  for (size_t i = 0; i < kHelpLines.size(); ++i)
    FastWrite(ui.con, Cp866(kHelpLines[i]), kHelpTop + 1 + static_cast<int>(i), kHelpTextColumn, attr);
}

// Unlike a bare DrawHelpBox, this saves the screen first and puts it back after a key, so the mode
// line and key bar under the box return.
void ShowHelpBox(Ui& ui, SheetMode mode) {
  SaveScreen(ui, kSlot);
  DrawHelpBox(ui, mode);
  const int last = kHelpTop + static_cast<int>(kHelpLines.size());
  const int column = kHelpTextColumn + static_cast<int>(Cp866(kHelpLines.back()).size());
  FastWrite(ui.con, Cp866(kPressAnyKeyText), last, column, TextAttr(ui));
  GetKey(ui.con);
  RestoreScreen(ui, kSlot);
}

// The two-item question of the last row: true to finish the sheet.
bool AskFinish(Ui& ui) {
  PushWindow(ui, kSlot);
  SetChoiceLines(ui, {Cp866(kFinishText), Cp866(kCorrectText)});
  OpenBox(ui, {25, 10, 56, 13}, kMenuBoxStyle);
  ChooseFromList(ui, ui.screen.highlight_attr);
  // Finishing takes Enter on the first item; any other way out of the menu goes back to
  // correcting.
  const bool finish = IsChar(ui.screen.choice_key, kEnter) && ui.screen.ChoiceRow == 1;
  PopWindow(ui, kSlot);
  return finish;
}

// F9: the two sides' grades, NS first; a choice becomes the row's director's
// score, Esc leaves the row as it was.
void AskAdjustedScore(Ui& ui, SheetModel& m) {
  std::vector<std::string> lines;
  for (const AdjustedScore& a : kAdjustedScores) lines.push_back(std::string(" ") + a.label);
  PushWindow(ui, kSlot);
  SetChoiceLines(ui, lines);
  // The bottom edge leaves one frame row above and one below the list.
  OpenBox(ui, {25, 9, 36, 9 + static_cast<int>(lines.size()) + 1}, kMenuBoxStyle);
  ChooseFromList(ui, ui.screen.highlight_attr);
  const bool chosen = IsChar(ui.screen.choice_key, kEnter);
  const int row = ui.screen.ChoiceRow;
  PopWindow(ui, kSlot);
  // The range test protects the index into kAdjustedScores, which counts from 0 while the rows
  // count from 1.
  if (chosen && row >= 1 && row <= static_cast<int>(lines.size()))
    SetAdjustedScore(m, m.row, kAdjustedScores[static_cast<size_t>(row - 1)]);
}

// The pair-number field of F3 / F4 over the pair's column.
void AskPairNumber(Ui& ui, const Tournament& tour, SheetModel& m, bool ns) {
  const TableResult& t = m.tables[static_cast<size_t>(m.row)];
  int value = ns ? t.ns_pair : t.ew_pair;
  bool escaped = false;
  // Columns 8 and 12 match DrawSheetRow: the table number (3) and NS (6) end at column 9, and EW
  // (4) at column 13, so the two-digit field lies right over the old number. The range starts at
  // 0, which RecordMatches treats as a table not played.
  EditNumber(ui, "", Line(m.row), ns ? 8 : 12, 2, TextAttr(ui), StandardFieldAttr(ui.screen), 0, m.pairs, escaped, value,
             NumberMessage::kRussian);
  if (!escaped) SetPairNumber(m, ns, value);
  // Needed after Esc too, as the edit field has been drawn over the row.
  DrawSheetRow(ui, tour, m, m.row);
}

// The mode and last-minus lines brought up to date, each with its sound.
struct ShownState {
  SheetMode mode;
  bool last_minus;
  bool warning = false;  // line 23 holds the impossible-score warning
};
void ShowModes(Ui& ui, const SheetModel& m, ShownState& shown) {
  if (m.mode != shown.mode) {
    shown.mode = m.mode;
    DrawModeLine(ui, m.mode);
    if (m.mode == SheetMode::kCorrection)
      TuneFall(ui);
    else
      TuneRise(ui);
  }
  if (m.last_minus != shown.last_minus) {
    shown.last_minus = m.last_minus;
    DrawMinusLine(ui, m.last_minus);
    TuneChirp(ui);
  }
}

// Line 23: the impossible-score warning while a row shows it.
// Line 23 is written only when what it should show changes (or `redraw`),
// so a help box over it stays whole.
void DrawWarningLine(Ui& ui, const SheetModel& m, ShownState& shown, bool redraw = false) {
  const bool warning = AnyWarning(m);
  // The caller passes redraw when something else has written on the line, since the remembered
  // state cannot tell that.
  if (warning == shown.warning && !redraw) return;
  shown.warning = warning;
  FastWrite(ui.con, std::string(VideoMemory::kCols, ' '), kWarningLine, 1, TextAttr(ui));
  if (warning) FastWrite(ui.con, Cp866(kOddScoreText), kWarningLine, kWarningColumn, kWarningAttr);
}

// Before leaving with saving: with impossible scores on the sheet, the
// question (No: the first of them becomes current). True to save.
bool ConfirmOddScores(Ui& ui, SheetModel& m, ShownState& shown) {
  const int row = FirstImpossibleRow(m);
  if (row < 0) return true;
  Console& c = ui.con;
  // The question needs whole-screen coordinates, so the caller's window is noted here and set
  // again after the answer.
  const int left = c.win_left, top = c.win_top, right = c.win_right, bottom = c.win_bottom;
  FullWindow(c);
  FastWrite(c, std::string(VideoMemory::kCols, ' '), kWarningLine, 1, TextAttr(ui));
  GotoXY(c, kWarningColumn, kWarningLine);
  SetTextAttr(c, TextAttr(ui));
  const bool save = AskYesNo(ui, Cp866(kOddScoresQuestion), 'N');
  Window(c, left, top, right, bottom);
  // The question has overwritten the line while shown.warning may be unchanged, so the redraw must
  // be forced.
  DrawWarningLine(ui, m, shown, true);
  // Makes the first impossible score the current row, where RunSheet goes on editing.
  if (!save) GoToRow(m, row);
  return save;
}

// What the loop in RunSheet does after an action; kStay is the starting value, so actions that do
// not leave need not set it.
enum class Leave { kStay, kSave, kDiscard };

// The exit check with what a refusal shows: the beep, the lines, and the
// help box when the sheet was in initial input and leaves room for it.
bool CheckSheet(Ui& ui, SheetModel& m, SheetMode mode_before, ShownState& shown) {
  if (ExitCheck(m)) return true;
  Beep(ui);
  ShowModes(ui, m, shown);
  // The mode is the one from before the key, because m.mode may have changed by now; the title
  // drawn is that of the new mode.
  if (mode_before == SheetMode::kInitial && m.tables.size() < kMaxTables) DrawHelpBox(ui, m.mode);
  return false;
}

// Runs the editor until it is left; true when left with saving.
bool RunSheet(Ui& ui, const Tournament& tour, SheetModel& m, int board) {
  ShownState shown{m.mode, m.last_minus};
  for (;;) {
    DrawSheetField(ui, m);
    const Key k = GetKey(ui.con);
    // Taken before SheetKey, which gets the model to change, so that CheckSheet can still tell
    // that the sheet was in initial input.
    const SheetMode mode_before = m.mode;
    const SheetStep step = SheetKey(m, k);
    // While typing goes on inside a field only that field needs drawing, which the top of the loop
    // does.
    if (!step.field_ended) continue;
    // Shows the row just left in its normal form before a menu or dialog opens over the sheet and
    // saves the screen.
    DrawSheetRow(ui, tour, m, step.left_row);
    Leave leave = Leave::kStay;
    switch (step.action) {
      case SheetAction::kExitMenu: {
        const ExitChoice choice = ExitMenu(ui);
        // Checked after the menu whichever item was chosen, so a refusal keeps the director on the
        // sheet even when discarding was asked for.
        if (CheckSheet(ui, m, mode_before, shown))
          leave = choice == ExitChoice::kSave ? Leave::kSave
                  : choice == ExitChoice::kDiscard ? Leave::kDiscard
                                                    : Leave::kStay;
        break;
      }
      case SheetAction::kFinish:
        if (CheckSheet(ui, m, mode_before, shown)) leave = Leave::kSave;
        break;
      case SheetAction::kLastRowMenu:
        // The key may have changed the mode or the last minus, so the lines are brought up to date
        // before the question opens.
        ShowModes(ui, m, shown);
        if (AskFinish(ui) && CheckSheet(ui, m, mode_before, shown)) leave = Leave::kSave;
        break;
      case SheetAction::kHelp: ShowHelpBox(ui, m.mode); break;
      case SheetAction::kNames: ShowTableNames(ui, tour, board); break;
      case SheetAction::kNsPair: AskPairNumber(ui, tour, m, true); break;
      case SheetAction::kEwPair: AskPairNumber(ui, tour, m, false); break;
      case SheetAction::kSound: ui.screen.SoundOn = !ui.screen.SoundOn; break;
      case SheetAction::kAdjusted: AskAdjustedScore(ui, m); break;
      case SheetAction::kSweepUp: Glide(ui, true, 25); break;
      case SheetAction::kSweepDown: Glide(ui, false, 55); break;
      case SheetAction::kNone: break;
    }
    // The common gate for every way of saving; a No turns the leave back into staying, so the loop
    // continues.
    if (leave == Leave::kSave && ConfirmOddScores(ui, m, shown)) return true;
    if (leave == Leave::kSave) leave = Leave::kStay;
    if (step.new_warning) AttentionSignal(ui, 1);
    // Drawn a second time because the action may have changed the row, for example with an
    // adjusted score.
    DrawSheetRow(ui, tour, m, step.left_row);
    DrawWarningLine(ui, m, shown);
    ShowModes(ui, m, shown);
    // Returns false only after the redraws, and EditBoardSheet then skips ApplySheet.
    if (leave == Leave::kDiscard) return false;
  }
}

}  // namespace

bool ScoreCheckOn(const Config& config) { return ReadSettings(config).score_check; }

void DrawSheetRow(Ui& ui, const Tournament& tour, const SheetModel& m, int row) {
  const TableResult& t = m.tables[static_cast<size_t>(row)];
  std::string text = m.texts[static_cast<size_t>(row)];
  // Pads short texts on the left, so "-42" starts at column 19 and ends at 21; a text longer than
  // kShownWidth is left whole.
  if (static_cast<int>(text.size()) < kShownWidth) text.insert(0, kShownWidth - text.size(), ' ');
  const TournamentShape shape = ShapeOf(tour.wp);
  // 3 + 6 + 4 columns and a blank make 14, so the result field begins at kFieldColumn, 15.
  FastWrite(ui.con, RightAligned(row + 1, 3) + SeatNumber(shape, t.ns_pair, 6) + SeatNumber(shape, t.ew_pair, 4) + " ",
            Line(row), 1, TextAttr(ui));
  // The size test lets m.warned be shorter than the table list; rows beyond its end count as not
  // warned.
  const bool warned = static_cast<size_t>(row) < m.warned.size() && m.warned[static_cast<size_t>(row)];
  FastWrite(ui.con, text, Line(row), kFieldColumn, warned ? kWarningAttr : TextAttr(ui));
}

void DrawSheetField(Ui& ui, const SheetModel& m) {
  // Clears the full text width first, since the row's right-aligned text or a longer earlier entry
  // may reach past the field.
  FastWrite(ui.con, std::string(kSheetTextCap, ' '), Line(m.row), kFieldColumn, TextAttr(ui));
  DrawField(ui, m.field, kFieldColumn, Line(m.row), StandardFieldAttr(ui.screen));
}

void DrawSheet(Ui& ui, const Tournament& tour, const SheetModel& m) {
  for (int r = 0; r < static_cast<int>(m.tables.size()); ++r) DrawSheetRow(ui, tour, m, r);
  DrawModeLine(ui, m.mode);
  DrawMinusLine(ui, m.last_minus);
  DrawKeyBar(ui);
}

void EditBoardSheet(Ui& ui, Store& store, const Config& config, int board) {
  Tournament& tour = store.tour;
  const int tables = ShapeOf(tour.wp).tables;
  // Must precede the span below, which takes the address of the board's first table.
  if (board < 1 || board > kMaxBoards || tables < 1) return;
  // The span relies on a board's tables lying side by side in the grid; element 0 is table 1,
  // which is why rows are one less than table numbers.
  SheetModel m = MakeSheet(std::span<TableResult>(&tour.grid.at(board, 1), static_cast<size_t>(tables)),
                           tour.wp.pairs, BoardScored(store, board));
  // Comes before DrawSheet, which colours rows by m.warned.
  if (ScoreCheckOn(config)) CheckScores(m, BoardVulnerability(board));
  DrawSheet(ui, tour, m);
  // After a discard the grid is not updated from the sheet here, but EnterBoard still goes on to
  // score and save the board as it stands.
  if (RunSheet(ui, tour, m, board)) ApplySheet(m);
  NormalCursor(ui.con);
}
