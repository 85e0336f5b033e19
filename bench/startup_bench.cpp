// The first screen of kalvado beside a bare C++ program that draws one
// screen (bench/bare/bare_screen.cpp), in one run. Each is started in a
// pseudo-terminal of 80 x 25 (kalvado on a fresh data directory each time)
// and timed from the fork to its whole first screen arriving on the terminal
// (for kalvado the title and, drawn last, the menu's help line); at that
// moment its resident memory (VmRSS of /proc/PID/status) is read; the
// counter is the largest of the runs. Then Esc and Enter end it. A second case of
// kalvado starts it again and again in a directory that holds its year. KALVADO_START_PROGRAM measures another build of kalvado
// in its place.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kTitle = "Dudize Dozar";
// The help line of the menu bar's first item, the last part of kalvado's first screen.
const std::string kFirstHelp = "Обработка данных текущего турнира";

struct FirstScreen {
  double seconds = 0;
  long rss_kb = 0;
};

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

bool AllSeen(const std::string& seen, const std::vector<std::string>& texts) {
  return std::all_of(texts.begin(), texts.end(), [&](const std::string& t) { return seen.find(t) != std::string::npos; });
}

// Starts `argv` in `dir` and waits for every one of `texts` on its terminal.
bool RunOnce(const std::vector<std::string>& argv, const std::vector<std::string>& texts, const std::string& dir,
             FirstScreen& seen_at) {
  struct winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) return false;
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  std::string seen;
  bool found = false;
  while (!found) {
    struct pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    char buf[4096];
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
    found = AllSeen(seen, texts);
  }
  seen_at.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  seen_at.rss_kb = ResidentKb(pid);
  (void)!write(master, "\x1b", 1);
  // Esc is told apart from an Alt key by a short wait; then Enter answers
  // kalvado's question whether the run ends (the bare program has ended).
  for (int i = 0; i < 100; ++i) {
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    if (i == 5) (void)!write(master, "\r", 1);
    char buf[4096];
    struct pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 20) > 0) (void)!read(master, buf, sizeof buf);
    if (i == 99) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
  }
  close(master);
  return found;
}

// `year_kept`: every run in one directory, which a first start (not timed)
// has given the year's files, as a director's every start after the first.
void FirstScreenOf(benchmark::State& state, const std::vector<std::string>& argv, const std::vector<std::string>& texts,
                   bool year_kept = false) {
  const auto base = std::filesystem::temp_directory_path() / ("kalvado-bench-" + std::to_string(getpid()));
  int run = 0;
  long rss_kb = 0;
  if (year_kept) {
    std::filesystem::create_directories(base / "0");
    FirstScreen at;
    if (!RunOnce(argv, texts, (base / "0").string(), at)) state.SkipWithError("the title screen did not appear");
  }
  for (auto _ : state) {
    const auto dir = base / std::to_string(year_kept ? 0 : run++);
    std::filesystem::create_directories(dir);
    FirstScreen at;
    if (!RunOnce(argv, texts, dir.string(), at)) {
      state.SkipWithError("the title screen did not appear");
      break;
    }
    state.SetIterationTime(at.seconds);
    rss_kb = std::max(rss_kb, at.rss_kb);
  }
  state.counters["rss_MB_at_first_screen"] = static_cast<double>(rss_kb) / 1024;
  std::filesystem::remove_all(base);
}

void BM_FirstScreen_Kalvado(benchmark::State& state) {
  const char* other = std::getenv("KALVADO_START_PROGRAM");
  FirstScreenOf(state, {other && *other ? other : KALVADO_BINARY, "98"}, {kTitle, kFirstHelp});
}
void BM_FirstScreen_KalvadoWithItsYear(benchmark::State& state) {
  const char* other = std::getenv("KALVADO_START_PROGRAM");
  FirstScreenOf(state, {other && *other ? other : KALVADO_BINARY, "98"}, {kTitle, kFirstHelp}, true);
}
void BM_FirstScreen_BareProgram(benchmark::State& state) { FirstScreenOf(state, {BARE_SCREEN_BINARY, kTitle}, {kTitle}); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The three starts taken in turn, so that each round of them meets the
// machine in the same state: the counters are the median of each (ms) and
// kalvado's over the bare program's. The iteration time is kalvado's on a
// fresh directory.
void BM_FirstScreen_InTurn(benchmark::State& state) {
  const char* other = std::getenv("KALVADO_START_PROGRAM");
  const std::string program = other && *other ? other : KALVADO_BINARY;
  const auto base = std::filesystem::temp_directory_path() / ("kalvado-bench-turn-" + std::to_string(getpid()));
  std::filesystem::create_directories(base / "kept");
  FirstScreen at;
  if (!RunOnce({program, "98"}, {kTitle, kFirstHelp}, (base / "kept").string(), at))
    state.SkipWithError("the title screen did not appear");
  std::vector<double> bare, fresh, kept;
  int run = 0;
  for (auto _ : state) {
    const auto dir = base / std::to_string(run++);
    std::filesystem::create_directories(dir);
    FirstScreen b, f, k;
    if (!RunOnce({BARE_SCREEN_BINARY, kTitle}, {kTitle}, dir.string(), b) ||
        !RunOnce({program, "98"}, {kTitle, kFirstHelp}, dir.string(), f) ||
        !RunOnce({program, "98"}, {kTitle, kFirstHelp}, (base / "kept").string(), k)) {
      state.SkipWithError("a first screen did not appear");
      break;
    }
    bare.push_back(b.seconds * 1000);
    fresh.push_back(f.seconds * 1000);
    kept.push_back(k.seconds * 1000);
    state.SetIterationTime(f.seconds);
  }
  const double bare_ms = Median(bare);
  state.counters["bare_ms"] = bare_ms;
  state.counters["fresh_ms"] = Median(fresh);
  state.counters["kept_ms"] = Median(kept);
  state.counters["fresh_over_bare"] = bare_ms > 0 ? Median(fresh) / bare_ms : 0;
  state.counters["kept_over_bare"] = bare_ms > 0 ? Median(kept) / bare_ms : 0;
  std::filesystem::remove_all(base);
}

// Both in the same run, the yardstick first.
BENCHMARK(BM_FirstScreen_BareProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstScreen_Kalvado)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstScreen_KalvadoWithItsYear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstScreen_InTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
