/*
 * Checks the PBN commands on whole data directories: import into the year's deal files, export
 * from the menu, and export from the command line, once by running the built program itself. The
 * tests queue the typed answers, run a command and compare boards and statist byte by byte, since
 * a PBN file has to carry a deal set there and back unchanged. Where a command must refuse or is
 * stopped, they also check that no output, temporary or analysis file appears. KeysExhausted marks
 * the point where a message waits for a key that was not queued.
 */
#include <gtest/gtest.h>

#include "deal_fixtures.h"
#include "deals/deal_build.h"
#include "deals/generator.h"
#include "deals/import.h"
#include "deals/pbn.h"
#include "pbn_rules.h"
#include "reports/pbn_export.h"
#include "support/test_app.h"

namespace {

void TypeLine(TestApp& t, const std::string& text) {
  t.io.Type(text);
  t.io.Press(kEnter);
}

// The raw bytes of both deal files, so that one comparison covers pictures and cards together.
std::string DealFiles(const TestApp& t) { return t.ReadFile("boards.100") + "|" + t.ReadFile("statist.100"); }

// The hands follow clockwise from the seat named first, and each lists spades, hearts, diamonds
// and clubs between dots. Here North has all hearts, East diamonds, South clubs and West spades.
const char* const kWholeSuits = "N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...";

}  // namespace

TEST(PbnImportCommand, GeneratedSetExportedAndImportedGivesTheSameFiles) {
  TestApp t;
  t.app.run.CurrentYear = 2000;
  TypeLine(t, "24");  // boards to generate
  ASSERT_TRUE(GenerateDeals(t.app, t.app));
  const std::string generated = DealFiles(t);

  TypeLine(t, "set.pbn");
  EXPECT_THROW(ExportPbnCommand(t.app, t.app), KeysExhausted);  // the notice that the file is written waits
  EXPECT_TRUE(t.Shows("Записан файл PBN set.pbn, сдач: 24"));
  EXPECT_TRUE(t.Shows("Анализ сдач..."));
  EXPECT_TRUE(t.Shows("24 / 24"));
  EXPECT_FALSE(std::filesystem::exists(t.Path("set.pbn.new")));
  EXPECT_GT(t.Size("analysis.100"), 0);

  // Another set in the deal files, then the import brings the generated one back.
  MakeDealSet(t.app, 5);
  // Makes sure the files really differ at this point; otherwise the comparison after the import
  // would pass even if it wrote nothing.
  ASSERT_NE(DealFiles(t), generated);
  // Only the source name is typed. A PBN file always goes into the year's own deal files, so no
  // output name is asked for.
  TypeLine(t, "set.pbn");
  ImportDeals(t.app, t.app);
  EXPECT_EQ(DealFiles(t), generated);
  EXPECT_EQ(t.app.run.DealCount, 24);
  EXPECT_FALSE(t.app.run.NoDealFile);
  EXPECT_EQ(t.app.files.boards.path.filename(), "boards.100");
  EXPECT_EQ(t.app.files.statist.position, 0);
  // Neither file may be left under its temporary ".new" name once the import is done.
  EXPECT_FALSE(std::filesystem::exists(t.Path("boards.100.new")));
  EXPECT_FALSE(std::filesystem::exists(t.Path("statist.100.new")));
}

TEST(PbnImportCommand, HandWrittenFileBecomesTheYearsDeals) {
  TestApp t;
  MakeDealSet(t.app, 3);
  // The name does not end in .pbn, so the format has to be recognised from the content. Both
  // boards are the same deal, told once from West in lower case and once from East, so the
  // expected files hold one record twice.
  t.WriteFile("club.txt",
              "; boards of Tuesday\r\n"
              "[Board \"2\"]\r\n[Deal \"w:akqjt98765432... .akqjt98765432.. ..akqjt98765432. ...akqjt98765432\"]\r\n"
              "\r\n[Board \"1\"]\r\n[Deal \"E:..AKQJT98765432. ...AKQJT98765432 AKQJT98765432... .AKQJT98765432..\"]\r\n");
  TypeLine(t, "club.txt");
  ImportDeals(t.app, t.app);
  const DealCards d = MakeDeal(WholeSuit(1), WholeSuit(2), WholeSuit(3), WholeSuit(4));
  const auto picture = EncodeDealPicture(DrawDealPicture(d));
  const auto cards = EncodeDealCards(d);
  const std::string one_picture(picture.begin(), picture.end()), one_card(cards.begin(), cards.end());
  EXPECT_EQ(t.ReadFile("boards.100"), one_picture + one_picture);
  EXPECT_EQ(t.ReadFile("statist.100"), one_card + one_card);
  // The two imported boards replace the whole earlier set of three; they are not added to it.
  EXPECT_EQ(t.app.run.DealCount, 2);
}

