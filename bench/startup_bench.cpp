// Time from starting the real kalvado in a pseudo-terminal to the first
// screen drawn (the title's text arriving on the terminal), on a fresh data
// directory each time.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool RunOnce(const std::string& dir, double& seconds) {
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
    execl(KALVADO_BINARY, KALVADO_BINARY, "98", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  bool found = false;
  const std::string title = "Dudize Dozar";
  while (!found) {
    struct pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    char buf[4096];
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
    found = seen.find(title) != std::string::npos;
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  (void)!write(master, "\x1b", 1);
  // Esc is told apart from an Alt key by a short wait; then the program ends.
  for (int i = 0; i < 100; ++i) {
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) break;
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

void BM_StartToFirstScreen(benchmark::State& state) {
  const auto base = std::filesystem::temp_directory_path() / ("kalvado-bench-" + std::to_string(getpid()));
  int run = 0;
  for (auto _ : state) {
    const auto dir = base / std::to_string(run++);
    std::filesystem::create_directories(dir);
    double seconds = 0;
    if (!RunOnce(dir.string(), seconds)) {
      state.SkipWithError("the title screen did not appear");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::filesystem::remove_all(base);
}
BENCHMARK(BM_StartToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
