#include "reports/movement.h"

#include <algorithm>

#include "listing/report_file.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "printer/printer.h"
#include "scoring/bye.h"
#include "scoring/vp.h"
#include "screen/box.h"
#include "screen/ui.h"
#include "store/store.h"

namespace {

const char* const kTitleText = " Д В И Ж Е Н И Е   П О   Т У Р А М ";
// The running totals are the rounds' VP alone: the standings then take off the penalties.
const char* const kHeadText = "           П А Р А  (без штрафов)   Тур";

// From this many pairs on the list takes the 50-row screen and has no title.
constexpr int kTallPairs = 23;

}  // namespace

std::vector<MovementRow> MovementRows(const Tournament& tour, int n) {
  const int pairs = ShapeOf(tour.wp).pairs;
  const int rounds = std::clamp(n, 0, kMaxRounds);
  std::vector<MovementRow> rows;
  for (int i = 1; i <= pairs; ++i) {
    MovementRow row{i, tour.names[static_cast<size_t>(i)], {}};
    int sum = 0;
    for (int j = 1; j <= rounds; ++j) {
      sum += CountedVpHundredths(tour, i, j, rounds);
      row.running.push_back(sum);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> MovementLines(const Tournament& tour, int n) {
  std::vector<std::string> lines;
  if (tour.wp.pairs < kTallPairs) {
    lines.emplace_back();
    lines.push_back(Cp866(kTitleText));
    lines.emplace_back();
  }
  std::string head = Cp866(kHeadText);
  // Two decimals take a wider column.
  const bool wide = VpInHundredths(tour.wp.vp_scale);
  for (int j = 1; j <= std::clamp(n, 0, kMaxRounds); ++j) head += RightAligned(j, wide ? 7 : 4);
  lines.push_back(head);
  for (const MovementRow& r : MovementRows(tour, n)) {
    std::string line = RightAligned(r.pair, 2) + "." + r.name;
    for (int total : r.running) line += VpHundredthsText(total, tour.wp.vp_scale, wide ? 7 : 4);
    lines.push_back(line);
  }
  return lines;
}

void MovementCommand(const PrinterContext& pr, Store& store, int n) {
  if (n < 1) return;
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kMoving, n);
  OpenListWindow(pr.ui, store.tour.wp.pairs + 1, pr.ui.screen.std_text, pr.ui.screen.std_background);
  WriteReportLines(report, MovementLines(store.tour, n));
  ShowReport(pr, report);
  CloseListWindow(pr.ui);
  SetStandardColors(pr.ui);
}
