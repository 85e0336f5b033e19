#include "platform/config.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"
#include "platform/printer_port.h"
#include "platform/text.h"

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::optional<int> WholeNumber(const std::string& text, int low, int high) {
  const std::string t = Trim(text);
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int v = std::stoi(t);
  if (v < low || v > high) return std::nullopt;
  return v;
}

const SettingKey* FindKey(const std::string& key) {
  for (const SettingKey& k : kSettingKeys)
    if (key == k.name) return &k;
  return nullptr;
}

bool KnownKey(const std::string& key) { return FindKey(key) != nullptr; }

// Whether the setting can take the value (only numbers are checked here).
bool ValueFits(const std::string& key, const std::string& value) {
  const SettingKey* k = FindKey(key);
  return !k || k->kind != SettingKey::Kind::kNumber || WholeNumber(value, k->low, k->high).has_value();
}

// Whether the data directory's file may give the key this value.
bool TakenFromDataDirectory(const std::string& key, const std::string& value, const std::filesystem::path& dir) {
  const SettingKey* k = FindKey(key);
  if (!k) return true;
  switch (k->from_data_directory) {
    case SettingKey::FromDataDirectory::kTaken: return true;
    case SettingKey::FromDataDirectory::kOnlyWithin: return PrinterSettingStaysInDirectory(value, dir);
    case SettingKey::FromDataDirectory::kRefused: return false;
  }
  return false;
}

bool Switch(const Config& cfg, const SettingKey& key) {
  return ConfigValue(cfg, key.name) ? ConfigSwitch(cfg, key.name) : key.on_when_unset;
}

bool Refused(const Config& cfg, const SettingKey& key) { return cfg.refused.count(key.name) > 0; }

}  // namespace

void ParseConfigText(Config& cfg, const std::string& text, const std::string& place) {
  size_t start = 0;
  int number = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    start = nl == std::string::npos ? text.size() + 1 : nl + 1;
    ++number;
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    auto eq = t.find('=');
    std::string key = eq == std::string::npos ? std::string() : Trim(t.substr(0, eq));
    if (key.empty()) {
      cfg.ignored.push_back({place, number, t, "", IgnoredSetting::Why::kNoSetting});
      continue;
    }
    const std::string value = Trim(t.substr(eq + 1));
    const std::string name = AsciiLower(key);
    if (!KnownKey(name))
      cfg.ignored.push_back({place, number, key, value, IgnoredSetting::Why::kUnknownKey});
    else if (!ValueFits(name, value))
      cfg.ignored.push_back({place, number, key, value, IgnoredSetting::Why::kBadValue});
    else
      cfg.values[name] = value;
  }
}

std::optional<std::filesystem::path> UserConfigPath(char** environ_vars) {
  std::string xdg, home;
  for (char** e = environ_vars; e && *e; ++e) {
    std::string_view kv = *e;
    if (kv.rfind("XDG_CONFIG_HOME=", 0) == 0) xdg = kv.substr(16);
    if (kv.rfind("HOME=", 0) == 0) home = kv.substr(5);
  }
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the convention says.
  std::filesystem::path base;
  if (!xdg.empty() && xdg[0] == '/')
    base = xdg;
  else if (!home.empty())
    base = std::filesystem::path(home) / ".config";
  else
    return std::nullopt;
  return base / "kalvado" / kConfigFileName;
}

