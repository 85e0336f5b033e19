#include "reports/cross_table.h"

#include <algorithm>

#include "listing/report_file.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "printer/printer.h"
#include "scoring/bye.h"
#include "scoring/vp.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/ui.h"
#include "store/store.h"

namespace {

const char* const kNamesQuestionText = "Напечатать имена участников ";
const char* const kNamesHeadText = "              П А Р А                |";
const char* const kHeadTailText = " |Штр|Сумма |";
const char* const kByeHeadText = "Отд";

constexpr size_t kFixedWidth = 17;
constexpr size_t kNamesWidth = 38;

}  // namespace

CrossTable BuildCrossTable(const Tournament& tour) {
  CrossTable t;
  const TournamentShape shape = ShapeOf(tour.wp);
  t.pairs = shape.pairs;
  t.vp_scale = tour.wp.vp_scale;
  const int sit_out = SitOutPosition(shape);
  t.with_byes = sit_out > 0;
  const bool own_average = tour.bye.rule == ByeRule::kOwnAverage;
  t.decimals = VpInHundredths(t.vp_scale) || (t.with_byes && own_average);
  const auto count_column = static_cast<size_t>(PenaltyCountColumn(tour.wp));
  for (int i = 1; i <= t.pairs; ++i) {
    const auto r = static_cast<size_t>(i);
    int played = 0;
    for (int j = 1; j <= t.pairs; ++j) {
      const auto c = static_cast<size_t>(j);
      t.vp[r][c] = tour.match.at[r][c];
      if (i != j && t.vp[r][c] >= 0) {
        t.vp_sum[r] += VpHundredths(t.vp[r][c], t.vp_scale);
        ++played;
      }
    }
    if (t.with_byes) {
      const int stored = tour.match.at[r][static_cast<size_t>(sit_out)];
      t.bye[r] = stored < 0 ? -1
                 : own_average ? OwnAverageHundredths(t.vp_sum[r], played, t.vp_scale)
                               : VpHundredths(stored, t.vp_scale);
      if (t.bye[r] >= 0) t.vp_sum[r] += t.bye[r];
    }
    t.penalties[r] = tour.penalty.at[r][count_column];
    t.total[r] = t.vp_sum[r] / 100.0 - t.penalties[r] * tour.wp.PenaltyUnit;
    t.names[r] = tour.names[r];
    t.short_names[r] = tour.short_names[r];
  }
  return t;
}

std::string CrossVpText(const CrossTable& table, int hundredths, int width) {
  return table.decimals ? FixedDecimals(hundredths / 100.0, width, 2) : RightAligned(hundredths / 100, width);
}

std::vector<std::string> PrintedTableLines(const CrossTable& table, const std::string& title, int year,
                                           bool with_names) {
  const int pairs = table.pairs;
  // VP with two decimals take cells of 6 (" 12.48") instead of 3, the bye too.
  const int cell = VpInHundredths(table.vp_scale) ? 6 : 3;
  const int bye_cell = table.decimals ? 6 : 3;
  const size_t bye_width = table.with_byes ? static_cast<size_t>(bye_cell) + 1 : 0;
  const std::string separator(kFixedWidth + static_cast<size_t>(cell) * static_cast<size_t>(pairs) + bye_width +
                                  (with_names ? kNamesWidth : 0),
                              '-');
  std::vector<std::string> lines;
  lines.push_back("         " + title + " " + std::to_string(year));
  lines.push_back(separator);
  std::string head = "|NN|";
  if (with_names) head += Cp866(kNamesHeadText);
  for (int j = 1; j <= pairs; ++j) head += RightAligned(j, cell);
  if (table.with_byes) head += " |" + RightAlignedText(Cp866(kByeHeadText), static_cast<size_t>(bye_cell));
  head += Cp866(kHeadTailText);
  lines.push_back(head);
  lines.push_back(separator);
  for (int i = 1; i <= pairs; ++i) {
    const auto r = static_cast<size_t>(i);
    std::string line = "|" + RightAligned(i, 2) + "|";
    if (with_names) line += table.names[r] + " |";
    for (int j = 1; j <= pairs; ++j) {
      const int v = table.vp[r][static_cast<size_t>(j)];
      line += j == i ? RightAlignedText("**", static_cast<size_t>(cell))
              : v < 0 ? RightAlignedText("_ ", static_cast<size_t>(cell))
                      : VpText(v, table.vp_scale, cell);
    }
    if (table.with_byes)
      line += " |" + (table.bye[r] < 0 ? RightAlignedText("_ ", static_cast<size_t>(bye_cell))
                                       : CrossVpText(table, table.bye[r], bye_cell));
    line += " |" + RightAligned(table.penalties[r], 3) + "|" + FixedDecimals(table.total[r], 6, 2) + "|";
    lines.push_back(line);
  }
  lines.push_back(separator);
  lines.emplace_back();
  return lines;
}

void PrintedTableCommand(const PrinterContext& pr, Store& store, int round) {
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kTable, round);
  PushWindow(pr.ui, 0);
  OpenBox(pr.ui, {19, 11, 62, 13}, StandardQuestionBoxStyle(pr.ui.screen));
  const bool with_names = AskYesNo(pr.ui, Cp866(kNamesQuestionText), 'Y');
  PopWindow(pr.ui, 0);
  const std::vector<std::string> lines =
      PrintedTableLines(BuildCrossTable(store.tour), store.tour.title, store.run.CurrentYear, with_names);
  WriteReportLines(report, lines);
  OpenListWindow(pr.ui, static_cast<int>(lines.size()), pr.ui.screen.std_text, pr.ui.screen.std_background);
  ShowReport(pr, report);
  CloseListWindow(pr.ui);
  SetStandardColors(pr.ui);
}
