// Where settings come from, and the printer command a data directory may not set.
#include <gtest/gtest.h>

#include "platform/config.h"
#include "support/test_app.h"

namespace {

struct Env {
  std::vector<std::string> vars;
  std::vector<char*> ptrs;
  explicit Env(std::vector<std::string> v) : vars(std::move(v)) {
    for (auto& s : vars) ptrs.push_back(s.data());
    ptrs.push_back(nullptr);
  }
  char** get() { return ptrs.data(); }
};

}  // namespace

TEST(Config, UserFileDataDirectoryFileAndEnvironmentInThatOrder) {
  TestApp t;
  std::filesystem::create_directories(t.Path("home/.config/kalvado"));
  std::filesystem::create_directories(t.Path("xdg/kalvado"));
  std::filesystem::create_directories(t.Path("data"));
  t.WriteFile("home/.config/kalvado/kalvado.cfg", "printer = |lp -d home\ndeletion_key = h\npaper = letter\n");
  t.WriteFile("xdg/kalvado/kalvado.cfg", "printer = pdf|lp -d xdg\n");
  t.WriteFile("data/kalvado.cfg", "deletion_key = d\n");
  const std::string home = "HOME=" + t.Path("home").string();
  const std::string xdg = "XDG_CONFIG_HOME=" + t.Path("xdg").string();

  Env by_home({home});
  Config cfg = LoadConfig(t.Path("data"), by_home.get());
  EXPECT_EQ(ConfigValue(cfg, "printer").value_or(""), "|lp -d home") << "a command from the user's own file";
  EXPECT_EQ(ConfigValue(cfg, "deletion_key").value_or(""), "d") << "the data directory's file wins over it";
  EXPECT_EQ(ConfigValue(cfg, "paper").value_or(""), "letter");
  EXPECT_TRUE(cfg.refused.empty());

  Env by_xdg({home, xdg, "KALVADO_DELETION_KEY=e"});
  cfg = LoadConfig(t.Path("data"), by_xdg.get());
  EXPECT_EQ(ConfigValue(cfg, "printer").value_or(""), "pdf|lp -d xdg") << "XDG_CONFIG_HOME before HOME";
  EXPECT_EQ(ConfigValue(cfg, "deletion_key").value_or(""), "e");
  EXPECT_FALSE(ConfigValue(cfg, "paper").has_value());

  Env relative({home, "XDG_CONFIG_HOME=xdg"});  // not absolute: ignored
  EXPECT_EQ(UserConfigPath(relative.get()), t.Path("home/.config/kalvado/kalvado.cfg"));
  Env none({});
  EXPECT_FALSE(UserConfigPath(none.get()).has_value());
}

