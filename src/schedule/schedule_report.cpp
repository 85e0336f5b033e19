#include "schedule/schedule_report.h"

#include <algorithm>

#include "listing/report_file.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "printer/printer.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/ui.h"
#include "store/store.h"

namespace {

const char* const kScreenTitleText = "Р А С П И С А Н И Е   Т У Р О В";
const char* const kRoundHeadText = " Тур/";
const char* const kTableHeadText = "Стол ";
const char* const kPairsHeadText = " NS EW";
const char* const kPrinterQuestionText = "Вывести на принтер ";
const char* const kPrintTitleText = "                    Р А С П И С А Н И Е   И Г Р";
const char* const kPrintPairsHeadText = " NS   EW ";
const char* const kPrintRoundText = " Тур ";
const char* const kSeatingTitleText = "Р А С С А Д К А   Н А  ";
const char* const kSeatingTitleTailText = "  Т У Р";
const char* const kSeatingHeadText = "Стол NS                             EW";

const char* const kSitOutText = "отдых";

constexpr int kRoundsPerBlock = 12;

std::string ShortNameOf(const Store& store, int pair) {
  if (pair < 1 || pair > kMaxPairs) return {};
  return store.tour.short_names[static_cast<size_t>(pair)];
}

// Rows 2 and 3: the round numbers from `first` (up to twelve columns, none
// past the last round) and the NS/EW heads.
void DrawTopHeader(Ui& ui, int first, int last_round, uint8_t attr) {
  const int columns = std::clamp(last_round - first + 1, 1, kRoundsPerBlock);
  std::string rounds = Cp866(kRoundHeadText) + RightAligned(first, 4);
  for (int r = first + 1; r < first + columns; ++r) rounds += RightAligned(r, 6);
  FastWrite(ui.con, rounds, 2, 1, attr);
  std::string heads = Cp866(kTableHeadText);
  for (int i = 0; i < columns; ++i) heads += Cp866(kPairsHeadText);
  FastWrite(ui.con, heads, 3, 1, attr);
}

// Blocks first_block.. last_block of twelve rounds, the first of them at the top.
void DrawBlocks(Ui& ui, Store& store, const TournamentShape& s, int first_block, int last_block, uint8_t attr) {
  DrawTopHeader(ui, first_block * kRoundsPerBlock + 1, s.rounds, attr);
  for (int g = first_block; g <= last_block; ++g) {
    const int place = g - first_block;  // the block's place on this page
    const int first = g * kRoundsPerBlock + 1;
    const int last = std::min(first + kRoundsPerBlock - 1, s.rounds);
    if (place > 0) {
      std::string head = "   ";
      for (int r = first; r <= last; ++r) head += RightAligned(r, 6);
      FastWrite(ui.con, head, 3 + place * (s.tables + 1), 1, attr);
    }
    for (int r = first; r <= last; ++r) {
      const int column = 6 * ((r - 1) % kRoundsPerBlock + 1);
      for (int t = 1; t <= s.tables; ++t) {
        const Seat& seat = store.tour.seating[static_cast<size_t>(r)][static_cast<size_t>(t)];
        FastWrite(ui.con, SeatNumber(s, seat.ns, 3) + "-" + SeatNumber(s, seat.ew, 2), 3 + place * (s.tables + 1) + t,
                  column, attr);
      }
    }
  }
}

}  // namespace

int ScheduleSeparatorLength(int pairs) {
  if (pairs >= 11 && pairs <= 20) return 8 * (TablesFor(pairs) + 1);  // 56, 64, 72, 80, 88
  if (pairs == 21 || pairs == 22) return 112;
  // No fixed length: the width of the widest line, the pairs heading.
  return 8 + 9 * std::min((std::max(pairs, 0) + 1) / 2, kMaxTables);
}

