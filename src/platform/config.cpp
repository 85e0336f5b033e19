#include "platform/config.h"

#include <cctype>

#include "platform/files.h"

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

void ParseConfigText(Config& cfg, const std::string& text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    start = nl == std::string::npos ? text.size() + 1 : nl + 1;
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    auto eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(t.substr(0, eq));
    std::string value = Trim(t.substr(eq + 1));
    for (auto& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (!key.empty()) cfg.values[key] = value;
  }
}

Config LoadConfig(const std::filesystem::path& dir, char** environ_vars) {
  Config cfg;
  if (auto p = FindFile(dir, kConfigFileName)) {
    std::string text;
    if (ReadWholeFile(*p, text)) ParseConfigText(cfg, text);
  }
  if (environ_vars) {
    const std::string prefix = "KALVADO_";
    for (char** e = environ_vars; *e; ++e) {
      std::string kv = *e;
      if (kv.rfind(prefix, 0) != 0) continue;
      auto eq = kv.find('=');
      if (eq == std::string::npos) continue;
      std::string key = kv.substr(prefix.size(), eq - prefix.size());
      for (auto& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      cfg.values[key] = kv.substr(eq + 1);
    }
  }
  return cfg;
}

std::optional<std::string> ConfigValue(const Config& cfg, const std::string& key) {
  auto it = cfg.values.find(key);
  if (it == cfg.values.end()) return std::nullopt;
  return it->second;
}

bool ConfigSwitch(const Config& cfg, const std::string& key) {
  std::string v = ConfigValue(cfg, key).value_or("");
  for (auto& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return v == "on" || v == "yes" || v == "true" || v == "1";
}
