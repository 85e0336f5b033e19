/*
 * Checks the import of a text file of drawn deals, from the conversion of a single line up to
 * whole runs of the command on a data directory. The command tests queue file names and key
 * presses first, run the command, then compare the deal count, the screen and the bytes on disk.
 * When the queue runs dry the command throws KeysExhausted, which the tests use to stop it while a
 * message is still on the screen. Fifteen source lines make one board, and one board takes 555
 * bytes in the picture file.
 */
#include <gtest/gtest.h>

#include "deal_fixtures.h"
#include "deals/import.h"
#include "deals/view_delete.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "support/full_disk.h"
#include "support/test_app.h"

namespace {

// A source of `n` lines: line i reads "line i" with a spade sign.
std::string Source(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "     $ line " + std::to_string(i) + "\r\n";
  return text;
}

// Both answers are queued before the command starts, in the order it asks for them. Further keys,
// such as a confirmation, must be queued after this call.
void Names(TestApp& t, const std::string& source, const std::string& output) {
  t.io.Type(source);
  t.io.Press(kEnter);
  t.io.Type(output);
  t.io.Press(kEnter);
}

// The text may have at most 36 characters; with more, the unsigned subtraction wraps round and the
// string constructor throws.
std::string Row36(const std::string& text) { return text + std::string(36 - text.size(), ' '); }

}  // namespace

TEST(ImportLine, CutConvertedPadded) {
  // A line of 9 characters gives a blank row and one of 13 is kept, whatever signs it holds. The
  // signs & @ # $ become the bytes 5, 4, 3 and 6, and each result is exactly 36 characters long,
  // even for an empty line.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"   $ AKQJ", std::string(36, ' ')},                    // 9 characters: blank
      {"          $ AKQJ", Row36("          \x06 AKQJ")},      // 16 characters: kept
      {"& @ # $ x", std::string(36, ' ')},
      {"  & @ # $ xyz", Row36("  \x05 \x04 \x03 \x06 xyz")},
      {std::string(30, ' ') + "$ AKQJX98", std::string(30, ' ') + "\x06 AKQJ"},  // cut at 36
      {"", std::string(36, ' ')},
  };
  for (const auto& c : cases) EXPECT_EQ(ImportLine(c.in), c.out) << c.in;
}

// 31 lines are two full groups of 15 and one line over; the odd line is left out and is no error.
TEST(ImportDeals, ThirtyOneLinesGiveTwoBoards) {
  TestApp t;
  MakeDealSet(t.app, 4);
  const std::string cards = t.ReadFile("statist.100");
  t.WriteFile("deals.txt", Source(31));
  Names(t, "deals.txt", "imported.dat");
  ImportDeals(t.app, t.app);
  EXPECT_EQ(t.app.run.DealCount, 2);
  std::string expected;
  // A stored row is 37 bytes: 0x24, which is 36, the length of the text, and then the padded text.
  // Two boards are 30 such rows, 1110 bytes.
  for (int i = 1; i <= 30; ++i) expected += '\x24' + Row36("     \x06 line " + std::to_string(i));
  EXPECT_EQ(t.ReadFile("imported.dat"), expected);
  // The output is now the picture file, open at its start; the cards are untouched.
  EXPECT_EQ(t.app.files.boards.path.filename(), "imported.dat");
  EXPECT_EQ(t.app.files.boards.position, 0);
  EXPECT_EQ(RecordCount(t.app.files.boards), 2);
  EXPECT_EQ(t.ReadFile("statist.100"), cards);
  EXPECT_TRUE(t.Shows("100%"));
}

TEST(ImportDeals, NamesAreRelativeToTheDataDirectory) {
  TestApp t;
  std::filesystem::create_directory(t.dir / "in");
  // Exactly 15 lines, the smallest source that is accepted, make one record of 15 x 37 = 555
  // bytes.
  t.WriteFile("in/deals.txt", Source(15));
  Names(t, "in/deals.txt", "boards.100");
  ImportDeals(t.app, t.app);
  EXPECT_EQ(t.app.run.DealCount, 1);
  EXPECT_EQ(t.Size("boards.100"), 555);
}

