// Installation settings, plain `key = value` lines ('#' starts a comment),
// from three places, later ones winning:
//   the user's own file: $XDG_CONFIG_HOME/kalvado/kalvado.cfg, or
//     ~/.config/kalvado/kalvado.cfg without XDG_CONFIG_HOME (optional);
//   "kalvado.cfg" in the data directory (optional);
//   the environment variable KALVADO_<KEY in upper case>.
// A data directory may come from someone else, so its file may not make the
// program run a command or write outside the directory: a printer setting of
// the command form, or naming a file outside the directory, and the command
// run after a publication (publish_command), found there are refused (kept in `refused`, so that the program can say so) and the
// value of the user's own file, if any, stays. The table server's address
// (`table_server`) is taken there never.
// A line of a file that the program cannot take (a key it does not know, a
// value the setting cannot have, a line that is no setting) is left out and
// noted in `ignored`, so that the program can say so.
#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A line or variable left out, with where it stands.
struct IgnoredSetting {
  enum class Why { kUnknownKey, kBadValue, kNoSetting };
  std::string place;  // the file's path, or the environment variable's name
  int line = 0;       // the line in the file; 0 for a variable
  std::string key;    // as written (kNoSetting: the line itself)
  std::string value;
  Why why = Why::kUnknownKey;
};

struct Config {
  std::map<std::string, std::string> values;
  // Settings of the data directory's file that were not taken: key -> value.
  std::map<std::string, std::string> refused;
  std::vector<IgnoredSetting> ignored;
};

inline constexpr const char* kConfigFileName = "kalvado.cfg";
// The most table rows a printed score form may be asked to have.
inline constexpr int kMaxFormRows = 40;

// A setting the program reads: its key, how its value is read and whether
// the data directory's file may give it.
struct SettingKey {
  enum class Kind { kText, kSwitch, kNumber };
  // kOnlyWithin: taken when it writes to a file within the directory (the printer's rule).
  enum class FromDataDirectory { kTaken, kOnlyWithin, kRefused };
  const char* name;
  Kind kind = Kind::kText;
  FromDataDirectory from_data_directory = FromDataDirectory::kTaken;
  int low = 0, high = 0;       // kNumber: the values it can have
  bool on_when_unset = false;  // kSwitch: its value when nothing sets it
};

// The printer (printer_port.h); from the data directory only a file within it.
inline constexpr SettingKey kPrinterSetting{"printer", SettingKey::Kind::kText,
                                            SettingKey::FromDataDirectory::kOnlyWithin};
// The paper: "letter" (any case) or A4.
inline constexpr SettingKey kPaperSetting{"paper"};
// The key that lets deals be deleted.
inline constexpr SettingKey kDeletionKeySetting{"deletion_key"};
// The least table rows of a printed score form.
inline constexpr SettingKey kFormRowsSetting{"form_rows", SettingKey::Kind::kNumber,
                                             SettingKey::FromDataDirectory::kTaken, 0, kMaxFormRows};
// Whether the terminal is asked to take the screen's size.
inline constexpr SettingKey kResizeTerminalSetting{"resize_terminal", SettingKey::Kind::kSwitch};
// Whether impossible scores are looked for; on unless switched off.
inline constexpr SettingKey kScoreCheckSetting{
    "score_check", SettingKey::Kind::kSwitch, SettingKey::FromDataDirectory::kTaken, 0, 0, true};
// The command run after a publication: always a command, the user's own choice only.
inline constexpr SettingKey kPublishCommandSetting{"publish_command", SettingKey::Kind::kText,
                                                   SettingKey::FromDataDirectory::kRefused};
// The table server's address: it opens the machine to the network, the user's own choice only.
inline constexpr SettingKey kTableServerSetting{"table_server", SettingKey::Kind::kText,
                                                SettingKey::FromDataDirectory::kRefused};
// Every key the program reads.
inline constexpr std::array<SettingKey, 8> kSettingKeys = {
    kPrinterSetting,        kPaperSetting,      kDeletionKeySetting,    kFormRowsSetting,
    kResizeTerminalSetting, kScoreCheckSetting, kPublishCommandSetting, kTableServerSetting};

// The settings as the program uses them.
struct ProgramSettings {
  std::optional<std::string> printer;
  std::optional<std::string> paper;
  std::optional<std::string> deletion_key;
  int form_rows = 0;  // 0 when not set
  bool resize_terminal = false;
  bool score_check = true;
  std::optional<std::string> publish_command;
  std::optional<std::string> table_server;
  // What the data directory's file gave and was not taken.
  std::optional<std::string> refused_printer;
  bool publish_command_refused = false;
  bool table_server_refused = false;
};

// Parses the text of a configuration file into `cfg` (later lines win);
// `place` names the file in `cfg.ignored`.
void ParseConfigText(Config& cfg, const std::string& text, const std::string& place = kConfigFileName);
// The user's own configuration file as the variables of `environ_vars`
// (name=value strings) place it; nullopt without XDG_CONFIG_HOME and HOME.
std::optional<std::filesystem::path> UserConfigPath(char** environ_vars);
// The user's file, the file of `dir`, then the KALVADO_* variables of
// `environ_vars` (e.g. the process environment).
Config LoadConfig(const std::filesystem::path& dir, char** environ_vars);
std::optional<std::string> ConfigValue(const Config& cfg, const std::string& key);
// Sets `key` in the data directory's configuration file (created when there
// is none): every line that sets the key is replaced by "key = value", or the
// line is added at the end; the other lines stay as they are. False when the
// file cannot be written.
bool SaveConfigValue(const std::filesystem::path& dir, const std::string& key, const std::string& value);
// A setting that is on or off: on for "on", "yes", "true" or "1" (in any
// case), off for anything else and when it is not set.
bool ConfigSwitch(const Config& cfg, const std::string& key);
// A whole-number setting within low..high; nullopt when it is not set or is
// anything else.
std::optional<int> ConfigNumber(const Config& cfg, const std::string& key, int low, int high);

// The settings of `cfg`, each read as its key says.
ProgramSettings ReadSettings(const Config& cfg);
// A switch's value as it is written: "on" or "off".
inline const char* SwitchText(bool on) { return on ? "on" : "off"; }
// Sets a setting for the rest of the run (SaveConfigValue keeps it).
void SetSetting(Config& cfg, const SettingKey& key, const std::string& value);
