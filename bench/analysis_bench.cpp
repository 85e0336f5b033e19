// The double-dummy analysis of a 170-board set: through the program's own
// path (the card file read, every batch solved, the par of every board, the
// progress bar drawn and the keyboard polled, the side file written) and
// through the solver library's batch call alone on the same deals, in one
// run. "cores_busy" is the process's CPU time over the wall time.
#include <benchmark/benchmark.h>
#include <dds/dll.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "deals/analysis.h"
#include "deals/deal_build.h"
#include "platform/files.h"
#include "reports/pbn_export.h"
#include "support/test_app.h"

namespace {

constexpr int kBoards = 170;

std::vector<DealCards> BenchDeals() {
  DealRandom r{20261223};
  std::vector<DealCards> v;
  for (int i = 0; i < kBoards; ++i) v.push_back(BuildBoard(r));
  return v;
}

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct CoreMeter {
  double cpu = 0, wall = 0;
  double cpu_start = 0;
  std::chrono::steady_clock::time_point wall_start;
  void Start() {
    cpu_start = ProcessCpuSeconds();
    wall_start = std::chrono::steady_clock::now();
  }
  void Stop() {
    cpu += ProcessCpuSeconds() - cpu_start;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  }
  void Report(benchmark::State& state) const {
    state.counters["cores_busy"] = wall > 0 ? cpu / wall : 0;
    state.counters["solver_threads"] = SolverThreads();
    state.counters["hardware_threads"] = std::thread::hardware_concurrency();
  }
};

void BM_ProgramAnalysis170(benchmark::State& state) {
  TestApp t;
  const auto deals = BenchDeals();
  std::string cards;
  for (const DealCards& d : deals) {
    const auto r = EncodeDealCards(d);
    cards.append(r.begin(), r.end());
  }
  t.WriteFile("statist.100", cards);
  CoreMeter meter;
  for (auto _ : state) {
    state.PauseTiming();
    EraseFile(t.dir, AnalysisFileName(t.app.run.YearSuffix));
    state.ResumeTiming();
    meter.Start();
    std::vector<DealCards> read;
    const auto result = AnalyseYearDeals(t.app, t.app, read);
    meter.Stop();
    if (!result || result->size() != kBoards) state.SkipWithError("no analysis");
  }
  meter.Report(state);
}
BENCHMARK(BM_ProgramAnalysis170)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// The library's batch call alone over the set, 32 deals a call.
bool LibraryAlone(const std::vector<DealCards>& deals) {
  for (int first = 0; first < kBoards; first += 32) {
    const int n = std::min(32, kBoards - first);
    ddTableDeals in{};
    in.noOfTables = n;
    for (int i = 0; i < n; ++i)
      for (int hand = 1; hand <= 4; ++hand)
        for (int k = 0; k < 13; ++k) {
          const int code = HandCards(deals[first + i], hand)[k];
          in.deals[i].cards[hand == kWest ? 3 : hand - 2][SuitOfCard(code) - 1] |= 1u << (14 - RankOfCard(code));
        }
    int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
    ddTablesRes res{};
    allParResults par{};
    if (CalcAllTables(&in, -1, filter, &res, &par) != RETURN_NO_FAULT) return false;
    benchmark::DoNotOptimize(res);
  }
  return true;
}

void BM_LibraryBatchAlone170(benchmark::State& state) {
  const auto deals = BenchDeals();
  SolverThreads();  // the same thread setting as the program
  CoreMeter meter;
  for (auto _ : state) {
    meter.Start();
    if (!LibraryAlone(deals)) state.SkipWithError("library refused");
    meter.Stop();
  }
  meter.Report(state);
}
BENCHMARK(BM_LibraryBatchAlone170)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// Both paths in turns, the order changing every round, so that a machine
// whose load drifts weighs on both alike: "ratio" is the program's time over
// the library's.
void BM_ProgramAgainstLibraryInTurns170(benchmark::State& state) {
  TestApp t;
  const auto deals = BenchDeals();
  std::string cards;
  for (const DealCards& d : deals) {
    const auto r = EncodeDealCards(d);
    cards.append(r.begin(), r.end());
  }
  t.WriteFile("statist.100", cards);
  SolverThreads();
  double program = 0, library = 0;
  int round = 0;
  auto time = [](auto&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    auto run_program = [&] {
      EraseFile(t.dir, AnalysisFileName(t.app.run.YearSuffix));
      std::vector<DealCards> read;
      if (!AnalyseYearDeals(t.app, t.app, read)) state.SkipWithError("no analysis");
    };
    auto run_library = [&] {
      if (!LibraryAlone(deals)) state.SkipWithError("library refused");
    };
    if (round++ % 2 == 0) {
      program += time(run_program);
      library += time(run_library);
    } else {
      library += time(run_library);
      program += time(run_program);
    }
  }
  state.counters["program_s"] = program / round;
  state.counters["library_s"] = library / round;
  state.counters["ratio"] = library > 0 ? program / library : 0;
  state.counters["solver_threads"] = SolverThreads();
}
BENCHMARK(BM_ProgramAgainstLibraryInTurns170)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

}  // namespace