Config LoadConfig(const std::filesystem::path& dir, char** environ_vars) {
  Config cfg;
  std::string text;
  std::optional<std::filesystem::path> user = UserConfigPath(environ_vars);
  std::error_code ec;
  if (user && std::filesystem::is_regular_file(*user, ec) && ReadWholeFile(*user, text))
    ParseConfigText(cfg, text, user->string());
  if (auto p = FindFile(dir, kConfigFileName)) {
    // The user's own file, reached as the data directory's: read once, as the user's.
    bool same = user && std::filesystem::equivalent(*p, *user, ec);
    Config local;
    text.clear();
    if (!same && ReadWholeFile(*p, text)) ParseConfigText(local, text, p->string());
    cfg.ignored.insert(cfg.ignored.end(), local.ignored.begin(), local.ignored.end());
    for (const auto& [key, value] : local.values) {
      if (!TakenFromDataDirectory(key, value, dir))
        cfg.refused[key] = value;
      else
        cfg.values[key] = value;
    }
  }
  if (environ_vars) {
    const std::string prefix = "KALVADO_";
    for (char** e = environ_vars; *e; ++e) {
      std::string kv = *e;
      if (kv.rfind(prefix, 0) != 0) continue;
      auto eq = kv.find('=');
      if (eq == std::string::npos) continue;
      std::string key = kv.substr(prefix.size(), eq - prefix.size());
      key = AsciiLower(key);
      // Other KALVADO_ variables belong to the scripts around the program
      // (KALVADO_DATA): only a known setting's value is checked.
      const std::string value = kv.substr(eq + 1);
      if (KnownKey(key) && !ValueFits(key, value)) {
        cfg.ignored.push_back({kv.substr(0, eq), 0, kv.substr(0, eq), value, IgnoredSetting::Why::kBadValue});
        continue;
      }
      cfg.values[key] = value;
      // The environment is the user's own: nothing of the data directory's stays refused.
      cfg.refused.erase(key);
    }
  }
  return cfg;
}

std::optional<std::string> ConfigValue(const Config& cfg, const std::string& key) {
  auto it = cfg.values.find(key);
  if (it == cfg.values.end()) return std::nullopt;
  return it->second;
}

bool SaveConfigValue(const std::filesystem::path& dir, const std::string& key, const std::string& value) {
  const std::optional<std::filesystem::path> found_file = FindFile(dir, kConfigFileName);
  std::string text;
  if (found_file && !ReadWholeFile(*found_file, text)) return false;
  const std::string setting = key + " = " + value;
  std::string out;
  bool found = false;
  size_t start = 0;
  while (start < text.size()) {
    const size_t nl = text.find('\n', start);
    const size_t end = nl == std::string::npos ? text.size() : nl + 1;
    const std::string line = text.substr(start, end - start);
    start = end;
    const std::string t = Trim(line);
    const size_t eq = t.find('=');
    std::string k = eq == std::string::npos || t[0] == '#' ? std::string() : Trim(t.substr(0, eq));
    k = AsciiLower(k);
    if (!k.empty() && k == key) {
      out += setting + "\n";
      found = true;
    } else {
      out += line;
      if (line.back() != '\n') out += '\n';
    }
  }
  if (!found) out += setting + "\n";
  return static_cast<bool>(
      ReplaceFile(dir, found_file ? found_file->filename().string() : std::string(kConfigFileName), out));
}

std::optional<int> ConfigNumber(const Config& cfg, const std::string& key, int low, int high) {
  const auto v = ConfigValue(cfg, key);
  return v ? WholeNumber(*v, low, high) : std::nullopt;
}

bool ConfigSwitch(const Config& cfg, const std::string& key) {
  std::string v = ConfigValue(cfg, key).value_or("");
  v = AsciiLower(v);
  return v == "on" || v == "yes" || v == "true" || v == "1";
}

ProgramSettings ReadSettings(const Config& cfg) {
  ProgramSettings s;
  s.printer = ConfigValue(cfg, kPrinterSetting.name);
  s.paper = ConfigValue(cfg, kPaperSetting.name);
  s.deletion_key = ConfigValue(cfg, kDeletionKeySetting.name);
  s.form_rows = ConfigNumber(cfg, kFormRowsSetting.name, kFormRowsSetting.low, kFormRowsSetting.high).value_or(0);
  s.resize_terminal = Switch(cfg, kResizeTerminalSetting);
  s.score_check = Switch(cfg, kScoreCheckSetting);
  s.publish_command = ConfigValue(cfg, kPublishCommandSetting.name);
  s.table_server = ConfigValue(cfg, kTableServerSetting.name);
  if (Refused(cfg, kPrinterSetting)) s.refused_printer = cfg.refused.at(kPrinterSetting.name);
  s.publish_command_refused = Refused(cfg, kPublishCommandSetting);
  s.table_server_refused = Refused(cfg, kTableServerSetting);
  return s;
}

void SetSetting(Config& cfg, const SettingKey& key, const std::string& value) { cfg.values[key.name] = value; }
