// After a publication: the user's own command (setting `publish_command`,
// e.g. "rsync -a --delete {dir}/ club@host:/var/www/results/") copies the
// site to the web host. It is taken only from the user's own configuration
// or the environment, never from a data directory's file; {dir} stands for
// the site's folder, quoted for the shell.
#pragma once
#include <filesystem>
#include <string>

#include "platform/config.h"

// What the command writes, in the data directory, written over at each run.
inline constexpr const char* kPublishLogName = "publish.log";

// The command line: every "{dir}" of the setting replaced by the folder
// as one shell word.
std::string PublishCommandLine(const std::string& setting, const std::filesystem::path& site);

struct UploadOutcome {
  bool ran = false;       // a command was set and started (or could not be)
  int code = 0;           // its exit code; -1 when it could not be started
  std::string last_line;  // the last line it wrote, UTF-8
};

// Runs the command of `cfg` for the site in `site` (the data directory
// `dir` being where it runs and where the log goes). Nothing when none is set.
UploadOutcome UploadSite(const Config& cfg, const std::filesystem::path& dir, const std::filesystem::path& site);

// Whether the data directory's file tried to set the command.
bool PublishCommandRefused(const Config& cfg);