TEST(ImportDeals, RefusedSourcesCreateNothing) {
  struct Case {
    const char* what;
    int lines;  // -1: no such file
  } cases[] = {{"fourteen lines", 14}, {"empty", 0}, {"missing", -1}};
  for (const auto& c : cases) {
    // Each source is tried twice. Here no key is left for the message, so the exception stops the
    // command with the text still on the screen.
    TestApp t;
    MakeDealSet(t.app, 3);
    const std::string before = t.ReadFile("boards.100");
    if (c.lines >= 0) t.WriteFile("deals.txt", Source(c.lines));
    t.io.Type("deals.txt");
    t.io.Press(kEnter);
    EXPECT_THROW(ImportDeals(t.app, t.app), KeysExhausted) << c.what;  // the message waits
    EXPECT_TRUE(t.Shows(c.lines < 0 ? "Не удалось открыть файл deals.txt" : "меньше 15 строк")) << c.what;

    // The second run has a key to dismiss the message, so the command returns normally and the
    // state it leaves behind can be checked.
    TestApp u;
    MakeDealSet(u.app, 3);
    if (c.lines >= 0) u.WriteFile("deals.txt", Source(c.lines));
    u.io.Type("deals.txt");
    u.io.Press(kEnter);
    u.io.Press(' ');
    ImportDeals(u.app, u.app);
    EXPECT_EQ(u.app.run.DealCount, 3) << c.what;
    EXPECT_EQ(u.ReadFile("boards.100"), before);
    EXPECT_TRUE(IsOpen(u.app.files.boards));
    // The data directory holds the picture and card files, plus deals.txt where the case wrote
    // one. A higher count would mean that the refused import had created a file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(u.dir), {}), c.lines < 0 ? 2 : 3);
  }
}

TEST(ImportDeals, OutputThatCannotBeCreatedEndsTheCommand) {
  // Neither a name that cannot be created nor a file that must be kept.
  for (const char* output : {"no/such/dir/out", "statist.100", "./STATIST.100", "in/../statist.100", "deals.100",
                             "Tabl.100", "tours.100", "penalty.100", "names.100", "inf.100", "deals.txt", "BRD", "tmp1", "stat98.txt",
                             "kalvado.cfg"}) {
    TestApp t;
    MakeDealSet(t.app, 3);
    // With this directory present, in/../statist.100 is a path that really leads to the card file,
    // so comparing names as plain text would not catch it.
    std::filesystem::create_directory(t.dir / "in");
    t.WriteFile("deals.txt", Source(30));
    // Each file holds its own stem as content, so a write to one of them changes the joined bytes
    // compared below.
    for (const char* stem : {"deals", "Tabl", "tours", "penalty", "names", "Inf"})
      t.WriteFile(std::string(stem) + ".100", stem);
    auto all = [&] {
      std::string bytes = t.ReadFile("boards.100") + t.ReadFile("statist.100") + t.ReadFile("deals.txt");
      for (const char* stem : {"deals", "Tabl", "tours", "penalty", "names", "Inf"})
        bytes += t.ReadFile(std::string(stem) + ".100");
      return bytes;
    };
    const std::string before = all();
    Names(t, "deals.txt", output);
    t.io.Press(' ');  // the message
    ImportDeals(t.app, t.app);
    // An accepted output would give 2 here, since the source has 30 lines; 3 is the count of the
    // set made at the start.
    EXPECT_EQ(t.app.run.DealCount, 3) << output;
    EXPECT_EQ(all(), before) << output;
    EXPECT_EQ(t.app.files.boards.path.filename(), "boards.100");
  }
}

TEST(ImportDeals, DeletionAfterAnImportWorksOnTheImportedFile) {
  TestApp t;
  MakeDealSet(t.app, 3);
  const std::string generated = t.ReadFile("boards.100");
  const std::string generated_cards = t.ReadFile("statist.100");
  std::filesystem::create_directory(t.dir / "in");
  t.WriteFile("deals.txt", Source(30));
  // The output is not the year's picture file, so the cards in statist.100 do not belong to these
  // boards and the deletion must not touch them.
  Names(t, "deals.txt", "in/out.dat");
  ImportDeals(t.app, t.app);
  ASSERT_EQ(t.app.run.DealCount, 2);

  t.app.config.values["deletion_key"] = "x";
  t.io.Press('x');
  t.io.Press(kEsc);    // board 1 dropped
  t.io.Press(kEnter);  // board 2 kept
  DeleteDeals(t.app, t.app, t.app.config);
  EXPECT_EQ(t.app.run.DealCount, 1);
  EXPECT_EQ(t.ReadFile("in/out.dat").substr(0, 37), '\x24' + Row36("     \x06 line 16"));  // former board 2
  EXPECT_EQ(t.Size("in/out.dat"), 555);
  // The generated set keeps its pictures and all its cards.
  EXPECT_EQ(t.ReadFile("boards.100"), generated);
  EXPECT_EQ(t.ReadFile("statist.100"), generated_cards);
  EXPECT_FALSE(FileExists(t.dir, "tmp1"));
  EXPECT_TRUE(IsOpen(t.app.files.statist));
  EXPECT_EQ(t.app.files.statist.position, 0);
}