TEST(Config, DataDirectoryMayNameAPrinterFileInsideItButNoCommand) {
  struct Case {
    const char* data_dir_value;
    const char* user_value;  // nullptr: no user file
    const char* taken;       // nullptr: no printer value at all
    bool refused;
  } cases[] = {
      {"|rm -rf ~", nullptr, nullptr, true},
      {"  pdf|mail someone", nullptr, nullptr, true},
      {"PDF|sh", "/dev/usb/lp0", "/dev/usb/lp0", true},  // the user's own setting stays
      {"pdf:out.pdf", nullptr, "pdf:out.pdf", false},
      {"/dev/usb/lp0", "|lp", "/dev/usb/lp0", false},
      {"printout.bin", nullptr, "printout.bin", false},
      {"pdf:reports", nullptr, "pdf:reports", false},
      {"/dev/lp1", nullptr, "/dev/lp1", false},
      {"/dev/null", nullptr, "/dev/null", false},
      // A file outside the data directory, or one of the program's own: refused.
      {"../outside.prn", nullptr, nullptr, true},
      {"sub/../../outside.prn", nullptr, nullptr, true},
      {"/root/.bashrc", "printout.bin", "printout.bin", true},
      {"pdf:/tmp/x.pdf", nullptr, nullptr, true},
      {"pdf:../x.pdf", nullptr, nullptr, true},
      {"/dev/sda", nullptr, nullptr, true},
      {"/dev/../etc/passwd", nullptr, nullptr, true},
      {"kalvado.cfg", nullptr, nullptr, true},
      {".kalvado.lock", nullptr, nullptr, true},
  };
  for (const auto& c : cases) {
    TestApp t;
    std::filesystem::create_directories(t.Path("home/.config/kalvado"));
    std::filesystem::create_directories(t.Path("data"));
    if (c.user_value) t.WriteFile("home/.config/kalvado/kalvado.cfg", std::string("printer = ") + c.user_value + "\n");
    t.WriteFile("data/kalvado.cfg", std::string("printer = ") + c.data_dir_value + "\n");
    Env env({"HOME=" + t.Path("home").string()});
    Config cfg = LoadConfig(t.Path("data"), env.get());
    auto value = ConfigValue(cfg, "printer");
    EXPECT_EQ(value.has_value(), c.taken != nullptr) << c.data_dir_value;
    if (c.taken && value) {
      EXPECT_EQ(*value, c.taken);
    }
    EXPECT_EQ(cfg.refused.count("printer") == 1, c.refused) << c.data_dir_value;

    // The environment is the user's own: a command there is taken, and nothing stays refused.
    Env with_env({"HOME=" + t.Path("home").string(), "KALVADO_PRINTER=|lp -d env"});
    cfg = LoadConfig(t.Path("data"), with_env.get());
    EXPECT_EQ(ConfigValue(cfg, "printer").value_or(""), "|lp -d env");
    EXPECT_TRUE(cfg.refused.empty());
  }
}

TEST(Config, UsersOwnFileReachedAsTheDataDirectorysCountsAsTheUsers) {
  TestApp t;
  std::filesystem::create_directories(t.Path("home/.config/kalvado"));
  t.WriteFile("home/.config/kalvado/kalvado.cfg", "printer = |lp\n");
  Env env({"HOME=" + t.Path("home").string()});
  Config cfg = LoadConfig(t.Path("home/.config/kalvado"), env.get());
  EXPECT_EQ(ConfigValue(cfg, "printer").value_or(""), "|lp");
  EXPECT_TRUE(cfg.refused.empty());
}

TEST(Config, LinesLeftOutAreNotedWithTheirFileAndLine) {
  TestApp t;
  std::filesystem::create_directories(t.Path("home/.config/kalvado"));
  std::filesystem::create_directories(t.Path("data"));
  t.WriteFile("home/.config/kalvado/kalvado.cfg", "form_rows = 30\n# form_rows = 99\npaper = a4\nform_row = 12\n");
  t.WriteFile("data/kalvado.cfg", "\nform_rows = 50\nDeletion_Key = x\nnothing here\n= 5\nform_rows = 40\n");
  Env env({"HOME=" + t.Path("home").string(), "KALVADO_FORM_ROWS=abc", "KALVADO_DATA=/tmp/x",
           "KALVADO_PAPPER=a4"});
  const Config cfg = LoadConfig(t.Path("data"), env.get());
  const std::string user = t.Path("home/.config/kalvado/kalvado.cfg").string();
  const std::string local = t.Path("data/kalvado.cfg").string();
  using Why = IgnoredSetting::Why;
  const struct {
    std::string place;
    int line;
    std::string key;
    Why why;
  } expected[] = {
      {user, 4, "form_row", Why::kUnknownKey},
      {local, 2, "form_rows", Why::kBadValue},   // above 40
      {local, 4, "nothing here", Why::kNoSetting},
      {local, 5, "= 5", Why::kNoSetting},
      {"KALVADO_FORM_ROWS", 0, "KALVADO_FORM_ROWS", Why::kBadValue},
  };
  ASSERT_EQ(cfg.ignored.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(cfg.ignored[i].place, expected[i].place) << i;
    EXPECT_EQ(cfg.ignored[i].line, expected[i].line) << i;
    EXPECT_EQ(cfg.ignored[i].key, expected[i].key) << i;
    EXPECT_EQ(cfg.ignored[i].why, expected[i].why) << i;
  }
  EXPECT_EQ(cfg.ignored[1].value, "50");
  // What was left out does not replace what was taken: the last good form_rows counts.
  EXPECT_EQ(ConfigNumber(cfg, "form_rows", 0, kMaxFormRows), 40);
  EXPECT_EQ(ConfigValue(cfg, "deletion_key").value_or(""), "x");  // keys in any case
  EXPECT_FALSE(ConfigValue(cfg, "form_row").has_value());
}

