// The statistics command: asks for the range of boards, lists each board's
// points, then the pattern and point tables, and writes "Stat98.txt".
#include <algorithm>

#include "deals/generator.h"
#include "deals/statistics.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/deal_set.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kFirstPrompt = "Начальная сдача ";
const char* const kLastPrompt = "Последняя сдача ";
const char* const kPatternScreenHeader = "Расклад      Реально      Теоретически       Реально    Теоретически";
const char* const kPointScreenHeader = "Очки      Реально      Теоретически   Очки      Реально      Теоретически";
const char* const kBadRange = "Начальная сдача должна быть от 1 до последней !";
const char* const kNoDeals = "В файле сдач нет ни одной сдачи !";
const char* const kNoReport = "Не удалось создать файл Stat98.txt";

constexpr int kLinesPerPage = 24;

void WriteAt(Ui& ui, int column, int row, const std::string& text) {
  GotoXY(ui.con, column, row);
  Write(ui.con, text);
}

// Asks for the two ends of the range until it holds at least one board.
void AskRange(Ui& ui, int available, int& first, int& last) {
  first = 1;
  last = available;
  for (;;) {
    bool escaped = false;  // Esc keeps the value shown
    EditNumber(ui, Cp866(kFirstPrompt), 1, 1, 3, 30, 30, 0, available, escaped, first, NumberMessage::kLatin);
    EditNumber(ui, Cp866(kLastPrompt), 1, 1, 3, 30, 30, 0, available, escaped, last, NumberMessage::kLatin);
    if (first >= 1 && last >= first) return;
    MessageBox(ui, 12, Cp866(kBadRange), 50);
  }
}

}  // namespace

void DealStatistics(Ui& ui, Store& store) {
  Console& con = ui.con;
  const int available = static_cast<int>(std::min<long long>(store.run.DealCount, CardRecordCount(store)));

  ClrScr(con);
  if (available < 1) {
    MessageBox(ui, 12, Cp866(kNoDeals), 50);
    return;
  }
  int first = 1, last = available;
  AskRange(ui, available, first, last);
  const int boards = last - first + 1;

  DealTally tally;
  ClrScr(con);
  std::array<uint8_t, kDealCardsSize> record{};
  for (int b = first; b <= last; ++b) {
    ReadCardBytes(store, b, record);
    const BoardFigures f = CountBoard(tally, DecodeDealCards(record.data()));
    Write(con, BoardLine(b, f));
    WriteLn(con);
    if (b % kLinesPerPage == 0) {
      WaitKey(ui);
      ClrScr(con);
    }
  }

  WaitKey(ui);
  ClrScr(con);
  WriteAt(ui, 1, 1, Cp866(kPatternScreenHeader));
  for (int i = 1; i <= kPatternCount; ++i) {
    if (i <= 24) WriteAt(ui, 1, i + 1, PatternLine(tally, i, boards, false));
    else WriteAt(ui, 34, i - 23, PatternLine(tally, i, boards, false));
  }
  GotoXY(con, 35, 25);
  WaitKey(ui);

  TextFile report;
  const bool have_report = static_cast<bool>(CreateText(report, store.dir, std::string(kStatisticsFileName)));
  const std::vector<std::string> lines = StatisticsReport(tally, boards);
  const size_t pattern_lines = 1 + kPatternCount;
  ClrScr(con);
  if (have_report)
    for (size_t i = 0; i < pattern_lines; ++i) WriteTextLine(report, lines[i]);

  ClrScr(con);
  WriteAt(ui, 1, 1, Cp866(kPointScreenHeader));
  for (int p = 0; p <= kMaxPoints; ++p) {
    if (p <= 18) WriteAt(ui, 1, p + 2, PointLine(tally, p, boards, false));
    else WriteAt(ui, 37, p - 17, PointLine(tally, p, boards, false));
  }
  GotoXY(con, 1, 21);
  for (int h = 1; h <= 4; ++h) {
    Write(con, AverageLine(tally, h, boards));
    WriteLn(con);
  }

  WaitKey(ui);
  ClrScr(con);
  if (have_report) {
    for (size_t i = pattern_lines; i < lines.size(); ++i) WriteTextLine(report, lines[i]);
    CloseText(report);
  } else {
    MessageBox(ui, 12, Cp866(kNoReport), 50);
  }

  const std::string name = CardFileInUse(store);
  if (const FileResult r = OpenCardFile(store, store.dir, name); !r)
    throw IoError(name, r.error, "cannot reopen " + name + ": " + r.Reason());
}