TEST(PbnImportCommand, BadFilesLeaveTheDealFilesAsTheyWere) {
  const std::string game1 = std::string("[Board \"1\"]\n[Deal \"") + kWholeSuits + "\"]\n";
  // Between them the cases show the rules for a whole file: 52 different cards, all four hands
  // given, each board numbered once, and numbers running from 1 without gaps up to 170. In the
  // first case North still has 13 cards, so it is the second spade ace that is reported and not a
  // wrong count.
  struct Case {
    std::string text, message;
  } cases[] = {
      {"% PBN\n[Board \"1\"]\n[Deal \"N:A.AKQJT9876543.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...\"]\n",
       "Сдача 1: карта ♠A два раза"},
      {"% PBN\n[Board \"1\"]\n[Deal \"N:- - - -\"]\n", "Сдача 1: рука N не указана"},
      {game1 + "\n" + game1, "Сдача 1: номер повторяется"},
      {game1 + "\n[Deal \"" + kWholeSuits + "\"]\n", "Строка 4: у сдачи нет номера"},
      {"[Board \"200\"]\n[Deal \"" + std::string(kWholeSuits) + "\"]\n", "Сдача 200: номер больше 170"},
      {"[Board \"2\"]\n[Deal \"" + std::string(kWholeSuits) + "\"]\n", "Нет сдачи 1"},
      {game1 + "[Event \"\x07\"]\n", "Строка 3: это не текстовый файл"},
  };
  for (const auto& c : cases) {
    TestApp t;
    MakeDealSet(t.app, 3);
    const std::string before = DealFiles(t);
    t.WriteFile("bad.pbn", c.text);
    TypeLine(t, "bad.pbn");
    EXPECT_THROW(ImportDeals(t.app, t.app), KeysExhausted) << c.message;  // the message waits
    EXPECT_TRUE(t.Shows(c.message)) << c.message << "\n" << t.Screen();
    // The same import again, now with a key for the message, so that the command runs to its end
    // before the files are compared.
    TypeLine(t, "bad.pbn");
    t.io.Press(' ');
    ImportDeals(t.app, t.app);
    EXPECT_EQ(DealFiles(t), before) << c.message;
    EXPECT_EQ(t.app.run.DealCount, 3);
    // The picture file, the card file and bad.pbn; anything more would be left over from the
    // failed import.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir), {}), 3) << c.message;
  }
}

TEST(PbnExportCommand, EscStopsTheAnalysisAndWritesNothing) {
  TestApp t;
  TypeLine(t, "40");
  ASSERT_TRUE(GenerateDeals(t.app, t.app));
  TypeLine(t, "set.pbn");
  // The key is queued behind the file name, so it is read during the analysis and not as part of
  // the name.
  t.io.Press(kEsc);  // waiting when the bar is drawn
  EXPECT_THROW(ExportPbnCommand(t.app, t.app), KeysExhausted);  // the message waits
  EXPECT_TRUE(t.Shows("Анализ сдач прерван, файл не записан"));
  EXPECT_FALSE(std::filesystem::exists(t.Path("set.pbn")));
  EXPECT_FALSE(std::filesystem::exists(t.Path("analysis.100")));
}

TEST(PbnExportCommand, RefusesToWriteOverTheYearsFiles) {
  // Names are compared without regard to case or a leading "./", and files that do not exist yet,
  // such as kalvado.cfg here, are refused as well. An empty name is also refused.
  for (const char* name : {"boards.100", "STATIST.100", "analysis.100", "Inf.100", "kalvado.cfg", "./deals.100",
                           "../out.pbn", "/tmp/out.pbn", ""}) {
    TestApp t;
    MakeDealSet(t.app, 2);
    const std::string before = DealFiles(t);
    TypeLine(t, name);
    t.io.Press(' ');
    ExportPbnCommand(t.app, t.app);
    EXPECT_EQ(DealFiles(t), before) << name;
    // The refusal must come before the analysis, or its result file would be there.
    EXPECT_FALSE(std::filesystem::exists(t.Path("analysis.100"))) << name;
    EXPECT_TRUE(t.io.keys.empty()) << name;  // the refusal's message took its key
  }
}

