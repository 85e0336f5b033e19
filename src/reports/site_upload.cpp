#include "reports/site_upload.h"

#include "platform/files.h"
#include "platform/shell_command.h"

std::string PublishCommandLine(const std::string& setting, const std::filesystem::path& site) {
  static const std::string kPlace = "{dir}";
  const std::string quoted = ShellQuoted(site.string());
  std::string out;
  size_t at = 0;
  for (size_t found; (found = setting.find(kPlace, at)) != std::string::npos; at = found + kPlace.size())
    out += setting.substr(at, found - at) + quoted;
  return out + setting.substr(at);
}

UploadOutcome UploadSite(const Config& cfg, const std::filesystem::path& dir, const std::filesystem::path& site) {
  UploadOutcome out;
  const std::optional<std::string> setting = ReadSettings(cfg).publish_command;
  if (!setting || setting->find_first_not_of(" \t") == std::string::npos) return out;
  out.ran = true;
  const std::filesystem::path log = dir / kPublishLogName;
  out.code = RunShellCommand(PublishCommandLine(*setting, std::filesystem::absolute(site)), dir, log);
  std::string text;
  if (ReadWholeFile(log, text)) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    const size_t nl = text.find_last_of('\n');
    out.last_line = nl == std::string::npos ? text : text.substr(nl + 1);
    if (!out.last_line.empty() && out.last_line.back() == '\r') out.last_line.pop_back();
  }
  return out;
}

bool PublishCommandRefused(const Config& cfg) { return ReadSettings(cfg).publish_command_refused; }
