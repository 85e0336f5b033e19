#include "schedule/seating_entry.h"

#include <algorithm>
#include <string>

#include "platform/cp866.h"
#include "platform/text.h"
#include "schedule/seating.h"
#include "screen/box.h"
#include "screen/box_style.h"
#include "screen/exit_menu.h"
#include "screen/lineedit.h"
#include "screen/sound.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kTitleText = "Введите рассадку на тур N ";
const char* const kTableText = " стол  ";
const char* const kHeadText = "  NS    EW ";
const char* const kKeysText = "<F10> - Выход";
const char* const kRepeatedText = "Повторяющийся номер пары !";
const char* const kRepeatedTailText = " .Нажмите клавишу и поправьте";

constexpr int kMessageRow = 20;
constexpr int kCreationSlot = 3;  // the creation screen under the seating entry

int FieldRow(int slot) { return (slot + 3) / 2 + 2; }
// The fields end where the numbers of the table lines end: NS at 13, EW at 20.
int FieldColumn(int slot) { return slot % 2 == 1 ? 11 : 18; }

// Table t's line: "tt стол  " with NS right-aligned in 4 and EW in 7.
void DrawTable(Ui& ui, const std::vector<int>& slots, int table) {
  const std::string line = RightAligned(table, 2) + Cp866(kTableText) + RightAligned(slots[2 * table - 1], 4) +
                           RightAligned(slots[2 * table], 7);
  FastWrite(ui.con, line, table + 3, 1, ui.con.text_attr);
}


}  // namespace

std::vector<int> RepeatedPairNumbers(const std::vector<int>& slots, int positions) {
  std::vector<int> count(static_cast<size_t>(std::max(positions, 0)) + 1, 0);
  for (int s = 1; s <= positions && s < static_cast<int>(slots.size()); ++s)
    if (slots[s] >= 1 && slots[s] <= positions) ++count[static_cast<size_t>(slots[s])];
  std::vector<int> repeated;
  for (int n = 1; n <= positions; ++n)
    if (count[static_cast<size_t>(n)] > 1) repeated.push_back(n);
  return repeated;
}

namespace {

// The repeated numbers, if any, on row 20 until a key; true when there were some.
bool ShowRepeats(Ui& ui, const std::vector<int>& slots, int positions) {
  const std::vector<int> repeated = RepeatedPairNumbers(slots, positions);
  if (repeated.empty()) return false;
  const uint8_t attr = ui.con.text_attr;
  std::string text = Cp866(kRepeatedText);
  for (int n : repeated) text += RightAligned(n, 4);
  text += Cp866(kRepeatedTailText);
  FastWrite(ui.con, text, kMessageRow, 1, attr);
  AttentionSignal(ui, 6, true);
  GetKey(ui.con);
  FastWrite(ui.con, std::string(80, ' '), kMessageRow, 1, attr);
  return true;
}

}  // namespace

void EnterSeating(Ui& ui, Store& store, int round, bool correction) {
  const TournamentShape shape = ShapeOf(store.tour.wp);
  const int tables = shape.tables;
  const int positions = shape.positions;
  if (round < 1 || round > kMaxRounds || tables < 1) return;

  std::vector<int> slots(static_cast<size_t>(positions) + 1, 0);
  for (int s = 1; s <= positions; ++s) slots[s] = s;
  const int last_board = shape.LastBoard(round);
  if (correction && last_board >= 1 && last_board <= kMaxBoards) {
    for (int t = 1; t <= tables; ++t) {
      const TableResult& tr = store.tour.grid.at(last_board, t);
      slots[2 * t - 1] = tr.ns_pair;
      slots[2 * t] = tr.ew_pair;
    }
  }
  const std::vector<int> initial = slots;

  ClearScreenColors(ui, ui.screen.std_background, ui.screen.std_text);
  const uint8_t attr = ui.con.text_attr;
  FastWrite(ui.con, Cp866(kTitleText) + std::to_string(round), 1, 1, attr);
  FastWrite(ui.con, Cp866(kHeadText), 3, 11, attr);
  for (int t = 1; t <= tables; ++t) DrawTable(ui, slots, t);
  FastWrite(ui.con, Cp866(kKeysText), 25, 11, attr);

  int s = 1;
  bool save = true;
  for (;;) {
    bool escaped = false;
    int value = slots[s];
    // The number is edited in the columns where it is shown.
    const Key k = EditNumber(ui, "", FieldRow(s), FieldColumn(s), 3, attr, StandardFieldAttr(ui.screen), 0, shape.pairs, escaped,
                             value, NumberMessage::kRussian, nullptr, true);
    if (!escaped) slots[s] = value;
    const int left = s;
    bool done = false;
    if (IsChar(k, kEnter) || IsExt(k, kScanDown)) {
      if (s < positions) {
        ++s;
        Click(ui);
      }
    } else if (IsExt(k, kScanUp)) {
      if (s > 1) --s;
    } else if (IsChar(k, kEsc)) {
      const ExitChoice choice = ExitMenu(ui);
      // Saved only without repeated numbers: a pair twice in the round and
      // another nowhere would be scored as it stands.
      if (choice == ExitChoice::kSave) {
        done = !ShowRepeats(ui, slots, positions);
      } else if (choice == ExitChoice::kDiscard) {
        done = true;
        save = false;
      }
    } else if (IsExt(k, kScanF10)) {
      done = !ShowRepeats(ui, slots, positions);
      if (!done && s < positions) {  // on as after Enter
        ++s;
        Click(ui);
      }
    }
    // The table of the slot just left is shown again as the others are.
    if (s != left) DrawTable(ui, slots, (left + 1) / 2);
    if (done) break;
  }
  if (!save) slots = initial;
  for (int t = 1; t <= tables; ++t)
    store.tour.seating[round][t] = {static_cast<uint8_t>(slots[2 * t - 1]), static_cast<uint8_t>(slots[2 * t])};
}

void EnterSeatingAtCreation(Ui& ui, Store& store, int round) {
  PushWindow(ui, kCreationSlot);
  EnterSeating(ui, store, round, false);
  PopWindow(ui, kCreationSlot);
}

void SeatingCorrectionCommand(Ui& ui, Store& store, int round) {
  if (round < 1 || round > ShapeOf(store.tour.wp).rounds) return;
  EnterSeating(ui, store, round, true);
  SeatRound(store, round);
  // The board records are where the correction lives (automatic seating is
  // regenerated at every opening): written now, it survives the end of the run.
  if (ResultsOpen(store)) WriteRoundResults(store, round);
}