TEST(ImportDeals, DeletionOfPicturesImportedAsTheYearsFileRenumbersTheCards) {
  TestApp t;
  MakeDealSet(t.app, 3);
  t.WriteFile("deals.txt", Source(30));
  // The name differs from boards.100 only in case and still counts as the year's picture file,
  // which ties the card file to the imported boards.
  Names(t, "deals.txt", "BOARDS.100");
  ImportDeals(t.app, t.app);
  ASSERT_EQ(t.app.run.DealCount, 2);

  t.app.config.values["deletion_key"] = "x";
  t.io.Press('x');
  t.io.Press(kEsc);    // board 1 dropped
  t.io.Press(kEnter);  // board 2 kept
  DeleteDeals(t.app, t.app, t.app.config);
  EXPECT_EQ(t.Size("BOARDS.100"), 555);
  EXPECT_FALSE(FileExists(t.dir, "tmp1"));
  // Only the cards of board 2 remain. Record 1 went with its board, and record 3 had no picture
  // after the import of two boards.
  const auto kept = EncodeDealCards(NumberedCards(2));
  EXPECT_EQ(t.ReadFile("statist.100"), std::string(kept.begin(), kept.end()));
}

TEST(ImportDeals, NamesLeadingOutOfTheDataDirectoryAreRefusedWithTheReason) {
  struct Case {
    std::string source, output;
    const char* shown;
  } cases[] = {
      {"deals.txt", "../outside.dat", "не допускается: ../outside.dat"},
      {"deals.txt", "in/../../outside.dat", "не допускается"},
      {"deals.txt", "/tmp/outside.dat", "а не полный путь: /tmp/outside.dat"},
      {"deals.txt", ".kalvado.lock", "служебный файл программы"},
      {"deals.txt", "Kalvado.cfg", "служебный файл программы"},
      {"deals.txt", "away/outside.dat", "вне каталога данных"},
      {"../deals.txt", "out.dat", "не допускается: ../deals.txt"},
      {"away/deals.txt", "out.dat", "вне каталога данных"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + " -> " + c.output);
    TestApp t;
    MakeDealSet(t.app, 3);
    // A sibling of the data directory, reached from inside it through the link "away". Names
    // through that link contain no ".." and are not absolute, so they can be refused only by
    // following the link.
    const std::filesystem::path outside = t.dir.string() + "-elsewhere";
    std::filesystem::create_directory(outside);
    // Removes the outside directory at the end of each pass, also when an exception leaves the
    // loop body.
    struct Gone {
      std::filesystem::path p;
      ~Gone() { std::filesystem::remove_all(p); }
    } gone{outside};
    std::filesystem::create_directory(t.dir / "in");
    std::filesystem::create_directory_symlink(outside, t.dir / "away");
    t.WriteFile("deals.txt", Source(30));
    t.WriteFile("away/deals.txt", Source(30));
    const std::string before = t.ReadFile("boards.100");
    t.io.Type(c.source);
    t.io.Press(kEnter);
    // In the cases with out.dat it is the source that is refused, before an output name is asked
    // for, so none is typed.
    if (c.output != "out.dat") {
      t.io.Type(c.output);
      t.io.Press(kEnter);
    }
    EXPECT_THROW(ImportDeals(t.app, t.app), KeysExhausted);  // the message waits
    EXPECT_TRUE(t.Shows(c.shown)) << t.Screen();
    EXPECT_EQ(t.ReadFile("boards.100"), before);
    EXPECT_EQ(t.app.run.DealCount, 3);
    EXPECT_FALSE(std::filesystem::exists(t.dir.parent_path() / "outside.dat"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/outside.dat"));
    // The one entry is the deals.txt written through the link above; a second one would be an
    // output that got out.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}), 1);
  }
}

TEST(ImportDeals, AnExistingFileOfTheDirectorIsReplacedOnlyOnYes) {
  // Enter counts as a refusal just like N; only Y lets the file be replaced.
  for (const uint8_t answer : {uint8_t{kEnter}, uint8_t{'N'}, uint8_t{'Y'}}) {
    TestApp t;
    MakeDealSet(t.app, 3);
    t.WriteFile("deals.txt", Source(30));
    t.WriteFile("notes.txt", "my notes");
    Names(t, "deals.txt", "notes.txt");
    t.io.Press(answer);
    ImportDeals(t.app, t.app);
    EXPECT_TRUE(t.Shows("Файл notes.txt уже есть. Переписать его (Y/N) ?")) << t.Screen();
    if (answer == 'Y') {
      EXPECT_EQ(t.Size("notes.txt"), 2 * 555);
      EXPECT_EQ(t.app.run.DealCount, 2);
    } else {
      EXPECT_EQ(t.ReadFile("notes.txt"), "my notes");
      EXPECT_EQ(t.app.run.DealCount, 3);
      EXPECT_EQ(t.app.files.boards.path.filename(), "boards.100");
    }
  }
  // The year's own picture file is the import's usual output: no question.
  TestApp t;
  MakeDealSet(t.app, 3);
  t.WriteFile("deals.txt", Source(15));
  // No answer is queued, so a question here would end the test with KeysExhausted.
  Names(t, "deals.txt", "BOARDS.100");
  ImportDeals(t.app, t.app);
  EXPECT_EQ(t.app.run.DealCount, 1);
  EXPECT_FALSE(t.Shows("уже есть"));
}

TEST(ImportDeals, AFullDiskLeavesThePictureFileAndSaysSo) {
  TestApp t;
  MakeDealSet(t.app, 3);
  const std::string before = t.ReadFile("boards.100");
  // 40 boards need 40 x 555 = 22200 bytes, far more than the limit below lets through. The source
  // is written before the limit is set.
  t.WriteFile("deals.txt", Source(15 * 40));
  Names(t, "deals.txt", "boards.100");
  {
    FileSizeLimit limit(4000);
    EXPECT_THROW(ImportDeals(t.app, t.app), KeysExhausted);  // the message waits
  }
  EXPECT_TRUE(t.Shows("Файл сдач не записан, прежний файл сохранен: boards.100")) << t.Screen();
  EXPECT_EQ(t.ReadFile("boards.100"), before);
  EXPECT_EQ(t.app.run.DealCount, 3);
  EXPECT_TRUE(IsOpen(t.app.files.boards));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir), {}), 3);  // nothing half-written left
}

