// The results of the 1998 tournament on disk (tests/store/store_fixture.h)
// exported by the real binary's command line to PBN and USEBIO, and to
// USEBIO from the menu command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "deals/deal_build.h"
#include "deals/pbn.h"
#include "platform/config.h"
#include "platform/term_keys.h"
#include "reports/publish_command.h"
#include "reports/site_upload.h"
#include "reports/usebio.h"
#include "shell/open_tournament.h"
#include "shell/startup.h"
#include "store/records.h"
#include "store/store_fixture.h"
#include "support/test_app.h"

namespace {

// A deal set of 14 boards, the first six scored; board 3's table 2 seats
// pairs 3 and 6, who played 4S by South making ten tricks (420).
std::vector<DealCards> WriteEvent(TestApp& t) {
  WriteTournamentFiles(t);
  std::string cards;
  std::vector<DealCards> deals;
  DealRandom random{1998};
  for (int b = 1; b <= 14; ++b) {
    DealCards d = BuildBoard(random);
    d.scored = b <= 6 ? 1 : 0;
    deals.push_back(d);
    const auto bytes = EncodeDealCards(d);
    cards.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  t.WriteFile("statist.98", cards);
  t.WriteFile("boards.98", std::string(14 * kDealPictureSize, ' '));
  std::string results = t.ReadFile("deals.98");
  results[9 * 24] = 3;
  results[9 * 24 + 1] = 6;
  const std::string contract = "4\x06 \x06 \x05" "A 10";  // "4S S CA 10" with the suit signs
  results.replace(9 * 24 + 7, contract.size(), contract);
  results[9 * 24 + 6] = static_cast<char>(contract.size());
  t.WriteFile("deals.98", results);
  return deals;
}

// A command run in the data directory; its exit code, its errors in err.txt.
int Shell(const TestApp& t, const std::string& command) {
  const std::string cmd = "cd '" + t.dir.string() + "' && " + command + " 2>err.txt";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
int Kalvado(const TestApp& t, const std::string& args) { return Shell(t, "'" KALVADO_BINARY "' " + args); }

TEST(ExportResults, PbnCarriesTheResultsAndImportsAsTheSameDeals) {
  TestApp t;
  const std::vector<DealCards> deals = WriteEvent(t);
  ASSERT_EQ(Kalvado(t, "--export-pbn 98 event.pbn"), 0) << t.ReadFile("err.txt");
  const std::string pbn = t.ReadFile("event.pbn");
  const PbnDeals back = ReadPbnDeals(pbn);
  ASSERT_TRUE(back.error.empty());
  ASSERT_EQ(back.deals.size(), deals.size());
  for (size_t k = 0; k < deals.size(); ++k) EXPECT_EQ(back.deals[k].cards, deals[k].cards);
  // Board 3, round 2, table 2; nobody else has a played table on record.
  const std::string row = " 2  2  3  6 4S    S 10   420  -420  -3   3\r\n";
  EXPECT_NE(pbn.find("[Board \"3\"]"), std::string::npos);
  EXPECT_NE(pbn.find(row), std::string::npos) << pbn.substr(pbn.find("[Board \"3\"]"), 2000);
  EXPECT_GT(pbn.find(row), pbn.find("[Board \"3\"]"));
  EXPECT_LT(pbn.find(row), pbn.find("[Board \"4\"]"));
  // The standings after the three rounds: pair 1's 20 VP first.
  EXPECT_NE(pbn.find("[TotalScoreTable \"Rank\\2R;PairId\\2R;Names\\40L;TotalScoreVP\\7R\"]\r\n"
                     " 1  1 \"Smith - Jones | Riga\"" + std::string(21, ' ') + "20.00\r\n"),
            std::string::npos)
      << pbn.substr(std::min(pbn.size(), pbn.find("[TotalScoreTable")), 600);
}

TEST(ExportResults, UsebioFromTheCommandLineAndTheMenu) {
  TestApp t;
  WriteEvent(t);
  ASSERT_EQ(Kalvado(t, "--export-usebio 98 event.xml"), 0) << t.ReadFile("err.txt");
  const std::string xml = t.ReadFile("event.xml");
  if (std::filesystem::exists("/usr/bin/xmllint")) {
    EXPECT_EQ(Shell(t, "xmllint --noout event.xml"), 0) << t.ReadFile("err.txt");
  }
  EXPECT_NE(xml.find("<NS_PAIR_NUMBER>3</NS_PAIR_NUMBER>\n        <EW_PAIR_NUMBER>6</EW_PAIR_NUMBER>\n"
                     "        <CONTRACT>4S</CONTRACT>\n        <PLAYED_BY>S</PLAYED_BY>\n        <TRICKS>10</TRICKS>\n"
                     "        <SCORE>420</SCORE>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<EVENT_DESCRIPTION>Кубок города</EVENT_DESCRIPTION>"), std::string::npos);
  // Refusals: no tournament, a data file, no file named.
  EXPECT_EQ(Kalvado(t, "--export-usebio 1999 other.xml"), 1);
  EXPECT_NE(t.ReadFile("err.txt").find("no tournament for 1999"), std::string::npos);
  const std::string results = t.ReadFile("deals.98");
  EXPECT_EQ(Kalvado(t, "--export-usebio 98 deals.98"), 2);
  EXPECT_EQ(t.ReadFile("deals.98"), results);
  EXPECT_EQ(Kalvado(t, "--export-usebio"), 2);

  StartUp(t.app, uint16_t{1998});
  OpenTournament(t.app, true);
  t.io.Type("menu.xml");
  t.io.Press(kEnter);
  t.io.Press(kEnter);  // the notice
  ExportUsebioCommand(t.app, t.app);
  EXPECT_TRUE(t.Shows("Записан файл USEBIO menu.xml"));
  EXPECT_EQ(t.ReadFile("menu.xml"), xml);
}

}  // namespace

namespace {

// The user's own configuration file, in a folder of the test given as XDG_CONFIG_HOME.
std::string UserConfig(TestApp& t, const std::string& text) {
  std::filesystem::create_directories(t.dir / "home" / "kalvado");
  t.WriteFile("home/kalvado/kalvado.cfg", text);
  return "XDG_CONFIG_HOME='" + (t.dir / "home").string() + "' ";
}

TEST(SiteUpload, TheFolderIsOneShellWordWhateverItsName) {
  TestApp t;
  const std::filesystem::path site = t.dir / "a'b; touch pwned $(touch pwned2) `touch pwned3`";
  std::filesystem::create_directories(site);
  Config cfg;
  cfg.values["publish_command"] = "printf '<%s>\\n' {dir} {dir}/";
  const UploadOutcome up = UploadSite(cfg, t.dir, site);
  EXPECT_TRUE(up.ran);
  EXPECT_EQ(up.code, 0);
  EXPECT_EQ(t.ReadFile("publish.log"), "<" + site.string() + ">\n<" + site.string() + "/>\n");
  for (const char* f : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(std::filesystem::exists(t.dir / f)) << f;
  // No command set: nothing runs.
  EXPECT_FALSE(UploadSite(Config{}, t.dir, site).ran);
}

TEST(SiteUpload, OnlyTheUsersOwnCommandRunsOncePerPublication) {
  TestApp t;
  WriteEvent(t);
  // A received data directory's file may not run anything.
  t.WriteFile("kalvado.cfg", "publish_command = touch hijacked\n");
  EXPECT_EQ(Kalvado(t, "--publish 98"), 0) << t.ReadFile("err.txt");
  EXPECT_FALSE(std::filesystem::exists(t.dir / "hijacked"));
  EXPECT_NE(t.ReadFile("err.txt").find("publish_command of the data directory's kalvado.cfg is not taken"),
            std::string::npos);
  const Config refused = LoadConfig(t.dir, nullptr);
  EXPECT_FALSE(ConfigValue(refused, "publish_command"));
  EXPECT_TRUE(PublishCommandRefused(refused));

  // The user's own file: once for each publication, with the site complete.
  const std::string env = UserConfig(t, "publish_command = ls {dir} | wc -l >> uploads.txt\n");
  EXPECT_EQ(Shell(t, env + "'" KALVADO_BINARY "' --publish 98"), 0) << t.ReadFile("err.txt");
  EXPECT_EQ(Shell(t, env + "'" KALVADO_BINARY "' --publish 98 site"), 0) << t.ReadFile("err.txt");
  EXPECT_FALSE(std::filesystem::exists(t.dir / "hijacked"));
  const std::string pages = std::to_string(std::distance(std::filesystem::directory_iterator(t.dir / "html"), {}));
  EXPECT_EQ(t.ReadFile("uploads.txt"), pages + "\n" + pages + "\n");
  // The environment is the user's own as well.
  EXPECT_EQ(Shell(t, "KALVADO_PUBLISH_COMMAND='echo env >> uploads.txt' '" KALVADO_BINARY "' --publish 98"), 0);
  EXPECT_EQ(t.ReadFile("uploads.txt"), pages + "\n" + pages + "\nenv\n");
}

TEST(SiteUpload, AFailureIsToldWithTheLogsLastLineAndTheSiteStays) {
  TestApp t;
  WriteEvent(t);
  const std::string env = UserConfig(t, "publish_command = echo connecting; echo 'host: permission denied' >&2; exit 3\n");
  EXPECT_EQ(Shell(t, env + "'" KALVADO_BINARY "' --publish 98"), 1);
  const std::string err = t.ReadFile("err.txt");
  EXPECT_NE(err.find("publish_command failed (exit code 3): host: permission denied"), std::string::npos) << err;
  EXPECT_EQ(t.ReadFile("publish.log"), "connecting\nhost: permission denied\n");
  EXPECT_TRUE(std::filesystem::exists(t.dir / "html" / "index.html"));
  EXPECT_TRUE(std::filesystem::exists(t.dir / "html" / "board-6.html"));

  // From the menu: the same failure said in a message box.
  StartUp(t.app, uint16_t{1998});
  OpenTournament(t.app, true);
  t.app.config.values["publish_command"] = "echo 'host: permission denied' >&2; exit 3";
  t.io.Press(kEnter);  // the folder offered, html
  EXPECT_THROW(PublishCommand(t.app, t.app, t.app.config), KeysExhausted);  // the message waits
  EXPECT_TRUE(t.Shows("Сайт записан, но загрузка не удалась, код 3: host: permission denied"));
  t.app.config.values["publish_command"] = "true";
  t.io.Press(kEnter);
  t.io.Press(kEnter);  // the notice
  PublishCommand(t.app, t.app, t.app.config);
  EXPECT_TRUE(t.Shows("Опубликовано страниц: 22, каталог html, сайт загружен"));
}

}  // namespace
