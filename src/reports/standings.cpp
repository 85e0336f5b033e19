#include "reports/standings.h"

#include <algorithm>

#include "entry/round_flags.h"
#include "listing/report_file.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "printer/printer.h"
#include "scoring/bye.h"
#include "screen/box.h"
#include "screen/ui.h"
#include "store/store.h"

namespace {

const char* const kTitleText = "   П о л о ж е н и е  п о с л е  ";
const char* const kTitleTailText = "  Т У Р А";
const char* const kHeadText = " M   N              П А Р А             ";
const char* const kHeadTailText = "    Штр. Сумма";

int PairsOf(const Tournament& tour) { return ShapeOf(tour.wp).pairs; }

int PenaltyCount(const Tournament& tour, int pair) {
  return tour.penalty.at[static_cast<size_t>(pair)][static_cast<size_t>(PenaltyCountColumn(tour.wp))];
}

}  // namespace

Standings ComputeStandings(const Tournament& tour, int n) {
  Standings s;
  s.pairs = PairsOf(tour);
  const int rounds = std::clamp(n, 0, kMaxRounds);
  for (int i = 1; i <= s.pairs; ++i) {
    // Summed in hundredths, so that VP with two decimals add up exactly; a
    // bye counts by the event's rule.
    const long long hundredths = PairVpHundredths(tour, i, rounds);
    const double total = static_cast<double>(hundredths) / 100.0 - PenaltyCount(tour, i) * tour.wp.PenaltyUnit;
    s.StandingsTotals[static_cast<size_t>(i)] = total;
    s.StandingsOrder[static_cast<size_t>(i)] = i;
  }
  if (s.pairs > 0) {
    auto first = s.StandingsTotals.begin() + 1;
    auto last = first + s.pairs;
    s.highest = *std::max_element(first, last);
    s.lowest = *std::min_element(first, last);
  }
  return s;
}

void SortStandings(Standings& s) {
  // Exchange passes until one makes no swap; only a strictly smaller total
  // moves down, so equal totals keep their order.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 1; i < s.pairs; ++i) {
      const auto a = static_cast<size_t>(i), b = static_cast<size_t>(i + 1);
      if (s.StandingsTotals[a] < s.StandingsTotals[b]) {
        std::swap(s.StandingsTotals[a], s.StandingsTotals[b]);
        std::swap(s.StandingsOrder[a], s.StandingsOrder[b]);
        swapped = true;
      }
    }
  }
}

std::vector<StandingsRow> StandingsRows(const Tournament& tour, int n) {
  Standings s = ComputeStandings(tour, n);
  SortStandings(s);
  std::vector<StandingsRow> rows;
  for (int k = 1; k <= s.pairs; ++k) {
    const int pair = s.StandingsOrder[static_cast<size_t>(k)];
    rows.push_back({k, pair, tour.names[static_cast<size_t>(pair)], PenaltyCount(tour, pair),
                    s.StandingsTotals[static_cast<size_t>(k)]});
  }
  return rows;
}

std::vector<std::string> StandingsLines(const Tournament& tour, int n) {
  std::vector<std::string> lines;
  lines.push_back(Cp866(kTitleText) + std::to_string(n) + Cp866(kTitleTailText));
  lines.push_back(Cp866(kHeadText) + Cp866(kHeadTailText));
  for (const StandingsRow& r : StandingsRows(tour, n))
    lines.push_back(RightAligned(r.position, 2) + ".<" + RightAligned(r.pair, 2) + ">" + r.name +
                    RightAligned(r.penalties, 4) + FixedDecimals(r.total, 8, 2));
  return lines;
}

void StandingsCommand(const PrinterContext& pr, Store& store, int n) {
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kStatus, n);
  RefreshRoundFlags(store);
  const std::vector<std::string> lines = StandingsLines(store.tour, n);
  WriteReportLines(report, lines);
  OpenListWindow(pr.ui, static_cast<int>(lines.size()), pr.ui.screen.std_text, pr.ui.screen.std_background);
  ShowReportLines(pr, report, lines);
  CloseListWindow(pr.ui);
  SetStandardColors(pr.ui);
}
