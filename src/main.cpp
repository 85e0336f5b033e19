// kalvado [year]: the tournament director's program, on the terminal it is
// started from, working on the files of the current directory.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/config.h"
#include "platform/dirlock.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "shell/app.h"
#include "shell/menu.h"
#include "shell/startup.h"

extern char** environ;

int main(int argc, char** argv) {
  std::optional<uint16_t> year;
  if (argc == 2) {
    std::string reason;
    year = YearFromArgument(argv[1], reason);
    if (!year) {
      std::fprintf(stderr, "kalvado: %s\n", reason.c_str());
      return 2;
    }
  }

  auto app = std::make_unique<App>();
  std::error_code ec;
  app->dir = std::filesystem::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "kalvado: cannot read the working directory: %s\n", ec.message().c_str());
    return 1;
  }
  try {
    app->config = LoadConfig(app->dir, environ);
  } catch (const IoError& e) {
    std::fprintf(stderr, "kalvado: input/output error: %s\n", e.what());
    return kExitIoError;
  }

  DirLock lock;
  std::string reason;
  if (!LockDataDir(lock, app->dir, reason)) {
    std::fprintf(stderr, "kalvado: %s\n", reason.c_str());
    return 1;
  }

  std::string error;
  TerminalOptions options;
  options.resize_terminal = ConfigSwitch(app->config, "resize_terminal");
  std::unique_ptr<Backend> backend = MakeTerminalBackend(error, options);
  if (!backend) {
    std::fprintf(stderr, "kalvado: %s\n", error.c_str());
    return 1;
  }
  app->con.io = backend.get();

  std::string message;
  const int code = RunToExitCode(*app, year, [](App& a) { return RunMainMenu(a); }, message);
  // The terminal is given back before anything is said on it.
  backend.reset();
  RestoreTerminal();
  if (!message.empty()) std::fprintf(stderr, "kalvado: %s\n", message.c_str());
  UnlockDataDir(lock);
  return code;
}
