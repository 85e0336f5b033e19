// The year's files under hostile conditions. A full disk during result entry
// and during the creation of a tournament: the program says what failed and
// goes on with what it has in memory, nothing stored changes, and a later
// save writes what was left over. A year file that is a link out of the data
// directory: the opening refuses it, naming it, and nothing is written there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "entry/round_entry.h"
#include "platform/files.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "support/event_fixture.h"
#include "support/full_disk.h"

namespace {

using event_test::CreateEvent;
using event_test::Word;

// Every file of the directory, hidden ones included.
std::map<std::string, std::string> Directory(const TestApp& t) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(t.dir))
    files[e.path().filename().string()] = t.ReadFile(e.path().filename().string());
  return files;
}

void TypeSheet(TestApp& t, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    t.io.Type(text);
    t.io.Press(kEnter);
  }
  t.io.Press(kEnter);
}

}  // namespace

TEST(FullDiskDuringEntry, ABoardThatCannotBeSavedIsSaidAndKeptAndTheExitSavesIt) {
  TestApp t;
  CreateEvent(t, "8", "2");
  const auto before = Directory(t);
  t.io.Press(kEnter);  // board 1
  TypeSheet(t, {"42", "45", "-5", "0"});
  {
    FileSizeLimit full(0);  // not one byte more reaches any file
    EXPECT_THROW(EnterRound(EntryOf(t.app), 1), KeysExhausted);  // the message waits: the program goes on
  }
  EXPECT_TRUE(t.Shows("Результаты сдачи 1 не записаны: deals.98")) << t.Screen();
  EXPECT_EQ(Directory(t), before) << "nothing stored changed, nothing left beside";
  EXPECT_EQ(t.app.tour.grid.at(1, 2).score, 450) << "the results stay in memory";
  EXPECT_EQ(t.app.tour.grid.at(1, 1).datum, 205);

  ExitSave(t.app, t.app);  // the disk has room again
  const std::string deals = t.ReadFile("deals.98");
  EXPECT_EQ(Word(deals, 2), 420);
  EXPECT_EQ(Word(deals, 4), 205);
  EXPECT_EQ(Word(deals, 3 * 24 + 22), -5) << "table 4: 0 against 205";
  EXPECT_EQ(t.ReadFile("statist.98")[52], 1) << "board 1 flagged after its results";
  EXPECT_EQ(Word(t.ReadFile("Inf.98"), 2), 1) << "the last board entered";
}

TEST(FullDiskDuringEntry, TheNextBoardsSaveWritesTheBoardLeftOver) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.io.Press(kEnter);
  TypeSheet(t, {"42", "45", "-5", "0"});
  {
    FileSizeLimit full(0);
    EXPECT_THROW(EnterRound(EntryOf(t.app), 1), KeysExhausted);
  }
  t.io.keys.clear();
  t.io.Type("2");
  t.io.Press(kEnter);  // board 2
  TypeSheet(t, {"10", "-10", "14", "62"});
  EXPECT_THROW(EnterRound(EntryOf(t.app), 1), KeysExhausted);  // waits after the scored board
  const std::string deals = t.ReadFile("deals.98");
  EXPECT_EQ(Word(deals, 2), 420) << "board 1 written with board 2";
  EXPECT_EQ(Word(deals, 4 * 24 + 2), 100);
  const std::string cards = t.ReadFile("statist.98");
  EXPECT_EQ(cards[52], 1);
  EXPECT_EQ(cards[kDealCardsSize + 52], 1);
  EXPECT_TRUE(t.app.run.unsaved_boards.empty()) << t.Screen();
}

TEST(FullDiskDuringEntry, ATournamentThatCannotBeCreatedIsSaidAndTheEarlierOneStaysOpen) {
  TestApp t;
  CreateEvent(t, "8", "2");
  const auto before = Directory(t);
  t.io.Press(kEnter);  // the warning
  t.io.Type("10");
  t.io.PressExt(kScanF10);
  t.io.Press(kEnter);  // the deal file size
  {
    FileSizeLimit full(0);
    EXPECT_THROW(DispatchChoice(t.app, {14, kEnter}), KeysExhausted);  // the message waits
  }
  EXPECT_TRUE(t.Shows("Не удается записать файл")) << t.Screen();
  EXPECT_TRUE(t.Shows("турнир не создан")) << t.Screen();
  EXPECT_EQ(Directory(t), before);
  EXPECT_EQ(t.app.tour.wp.pairs, 8) << "the earlier tournament in memory";
  EXPECT_EQ(ShapeOf(t.app.tour.wp).tables, 4);
  EXPECT_TRUE(t.app.run.TournamentOpen);

  // Its files are open as before: a board entered now is stored.
  t.io.keys.clear();
  t.io.Press(kEnter);
  TypeSheet(t, {"42", "45", "-5", "0"});
  EXPECT_THROW(EnterRound(EntryOf(t.app), 1), KeysExhausted);
  EXPECT_EQ(Word(t.ReadFile("deals.98"), 2), 420);
  EXPECT_EQ(t.Size("deals.98"), 14 * 4 * 24);
}

TEST(LinkOutOfTheDataDirectory, TheResultFileLinkedOutIsRefusedAtTheOpeningAndStaysUnchanged) {
  TestApp t;
  TestApp elsewhere;
  CreateEvent(t, "8", "2");
  ExitSave(t.app, t.app);
  const std::string deals = t.ReadFile("deals.98");
  elsewhere.WriteFile("deals.98", deals);
  std::filesystem::remove(t.dir / "deals.98");
  std::filesystem::create_symlink(elsewhere.dir / "deals.98", t.dir / "deals.98");

  setup_test::Start(t);  // the next run
  t.io.Type("1");
  t.io.Press(kEnter);  // round 1
  t.io.Press(kEnter);  // board 1
  TypeSheet(t, {"42", "45", "-5", "0"});
  try {
    DispatchChoice(t.app, {1, kEnter});
    ADD_FAILURE() << "the result entry ran: " << t.Screen();
  } catch (const IoError& e) {
    EXPECT_EQ(e.file, "deals.98");
    EXPECT_NE(std::string(e.what()).find("deals.98"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("link leads out of the data directory"), std::string::npos) << e.what();
  }
  EXPECT_EQ(elsewhere.ReadFile("deals.98"), deals) << "not one record written outside";
}

TEST(LinkOutOfTheDataDirectory, AResultFileLinkedInsideTakesTheResults) {
  TestApp t;
  CreateEvent(t, "8", "2");
  ExitSave(t.app, t.app);
  std::filesystem::create_directory(t.dir / "event");
  std::filesystem::rename(t.dir / "deals.98", t.dir / "event" / "deals.98");
  std::filesystem::create_symlink("event/deals.98", t.dir / "deals.98");

  setup_test::Start(t);
  t.io.Type("1");
  t.io.Press(kEnter);
  t.io.Press(kEnter);
  TypeSheet(t, {"42", "45", "-5", "0"});
  EXPECT_THROW(DispatchChoice(t.app, {1, kEnter}), KeysExhausted);  // waits after the scored board
  EXPECT_EQ(Word(t.ReadFile("event/deals.98"), 2), 420);
}
