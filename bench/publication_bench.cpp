// Publishing the largest event: 32 pairs, 31 rounds of 5 boards (155
// boards), every round computed, every board with its analysis. The pages
// built alone, and built and written into a folder (each page under a new
// name, flushed and renamed into place), as the command does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "deals/deal_build.h"
#include "entry/round_results.h"
#include "platform/cp866.h"
#include "reports/publication.h"
#include "reports/publish_command.h"
#include "scoring/board_score.h"
#include "scoring/match.h"

namespace {

constexpr int kPairs = 32;
constexpr int kPerMatch = 5;
constexpr int kRounds = kPairs - 1;
constexpr int kBoards = kRounds * kPerMatch;

struct LargestEvent {
  Tournament t;
  std::vector<DealCards> deals;
  std::vector<BoardAnalysis> analyses;
};

LargestEvent MakeEvent() {
  LargestEvent e;
  Tournament& t = e.t;
  t.wp.pairs = kPairs;
  t.wp.boards_per_match = kPerMatch;
  t.wp.total_boards = kBoards;
  t.wp.vp_scale = 30;
  t.info.last_round = kRounds;
  t.info.last_board = kBoards;
  for (auto& row : t.match.at) row.fill(-1);
  for (int p = 1; p <= kPairs; ++p) {
    t.names[static_cast<size_t>(p)] = Cp866("Участник " + std::to_string(p) + " - Партнёр " + std::to_string(p));
    t.short_names[static_cast<size_t>(p)] = t.names[static_cast<size_t>(p)].substr(0, 25);
  }
  // The circle seating: in round r pair 32 meets pair r, and r + d meets r - d
  // (modulo 31) at table d + 1; every two pairs meet once.
  for (int r = 1; r <= kRounds; ++r)
    for (int table = 1; table <= kPairs / 2; ++table) {
      int ns, ew;
      if (table == 1) {
        ns = kPairs;
        ew = r;
      } else {
        ns = (r + table - 2) % kRounds + 1;
        ew = (r - table + kRounds) % kRounds + 1;
      }
      t.seating[r][table] = {static_cast<uint8_t>(ns), static_cast<uint8_t>(ew)};
    }
  const int kScores[] = {50, -50, 110, 140, 420, -420, 450, 620, -650, -100, 1430, 0, -200, 980, 300};
  DealRandom random{20261224};
  for (int b = 1; b <= kBoards; ++b) {
    const int r = (b - 1) / kPerMatch + 1;
    for (int table = 1; table <= kPairs / 2; ++table) {
      TableResult& res = t.grid.at(b, table);
      res.ns_pair = t.seating[r][table].ns;
      res.ew_pair = t.seating[r][table].ew;
      res.score = static_cast<int16_t>(kScores[(b * 7 + table * 3) % 15]);
      res.contract = Cp866("4\x06 S +1") + std::string(8, ' ');
    }
    e.deals.push_back(BuildBoard(random));
    e.deals.back().scored = 1;
    BoardAnalysis a;
    for (auto& hand : a.tricks.tricks) hand.fill(7);
    a.par.score = 90;
    a.par.contracts = {ParContract{1, kNoTrump, ParSeats::kNorthSouth, 0, 0}};
    e.analyses.push_back(a);
    ScoreBoard(t, b);
  }
  for (int r = 1; r <= kRounds; ++r) {
    ComputeRoundVp(t, r);
    RecordMatches(t, r);
    t.RoundComplete[static_cast<size_t>(r)] = true;
  }
  return e;
}

PublicationInput InputOf(const LargestEvent& e) {
  PublicationInput in;
  in.tour = &e.t;
  in.title = Cp866("Чемпионат города");
  in.year = 2026;
  in.last_round = kRounds;
  in.deals = e.deals;
  in.analyses = e.analyses;
  return in;
}

void BM_BuildSiteOfTheLargestEvent(benchmark::State& state) {
  const LargestEvent e = MakeEvent();
  const PublicationInput in = InputOf(e);
  size_t bytes = 0, pages = 0;
  for (auto _ : state) {
    const std::vector<SitePage> site = BuildSite(in);
    pages = site.size();
    bytes = 0;
    for (const SitePage& p : site) bytes += p.text.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["kbytes"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_BuildSiteOfTheLargestEvent)->Unit(benchmark::kMillisecond);

// The whole publication: the pages built from the tournament and the deals,
// then written and renamed into place.
void BM_PublishTheLargestEvent(benchmark::State& state) {
  const LargestEvent e = MakeEvent();
  std::string tmpl = (std::filesystem::temp_directory_path() / "kalvado-bench-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(tmpl.data());
  for (auto _ : state) {
    const PublicationInput in = InputOf(e);
    std::string failed;
    if (!WriteSite(dir / "html", BuildSite(in), failed)) state.SkipWithError(("cannot write " + failed).c_str());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PublishTheLargestEvent)->Unit(benchmark::kMillisecond);

}  // namespace