TEST(PbnExportCommandLine, WritesTheYearsDealsOrSaysWhyNot) {
  TestApp t;
  TypeLine(t, "3");
  // The suffix is set before the deals are generated, so that they are written as boards.98 and
  // statist.98, where the export for 1998 looks for them.
  t.app.run.YearSuffix = ".98";
  ASSERT_TRUE(GenerateDeals(t.app, t.app));
  // The title is stored in code page 866 with spaces around it; the Event tag below has it trimmed
  // and in UTF-8.
  t.WriteFile("header.98", Cp866("  Кубок \r\n"));
  // The current year is not the year of the deals, so the exported date has a year but question
  // marks for month and day.
  const DateTime today{2026, 12, 23, 0, 0, 0, 0};
  std::string message;
  EXPECT_EQ(ExportPbnFromCommandLine(t.dir, 1998, today, "out.pbn", message), 0) << message;
  const std::string text = t.ReadFile("out.pbn");
  EXPECT_NE(text.find("[Event \"Кубок\"]\r\n[Site \"?\"]\r\n[Date \"1998.??.??\"]"), std::string::npos);
  EXPECT_NE(text.find("[Board \"3\"]"), std::string::npos);
  const PbnDeals back = ReadPbnDeals(text);
  ASSERT_EQ(back.error, "");
  std::string cards;
  for (const DealCards& d : back.deals) {
    const auto r = EncodeDealCards(d);
    cards.append(r.begin(), r.end());
  }
  EXPECT_EQ(cards, t.ReadFile("statist.98"));

  EXPECT_NE(ExportPbnFromCommandLine(t.dir, 1999, today, "out2.pbn", message), 0);
  EXPECT_NE(message.find("no deals for 1999"), std::string::npos) << message;
  EXPECT_NE(ExportPbnFromCommandLine(t.dir, 1998, today, "boards.98", message), 0);
  EXPECT_NE(ExportPbnFromCommandLine(t.dir, 1998, today, ".kalvado.lock", message), 0);
  EXPECT_NE(ExportPbnFromCommandLine(t.dir, 1998, today, "", message), 0);
  std::filesystem::create_directory(t.dir / "sub");
  // Unlike the menu command, the command line takes a path that leads out of the data directory.
  // The call fails only because "sub" has no deals, which is why the message must not speak of
  // refusing.
  EXPECT_EQ(ExportPbnFromCommandLine(t.dir / "sub", 1998, today, "../out3.pbn", message), 1);  // no deals there
  EXPECT_EQ(message.find("refusing"), std::string::npos) << message;
  EXPECT_NE(ExportPbnFromCommandLine(t.dir, 1998, today, "no/such/dir/x.pbn", message), 0);
  EXPECT_FALSE(std::filesystem::exists(t.Path("out2.pbn")));
}

TEST(PbnExportCommandLine, TheProgramWritesAFileThatKeepsTheExportRules) {
  TestApp t;
  t.app.run.YearSuffix = ".98";
  TypeLine(t, "20");
  ASSERT_TRUE(GenerateDeals(t.app, t.app));
  // The program started below is a separate process that opens these files by itself, so they are
  // closed here first.
  CloseRecords(t.app.files.boards);
  CloseRecords(t.app.files.statist);
  // The shell changes to the data directory, so the relative names are resolved there. The year is
  // given as two digits: 98 stands for 1998, and 99 is reported as 1999 further down.
  const std::string run = "cd '" + t.dir.string() + "' && '" KALVADO_BINARY "' --export-pbn 98 hands.pbn 2>err.txt";
  ASSERT_EQ(std::system(run.c_str()), 0) << t.ReadFile("err.txt");
  const std::string text = t.ReadFile("hands.pbn");
  EXPECT_EQ(ExportRuleBroken(text), "");
  EXPECT_EQ(ReadPbnDeals(text).deals.size(), 20u);
  EXPECT_GT(t.Size("analysis.98"), 0);
  // No deals of 1999: a message and a non-zero code, no file.
  const std::string refused = "cd '" + t.dir.string() + "' && '" KALVADO_BINARY "' --export-pbn 99 x.pbn 2>err.txt";
  EXPECT_NE(std::system(refused.c_str()), 0);
  EXPECT_NE(t.ReadFile("err.txt").find("no deals for 1999"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(t.Path("x.pbn")));
}

TEST(PbnExportCommand, NamesOutsideTheDataDirectoryAndTheLockAreRefused) {
  // Both names with ".." lead to set.pbn in the parent directory, the path checked below.
  for (const char* name : {"../set.pbn", "/tmp/set.pbn", "in/../../set.pbn", ".kalvado.lock"}) {
    TestApp t;
    MakeDealSet(t.app, 2);
    TypeLine(t, name);
    EXPECT_THROW(ExportPbnCommand(t.app, t.app), KeysExhausted) << name;  // the message waits
    EXPECT_TRUE(t.Shows(name)) << t.Screen();
    EXPECT_FALSE(std::filesystem::exists(t.dir.parent_path() / "set.pbn")) << name;
    EXPECT_FALSE(std::filesystem::exists("/tmp/set.pbn")) << name;
    EXPECT_FALSE(std::filesystem::exists(t.Path("analysis.100"))) << name;
  }
}

TEST(PbnExportCommand, AnExistingFileIsReplacedOnlyOnYes) {
  for (const uint8_t answer : {uint8_t{kEnter}, uint8_t{'Y'}}) {
    TestApp t;
    MakeDealSet(t.app, 2);
    t.WriteFile("set.pbn", "my own file");
    TypeLine(t, "set.pbn");
    t.io.Press(answer);
    // After Y the export goes on to its notice, which finds no key left. After Enter it returns at
    // once without a further message.
    if (answer == 'Y') {
      EXPECT_THROW(ExportPbnCommand(t.app, t.app), KeysExhausted);  // the notice of the written file waits
    } else {
      ExportPbnCommand(t.app, t.app);
    }
    EXPECT_TRUE(t.Shows("Файл set.pbn уже есть. Переписать его (Y/N) ?")) << t.Screen();
    if (answer == 'Y') {
      EXPECT_NE(t.ReadFile("set.pbn").find("[Deal "), std::string::npos);
    } else {
      EXPECT_EQ(t.ReadFile("set.pbn"), "my own file");
    }
  }
}
