// Installation settings: "kalvado.cfg" in the data directory (plain
// `key = value` lines, '#' starts a comment; the file is optional), each
// key overridden by the environment variable KALVADO_<KEY in upper case>.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct Config {
  std::map<std::string, std::string> values;
};

inline constexpr const char* kConfigFileName = "kalvado.cfg";

// Parses the text of a configuration file into `cfg` (later lines win).
void ParseConfigText(Config& cfg, const std::string& text);
// Reads the file of `dir` (if any), then applies the KALVADO_* variables of
// `environ_vars` (name=value strings, e.g. the process environment).
Config LoadConfig(const std::filesystem::path& dir, char** environ_vars);
std::optional<std::string> ConfigValue(const Config& cfg, const std::string& key);
// A setting that is on or off: on for "on", "yes", "true" or "1" (in any
// case), off for anything else and when it is not set.
bool ConfigSwitch(const Config& cfg, const std::string& key);
