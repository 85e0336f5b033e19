// Publishing the tournament of 1998 on disk (tests/store/store_fixture.h,
// last round 3): from the menu command and from the real binary's command
// line, with the pages that come out and those that do not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "deals/deal_build.h"
#include "platform/term_keys.h"
#include "reports/publish_command.h"
#include "shell/open_tournament.h"
#include "shell/startup.h"
#include "store/records.h"
#include "store/store_fixture.h"
#include "support/test_app.h"

namespace {

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
  return names;
}

// A deal set of 14 boards, each a full pack, the first six scored.
void WriteDeals(TestApp& t) {
  std::string cards;
  DealRandom random{1998};
  for (int b = 1; b <= 14; ++b) {
    DealCards d = BuildBoard(random);
    d.scored = b <= 6 ? 1 : 0;
    const auto bytes = EncodeDealCards(d);
    cards.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  t.WriteFile("statist.98", cards);
  t.WriteFile("boards.98", std::string(14 * kDealPictureSize, ' '));
}

int RunBinary(const TestApp& t, const std::string& args) {
  const std::string cmd = "cd '" + t.dir.string() + "' && '" KALVADO_BINARY "' --publish " + args + " 2>err.txt";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::set<std::string> kPlayedSite = {
    "style.css",   "index.html",  "round-1.html",  "round-2.html", "round-3.html", "cross.html",
    "pair-1.html", "pair-2.html", "pair-3.html",   "pair-4.html",  "pair-5.html",  "pair-6.html",
    "pair-7.html", "pair-8.html", "movement.html", "seating.html", "deals.html",
    // a page for each board of the three complete rounds
    "board-1.html", "board-2.html", "board-3.html", "board-4.html", "board-5.html", "board-6.html"};

TEST(PublishCommand, TheMenuWritesTheSiteIntoTheFolderTyped) {
  TestApp t;
  WriteTournamentFiles(t);
  WriteDeals(t);
  StartUp(t.app, uint16_t{1998});
  OpenTournament(t.app, true);
  t.io.Press(kEnter);  // the folder offered: html
  t.io.Press(kEnter);  // the notice
  PublishCommand(t.app, t.app, t.app.config);
  EXPECT_TRUE(t.Shows("Опубликовано страниц: 22, каталог html"));
  EXPECT_EQ(FilesIn(t.dir / "html"), kPlayedSite);
  // The hand records of the three complete rounds only.
  const std::string deals = t.ReadFile("html/deals.html");
  EXPECT_NE(deals.find("id=\"b6\""), std::string::npos);
  EXPECT_EQ(deals.find("id=\"b7\""), std::string::npos);
}

TEST(PublishCommand, BeforePlayTheMenuAsksAndTheAnswerIsNoByDefault) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    TestApp t;
    std::string inf = InfBytes();
    inf.replace(0, 2, Word(0));  // no round entered
    WriteTournamentFiles(t);
    t.WriteFile("Inf.98", inf);
    WriteDeals(t);
    StartUp(t.app, uint16_t{1998});
    OpenTournament(t.app, true);
    t.io.Press(kEnter);  // html
    if (yes)
      t.io.Type("Y");
    else
      t.io.Press(kEnter);
    t.io.Press(kEnter);  // the notice
    PublishCommand(t.app, t.app, t.app.config);
    EXPECT_TRUE(t.Shows("Результатов нет. Опубликовать рассадку и сдачи"));
    std::set<std::string> want = {"style.css", "index.html"};
    if (yes) want.insert({"seating.html", "deals.html"});
    EXPECT_EQ(FilesIn(t.dir / "html"), want);
  }
}

TEST(PublishCommand, TheMenuRefusesAFolderOutsideTheDataDirectory) {
  TestApp t;
  WriteTournamentFiles(t);
  WriteDeals(t);
  StartUp(t.app, uint16_t{1998});
  OpenTournament(t.app, true);
  for (int k = 0; k < 4; ++k) t.io.Press(kBackspace);
  t.io.Type("../out");
  t.io.Press(kEnter);
  EXPECT_THROW(PublishCommand(t.app, t.app, t.app.config), KeysExhausted);  // the message waits
  EXPECT_FALSE(std::filesystem::exists(t.dir.parent_path() / "out"));
  EXPECT_FALSE(std::filesystem::exists(t.dir / "html"));
}

TEST(PublishCommand, TheCommandLinePublishesAndRefuses) {
  TestApp t;
  WriteTournamentFiles(t);
  WriteDeals(t);
  EXPECT_EQ(RunBinary(t, "98 site"), 0) << t.ReadFile("err.txt");
  EXPECT_EQ(FilesIn(t.dir / "site"), kPlayedSite);
  EXPECT_NE(t.ReadFile("site/index.html").find("Кубок города 1998"), std::string::npos);
  EXPECT_EQ(RunBinary(t, "98"), 0) << t.ReadFile("err.txt");
  EXPECT_EQ(FilesIn(t.dir / "html"), kPlayedSite);

  // No tournament for the year: a message and nothing written.
  EXPECT_NE(RunBinary(t, "1999 other"), 0);
  EXPECT_NE(t.ReadFile("err.txt").find("no tournament for 1999"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(t.dir / "other"));
  EXPECT_EQ(RunBinary(t, "98 a b"), 2);
  EXPECT_EQ(RunBinary(t, "98 --frobnicate"), 2);

  // Before play: the front page only, unless the option asks for more.
  std::string inf = InfBytes();
  inf.replace(0, 2, Word(0));
  t.WriteFile("Inf.98", inf);
  EXPECT_EQ(RunBinary(t, "98 before"), 0) << t.ReadFile("err.txt");
  EXPECT_EQ(FilesIn(t.dir / "before"), (std::set<std::string>{"style.css", "index.html"}));
  EXPECT_EQ(RunBinary(t, "98 asked --before-play"), 0) << t.ReadFile("err.txt");
  EXPECT_EQ(FilesIn(t.dir / "asked"), (std::set<std::string>{"style.css", "index.html", "seating.html", "deals.html"}));
  EXPECT_NE(t.ReadFile("asked/deals.html").find("id=\"b14\""), std::string::npos);
}

}  // namespace