TEST(Config, TheNumberOfFormRowsIsAWholeNumberUpToForty) {
  const struct {
    const char* text;
    int rows;  // -1: left out
  } cases[] = {{"0", 0}, {"7", 7}, {" 40 ", 40}, {"41", -1}, {"50", -1}, {"-1", -1}, {"+7", -1},
               {"7.5", -1}, {"", -1}, {"99999999999", -1}};
  for (const auto& c : cases) {
    Config cfg;
    ParseConfigText(cfg, std::string("form_rows = ") + c.text);
    EXPECT_EQ(ConfigNumber(cfg, "form_rows", 0, kMaxFormRows).value_or(-1), c.rows) << c.text;
    EXPECT_EQ(cfg.ignored.size(), c.rows < 0 ? 1u : 0u) << c.text;
  }
}

// Each key lands in its own field of the settings, read as its kind says,
// and what nothing sets has the setting's default.
TEST(ProgramSettings, EveryKeyIsReadIntoItsOwnFieldWithItsDefault) {
  Config none;
  const ProgramSettings d = ReadSettings(none);
  EXPECT_FALSE(d.printer || d.paper || d.deletion_key || d.publish_command || d.table_server);
  EXPECT_EQ(d.form_rows, 0);
  EXPECT_FALSE(d.resize_terminal);
  EXPECT_TRUE(d.score_check) << "the check of impossible scores is on unless switched off";
  EXPECT_FALSE(d.refused_printer || d.publish_command_refused || d.table_server_refused);

  Config cfg;
  ParseConfigText(cfg,
                  "printer = /dev/lp1\npaper = letter\ndeletion_key = k\nform_rows = 30\n"
                  "resize_terminal = yes\nscore_check = no\npublish_command = cp -r {dir} /srv\n"
                  "table_server = 127.0.0.1:8080\n");
  EXPECT_TRUE(cfg.ignored.empty());
  const ProgramSettings s = ReadSettings(cfg);
  EXPECT_EQ(s.printer.value_or(""), "/dev/lp1");
  EXPECT_EQ(s.paper.value_or(""), "letter");
  EXPECT_EQ(s.deletion_key.value_or(""), "k");
  EXPECT_EQ(s.form_rows, 30);
  EXPECT_TRUE(s.resize_terminal);
  EXPECT_FALSE(s.score_check);
  EXPECT_EQ(s.publish_command.value_or(""), "cp -r {dir} /srv");
  EXPECT_EQ(s.table_server.value_or(""), "127.0.0.1:8080");

  // The switch written back reads as what was set.
  for (const bool on : {true, false}) {
    SetSetting(cfg, kScoreCheckSetting, SwitchText(on));
    EXPECT_EQ(ReadSettings(cfg).score_check, on);
  }
}

TEST(ProgramSettings, TheDataDirectorysRefusalsAreTold) {
  TestApp t;
  std::filesystem::create_directories(t.Path("data"));
  t.WriteFile("data/kalvado.cfg", "printer = |lp\npublish_command = true\ntable_server = 0.0.0.0:80\npaper = letter\n");
  Env env(std::vector<std::string>{});
  const ProgramSettings s = ReadSettings(LoadConfig(t.Path("data"), env.get()));
  EXPECT_EQ(s.refused_printer.value_or(""), "|lp");
  EXPECT_TRUE(s.publish_command_refused);
  EXPECT_TRUE(s.table_server_refused);
  EXPECT_FALSE(s.printer || s.publish_command || s.table_server);
  EXPECT_EQ(s.paper.value_or(""), "letter") << "a setting the directory may give is taken";
}
