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
