// kalvado [year | FOLDER]: the tournament director's program, on the terminal
// it is started from: the year's files of the current directory, or of an
// event folder, or the list of the events in the current directory (the
// data directory) when it holds no year's files.
// kalvado --list: the data directory's events for scripts.
// kalvado --export-pbn [year | FOLDER] FILE: the year's deals with their
// analysis as a PBN file, without a screen.
// kalvado --export-usebio [year | FOLDER] FILE: the event's results as a
// USEBIO document, without a screen.
// kalvado --publish [year] [DIR] [--before-play], kalvado --publish FOLDER DIR:
// the event as web pages in DIR (html in the event's folder when none is
// named), without a screen.
// kalvado --help, --version. The command line is read before anything else:
// a wrong one, help and version touch neither the terminal nor a file.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/dirlock.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "reports/pbn_export.h"
#include "reports/publish_command.h"
#include "reports/usebio.h"
#include "screen/box.h"
#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/event_list.h"
#include "shell/event_start.h"
#include "shell/help.h"
#include "shell/menu.h"
#include "shell/startup.h"

extern char** environ;

namespace {

DateTime Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
}

std::optional<std::filesystem::path> WorkingDirectory() {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "kalvado: cannot read the working directory: %s\n", ec.message().c_str());
    return std::nullopt;
  }
  return dir;
}

// Runs a command-line job on the working directory, or on the event folder
// `folder` names (its year then the folder's newest): its exit code, with
// its message (or an input/output error) on stderr when it failed.
int InEventDirectory(const std::optional<std::string>& folder, uint16_t& year,
                     const std::function<int(const std::filesystem::path&, std::string&)>& job) {
  const auto cwd = WorkingDirectory();
  if (!cwd) return 1;
  std::filesystem::path dir = *cwd;
  if (folder) {
    std::string reason;
    const auto event = JobEvent(*cwd, *folder, reason);
    if (!event) {
      std::fprintf(stderr, "kalvado: %s\n", reason.c_str());
      return 2;
    }
    dir = event->first;
    year = event->second;
  }
  std::string message;
  int code = 1;
  try {
    code = job(dir, message);
  } catch (const IoError& e) {
    message = std::string("input/output error: ") + e.what();
  }
  if (code != 0) std::fprintf(stderr, "kalvado: %s\n", message.c_str());
  return code;
}

// kalvado --list: the working directory's events, one tab-separated line each.
int ListEventsCommand() {
  const auto cwd = WorkingDirectory();
  if (!cwd) return 1;
  std::fputs(EventListText(ListEvents(*cwd)).c_str(), stdout);
  return 0;
}

// Whether another Kalvado works in the folder.
bool OpenElsewhere(const std::filesystem::path& dir) {
  DirLock probe;
  std::string reason;
  if (!LockDataDir(probe, dir, reason)) return true;
  UnlockDataDir(probe);
  return false;
}