std::vector<std::string> PrintedScheduleLines(const Store& store) {
  const TournamentShape s = ShapeOf(store.tour.wp);
  const std::string separator(static_cast<size_t>(ScheduleSeparatorLength(s.pairs)), '-');
  std::vector<std::string> lines;
  lines.push_back(Cp866(kPrintTitleText));
  std::string tables = Cp866(kTableHeadText);
  for (int t = 1; t <= s.tables; ++t) tables += RightAligned(t, 9);
  lines.push_back(tables);
  lines.push_back(separator);
  std::string heads(8, ' ');
  for (int t = 1; t <= s.tables; ++t) heads += Cp866(kPrintPairsHeadText);
  lines.push_back(heads);
  for (int r = 1; r <= s.rounds; ++r) {
    std::string line = RightAligned(r, 2) + Cp866(kPrintRoundText);
    for (int t = 1; t <= s.tables; ++t) {
      const Seat& seat = store.tour.seating[static_cast<size_t>(r)][static_cast<size_t>(t)];
      line += SeatNumber(s, seat.ns, 4) + " - " + SeatNumber(s, seat.ew, 2);
    }
    lines.push_back(line);
    lines.push_back(separator);
  }
  return lines;
}

void FullScheduleCommand(const PrinterContext& pr, Store& store) {
  const TournamentShape s = ShapeOf(store.tour.wp);
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kShedule, 0);
  CloseText(report.file);

  const bool tall = s.pairs > 20;
  if (tall) SetScreenRows(pr.ui.con, 50);
  const int prompt_row = tall ? 50 : 25;
  ClearScreenColors(pr.ui, pr.ui.screen.std_background, pr.ui.screen.std_text);
  const uint8_t attr = pr.ui.con.text_attr;
  const std::string title = Cp866(kScreenTitleText);
  FastWrite(pr.ui.con, title, 1, (80 - static_cast<int>(title.size())) / 2 + 1, attr);

  const int blocks = s.rounds > 0 ? (s.rounds - 1) / kRoundsPerBlock + 1 : 1;
  // Blocks that fit above the prompt row share a page; with 29 pairs and
  // more the third block gets a page of its own.
  int per_page = blocks;
  while (per_page > 1 && 3 + (per_page - 1) * (s.tables + 1) + s.tables >= prompt_row) --per_page;
  for (int first = 0; first < blocks; first += per_page) {
    if (first > 0) {
      GotoXY(pr.ui.con, 1, prompt_row);
      WaitKey(pr.ui);
      ClearScreenColors(pr.ui, pr.ui.screen.std_background, pr.ui.screen.std_text);
      FastWrite(pr.ui.con, title, 1, (80 - static_cast<int>(title.size())) / 2 + 1, attr);
    }
    DrawBlocks(pr.ui, store, s, first, std::min(first + per_page, blocks) - 1, attr);
  }

  GotoXY(pr.ui.con, 1, prompt_row);
  const bool print = AskYesNo(pr.ui, Cp866(kPrinterQuestionText), 'N');
  if (print) {
    NamePrintJob(pr, ReportFileName(ReportKind::kShedule, 0));
    for (const std::string& line : PrintedScheduleLines(store))
      if (!PrintLine(pr, line)) break;
    EndPrintJob(pr);
  }
  if (tall) SetScreenRows(pr.ui.con, 25);
  FullWindow(pr.ui.con);
}

void RoundSeatingCommand(const PrinterContext& pr, Store& store, int round) {
  const TournamentShape s = ShapeOf(store.tour.wp);
  if (round < 1 || round > s.rounds) return;
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kShedule, round);
  WriteTextLine(report.file, Cp866(kSeatingTitleText) + std::to_string(round) + Cp866(kSeatingTitleTailText));
  WriteTextLine(report.file, "");
  WriteTextLine(report.file, Cp866(kSeatingHeadText));
  for (int t = 1; t <= s.tables; ++t) {
    const Seat& seat = store.tour.seating[static_cast<size_t>(round)][static_cast<size_t>(t)];
    // The sit-out has no number and no name: the word for it.
    auto place = [&](int pair, int width) {
      return IsSitOut(s, pair) ? SeatNumber(s, pair, width) + " " + Cp866(kSitOutText)
                               : RightAligned(pair, width) + "." + ShortNameOf(store, pair);
    };
    WriteTextLine(report.file, RightAligned(t, 3) + place(seat.ns, 3) + " - " + place(seat.ew, 2));
  }
  OpenListWindow(pr.ui, s.tables + 4, pr.ui.screen.std_text, pr.ui.screen.std_background);
  ShowReport(pr, report);
  CloseListWindow(pr.ui);
  SetStandardColors(pr.ui);
}
