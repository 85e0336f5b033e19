// Scoring the largest tournament the store holds: every board of the grid
// (170 boards x 16 tables), then every round's VP of 32 pairs.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "scoring/board_score.h"
#include "scoring/imps.h"
#include "scoring/match.h"
#include "store/tournament.h"

namespace {

// 32 pairs, 16 tables, 31 rounds of 5 boards; every board of the grid holds
// scores, one table in forty a director's score.
Tournament LargestTournament(int discard, bool own_excluded, int scale) {
  Tournament t;
  t.wp.pairs = 32;
  t.wp.boards_per_match = 5;
  t.wp.total_boards = 155;
  t.wp.discard_count = discard;
  t.wp.own_result_excluded = own_excluded;
  t.wp.vp_scale = scale;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const int kScores[] = {0, 50, -50, 100, 110, 140, 170, 400, 420, 450, 480, 620,
                         650, -100, -200, -300, -500, -800, 920, 980, 1430, -1100, 2210, 0};
  for (int b = 1; b <= kMaxBoards; ++b)
    for (int k = 1; k <= kMaxTables; ++k) {
      TableResult& r = t.grid.at(b, k);
      r.ns_pair = static_cast<uint8_t>(2 * k - 1);
      r.ew_pair = static_cast<uint8_t>(2 * k);
      if (next() % 40 == 0) {
        r.score = *EncodeDirectorScore(3, -2);
        r.imps = 3;
      } else {
        r.score = static_cast<int16_t>(kScores[next() % (sizeof kScores / sizeof kScores[0])]);
      }
    }
  return t;
}

void ScoreEverything(Tournament& t) {
  for (int b = 1; b <= kMaxBoards; ++b) {
    benchmark::DoNotOptimize(ScoreBoard(t, b));
  }
  for (int r = 1; r <= ShapeOf(t.wp).rounds; ++r) benchmark::DoNotOptimize(ComputeRoundVp(t, r));
  benchmark::ClobberMemory();
}

void BM_ScoreTournamentOwnIncluded(benchmark::State& state) {
  Tournament t = LargestTournament(2, false, 16);
  for (auto _ : state) ScoreEverything(t);
}
BENCHMARK(BM_ScoreTournamentOwnIncluded)->Unit(benchmark::kMicrosecond);

void BM_ScoreTournamentOwnExcluded(benchmark::State& state) {
  Tournament t = LargestTournament(2, true, 40);
  for (auto _ : state) ScoreEverything(t);
}
BENCHMARK(BM_ScoreTournamentOwnExcluded)->Unit(benchmark::kMicrosecond);

void BM_EveryRoundVpOnly(benchmark::State& state) {
  Tournament t = LargestTournament(2, true, 16);
  for (int b = 1; b <= t.wp.total_boards; ++b) ScoreBoard(t, b);
  for (auto _ : state) {
    for (int r = 1; r <= ShapeOf(t.wp).rounds; ++r) benchmark::DoNotOptimize(ComputeRoundVp(t, r));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EveryRoundVpOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