TEST(ImportDeals, AYearWithoutDealsStartsFromImportedOnes) {
  TestApp t;
  StartUp(t.app, uint16_t{1998});
  ASSERT_TRUE(t.app.run.NoDealFile);
  t.WriteFile("deals.txt", Source(30));
  Names(t, "deals.txt", "boards.98");
  // Choice 48 runs the import through the dispatcher, which must let it pass although NoDealFile
  // is set. The empty key queue afterwards shows that both names were read.
  DispatchChoice(t.app, {48, kEnter});  // not refused for want of a deal file
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_FALSE(t.app.run.NoDealFile);
  EXPECT_EQ(t.app.run.DealCount, 2);
  EXPECT_EQ(t.Size("boards.98"), 2 * 555);
  // Blank card records beside the pictures, one a board, none scored.
  EXPECT_EQ(t.ReadFile("statist.98"), std::string(2 * 53, '\0'));
  // The next run finds a deal set.
  TestApp again;
  for (const char* name : {"boards.98", "statist.98"}) again.WriteFile(name, t.ReadFile(name));
  StartUp(again.app, uint16_t{1998});
  EXPECT_FALSE(again.app.run.NoDealFile);
  EXPECT_EQ(again.app.run.DealCount, 2);
}

TEST(ImportDeals, AnExistingCardFileIsLeftAsItIs) {
  TestApp t;
  StartUp(t.app, uint16_t{1998});
  // Written after StartUp, so the year still counts as one without deals. The five records stay
  // five although one board is imported: blank cards are made only where there is no card file.
  t.WriteFile("statist.98", std::string(5 * 53, '\x07'));  // a card file without its pictures
  t.WriteFile("deals.txt", Source(15));
  Names(t, "deals.txt", "boards.98");
  DispatchChoice(t.app, {48, kEnter});
  EXPECT_EQ(t.ReadFile("statist.98"), std::string(5 * 53, '\x07'));
}
