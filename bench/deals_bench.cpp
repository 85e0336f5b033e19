// Deal generation and statistics over a set of 999 boards, run through the
// commands on the headless backend (files in a temporary data directory).
#include <benchmark/benchmark.h>

#include "deals/deal_build.h"
#include "deals/generator.h"
#include "deals/statistics.h"
#include "support/test_app.h"

namespace {

void TypeCount(TestApp& t, int count) {
  t.io.Type(std::to_string(count));
  t.io.Press(kEnter);
}

void BM_GenerateDeals999(benchmark::State& state) {
  TestApp t;
  for (auto _ : state) {
    TypeCount(t, 999);
    benchmark::DoNotOptimize(GenerateDeals(t.app, t.app));
  }
  if (t.app.run.DealCount != 999) state.SkipWithError("not 999 boards");
}
BENCHMARK(BM_GenerateDeals999)->Unit(benchmark::kMillisecond);

void BM_DealStatistics999(benchmark::State& state) {
  TestApp t;
  TypeCount(t, 999);
  GenerateDeals(t.app, t.app);
  for (auto _ : state) {
    t.io.Press(kEnter);  // first board 1
    t.io.Press(kEnter);  // last board 999
    for (int i = 0; i < 999 / 24 + 3; ++i) t.io.Press(' ');  // every page and table
    DealStatistics(t.app, t.app);
  }
  if (t.Size("Stat98.txt") <= 0) state.SkipWithError("no report");
}
BENCHMARK(BM_DealStatistics999)->Unit(benchmark::kMillisecond);

// The arithmetic alone, without screen and files.
void BM_BuildAndCount999(benchmark::State& state) {
  for (auto _ : state) {
    DealRandom r{12345};
    DealTally tally;
    for (int b = 0; b < 999; ++b) {
      const DealCards d = BuildBoard(r);
      benchmark::DoNotOptimize(DrawDealPicture(d));
      CountBoard(tally, d);
    }
    benchmark::DoNotOptimize(tally);
  }
}
BENCHMARK(BM_BuildAndCount999)->Unit(benchmark::kMillisecond);

}  // namespace