// The runs of one event folder under its lock, with its own settings.
int RunFolder(const std::filesystem::path& dir, std::optional<uint16_t> year, bool created, Backend& io,
              const std::vector<std::filesystem::path>& help_folders, std::string& message) {
  RunSetting setting;
  setting.dir = dir;
  setting.io = &io;
  setting.help_folders = help_folders;
  try {
    setting.config = LoadConfig(dir, environ);
  } catch (const IoError& e) {
    message = std::string("input/output error: ") + e.what();
    return kExitIoError;
  }
  DirLock lock;
  if (!LockDataDir(lock, dir, message)) return 1;
  const int code = RunEventYears(setting, year, created, [](App& a) { return RunMainMenu(a); }, message);
  UnlockDataDir(lock);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLine command = ParseCommandLine(args);
  const auto event = [&]() -> std::optional<std::string> {
    if (command.event.empty()) return std::nullopt;
    return command.event;
  };
  switch (command.kind) {
    case CommandKind::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandKind::kVersion:
      std::printf("kalvado %s\n", KALVADO_VERSION);
      return 0;
    case CommandKind::kError:
      std::fprintf(stderr, "kalvado: %s\n%s\n", command.error.c_str(), kUsageHint);
      return 2;
    case CommandKind::kList:
      return ListEventsCommand();
    case CommandKind::kExportPbn: {
      const DateTime today = Today();
      uint16_t year = command.year.value_or(static_cast<uint16_t>(today.year));
      return InEventDirectory(event(), year, [&](const std::filesystem::path& dir, std::string& message) {
        return ExportPbnFromCommandLine(dir, year, today, command.file, message);
      });
    }
    case CommandKind::kExportUsebio: {
      const DateTime today = Today();
      uint16_t year = command.year.value_or(static_cast<uint16_t>(today.year));
      return InEventDirectory(event(), year, [&](const std::filesystem::path& dir, std::string& message) {
        return ExportUsebioFromCommandLine(dir, year, today, command.file, message);
      });
    }
    case CommandKind::kPublish: {
      uint16_t year = command.year.value_or(static_cast<uint16_t>(Today().year));
      return InEventDirectory(event(), year, [&](const std::filesystem::path& dir, std::string& message) {
        const Config cfg = LoadConfig(dir, environ);
        if (ReadSettings(cfg).publish_command_refused)
          std::fprintf(stderr, "kalvado: publish_command of the data directory's kalvado.cfg is not taken\n");
        return PublishFromCommandLine(dir, year, command.folder, command.before_play, message, cfg);
      });
    }
    case CommandKind::kRun:
      break;
  }
  const auto cwd = WorkingDirectory();
  if (!cwd) return 1;
  std::string reason;
  const auto plan = PlanStart(*cwd, args, reason);
  if (!plan) {
    std::fprintf(stderr, "kalvado: %s\n%s\n", reason.c_str(), kUsageHint);
    return 2;
  }
  std::vector<std::filesystem::path> help_folders;
  if (const auto program = RunningProgram()) {
    std::error_code ec;
    const std::filesystem::path build_dir = std::filesystem::weakly_canonical(KALVADO_BUILD_DIR, ec);
    help_folders = HelpFolders(*program, ec ? std::filesystem::path() : build_dir, KALVADO_SOURCE_DATA);
  }
  // A folder to open is locked before the terminal is taken, so that a
  // second Kalvado there says so on a plain terminal.
  DirLock lock;
  if (!plan->list) {
    if (!LockDataDir(lock, plan->dir, reason)) {
      std::fprintf(stderr, "kalvado: %s\n", reason.c_str());
      return 1;
    }
    UnlockDataDir(lock);
  }
  Config config;
  try {
    config = LoadConfig(plan->dir, environ);
  } catch (const IoError& e) {
    std::fprintf(stderr, "kalvado: input/output error: %s\n", e.what());
    return kExitIoError;
  }

  std::string error;
  TerminalOptions options;
  options.resize_terminal = ReadSettings(config).resize_terminal;
  std::unique_ptr<Backend> backend = MakeTerminalBackend(error, options);
  if (!backend) {
    std::fprintf(stderr, "kalvado: %s\n", error.c_str());
    return 1;
  }

  std::string message;
  int code = kExitNormal;
  if (!plan->list) {
    code = RunFolder(plan->dir, plan->year, false, *backend, help_folders, message);
  } else {
    // The list and the events opened from it, until Esc in the list.
    auto ui = std::make_unique<Ui>();
    ui->con.io = backend.get();
    try {
      for (;;) {
        InitScreenToolkit(*ui);
        const auto choice = ChooseEvent(*ui, plan->dir, OpenElsewhere);
        if (!choice) break;
        code = RunFolder(choice->folder, choice->year, choice->created, *backend, help_folders, message);
        if (code != kExitNormal) break;
      }
      ClearScreenTo(*ui, 0);
    } catch (const TerminalClosed&) {
      // The terminal went away in the list: nothing of an event is open.
    }
  }
  // The terminal is given back before anything is said on it.
  backend.reset();
  RestoreTerminal();
  if (!message.empty()) std::fprintf(stderr, "kalvado: %s\n", message.c_str());
  return code;
}
