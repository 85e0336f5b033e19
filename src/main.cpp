// kalvado [year]: the tournament director's program, on the terminal it is
// started from, working on the files of the current directory.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/config.h"
#include "platform/cp866.h"
#include "platform/dirlock.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "shell/app.h"
#include "shell/startup.h"
#include "store/fileset.h"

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
  app->config = LoadConfig(app->dir, environ);

  DirLock lock;
  std::string reason;
  if (!LockDataDir(lock, app->dir, reason)) {
    std::fprintf(stderr, "kalvado: %s\n", reason.c_str());
    return 1;
  }

  std::string error;
  std::unique_ptr<Backend> backend = MakeTerminalBackend(error);
  if (!backend) {
    std::fprintf(stderr, "kalvado: %s\n", error.c_str());
    return 1;
  }
  app->con.io = backend.get();

  int code = 0;
  try {
    RunKalvado(*app, year);
  } catch (const IoError& e) {
    RestoreTerminal();
    std::fprintf(stderr, "kalvado: input/output error: %s\n", e.what());
    code = 3;
  } catch (const DamagedFile& e) {
    RestoreTerminal();
    std::fprintf(stderr, "kalvado: %s\n", Cp866ToUtf8(DamagedFileMessage(e)).c_str());
    code = 4;
  }
  backend.reset();
  RestoreTerminal();
  UnlockDataDir(lock);
  return code;
}
