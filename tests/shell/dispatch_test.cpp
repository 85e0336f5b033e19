// Start-up, the dispatcher's checks and the exit save, driven headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/dispatch.h"
#include "shell/item_table.h"
#include "shell/menu.h"
#include "shell/open_tournament.h"
#include "shell/startup.h"
#include "store/fileset.h"
#include "store/records.h"
#include "store/store_fixture.h"
#include "support/test_app.h"

namespace {

const char* const kGenerateFirst = "Сначала следует сгенерировать сдачи !";
const char* const kTooFewDeals = "Файл сгенерированных раскладов имеет недостаточный размер !";

// Started for 1998 on the test directory, the title screen shown.
void Start(TestApp& t) { StartUp(t.app, uint16_t{1998}); }

// A deal set of `deals` boards for 1998 (contents do not matter here).
void MakeDealFiles(TestApp& t, int deals) {
  t.WriteFile("boards.98", std::string(static_cast<size_t>(deals) * kDealPictureSize, ' '));
  t.WriteFile("statist.98", std::string(static_cast<size_t>(deals) * kDealCardsSize, '\0'));
}

}  // namespace

// A terminal that notes, each time a screen reaches it, whether the year's
// parameter file was already on the disk.
struct WatchingBackend : HeadlessBackend {
  std::filesystem::path inf;
  std::vector<bool> inf_there_at_present;
  void Present(const VideoMemory& vm) override {
    inf_there_at_present.push_back(std::filesystem::exists(inf));
    HeadlessBackend::Present(vm);
  }
};

TEST(StartUp, FirstStartShowsTheTitleThenCreatesTheParameterAndColourFiles) {
  TestApp t;
  WatchingBackend io;
  io.start = t.io.start;
  io.start.year = 2003;
  io.inf = t.Path("Inf.103");
  t.app.con.io = &io;
  StartUp(t.app, std::nullopt);
  EXPECT_EQ(t.app.run.CurrentYear, 2003);
  EXPECT_EQ(t.app.run.YearSuffix, ".103");
  EXPECT_TRUE(t.Shows("Dudize Dozar"));
  EXPECT_TRUE(t.app.run.NoDealFile);
  EXPECT_EQ(t.app.run.DealCount, 0);
  // The flushes of the new files wait for the first screen...
  EXPECT_FALSE(std::filesystem::exists(t.Path("Inf.103")));
  io.keys.push_back(CharKey(kEsc));
  EXPECT_EQ(GetKey(t.app.con).ch, kEsc);
  EXPECT_EQ(io.inf_there_at_present, std::vector<bool>{false});
  EXPECT_TRUE(ScreenContains(io.last_frame, "Dudize Dozar"));
  // ...and are done before the first key is taken. The default record: rounds
  // and boards 0, no names, 0 pairs, 0.25, 9, 8, 153, auto, 8, 2, 0.
  const std::string expected("\0\0\0\0\0\0\x7f\0\0\0\0\0\x09\x08\x99\x01\x08\x02\x00", 19);
  EXPECT_EQ(t.ReadFile("Inf.103"), expected);
  EXPECT_EQ(t.ReadFile("Colors.103"), std::string("\x07\0\x0f\0", 4));
  // Once: the next key wait writes nothing again.
  t.WriteFile("Colors.103", std::string("\x01\0\x0e\0", 4));
  io.keys.push_back(CharKey(kEsc));
  GetKey(t.app.con);
  EXPECT_EQ(t.ReadFile("Colors.103"), std::string("\x01\0\x0e\0", 4));
}

TEST(StartUp, ARunThatEndsBeforeAnyKeyStillLeavesTheFirstStartsFiles) {
  TestApp t;
  t.io.start.year = 2003;
  std::string message;
  // A chooser that asks for nothing: the run ends without a key read.
  const int code = RunToExitCode(t.app, std::nullopt, [](App&) { return MenuChoice{kItemExit, kEnter}; }, message);
  EXPECT_EQ(code, kExitNormal) << message;
  EXPECT_EQ(t.ReadFile("Inf.103").size(), 19u);
  EXPECT_EQ(t.ReadFile("Colors.103"), std::string("\x07\0\x0f\0", 4));
}

TEST(StartUp, CountsTheDealsAndIgnoresAPartialRecord) {
  TestApp t;
  t.WriteFile("Boards.98", std::string(555 * 170 + 100, ' '));
  t.WriteFile("STATIST.98", std::string(53 * 170, '\0'));
  Start(t);
  EXPECT_FALSE(t.app.run.NoDealFile);
  EXPECT_EQ(t.app.run.DealCount, 170);
  EXPECT_EQ(t.app.run.deal_count_text, "170");
}

TEST(StartUp, APictureFileWithoutItsCardFileCountsAsNoDeals) {
  TestApp t;
  t.WriteFile("boards.98", std::string(555 * 3, ' '));
  Start(t);
  EXPECT_TRUE(t.app.run.NoDealFile);
  EXPECT_EQ(t.app.run.DealCount, 0);
}

TEST(Dispatch, WithoutADealFileTheDealCommandsAreRefused) {
  // The settings dialog needs no deals, and the import makes them; 32 is
  // the PBN export, a deal command beside the import; 36 the entry from the tables.
  const std::vector<uint8_t> refused = {1, 4, 13, 23, 24, 25, 26, 27, 28, 32, 36, 98, 99};
  for (uint8_t code : refused) {
    TestApp t;
    Start(t);
    t.io.Press(kEnter);  // closes the message box
    EXPECT_EQ(DispatchChoice(t.app, {code, kEnter}).pass, Pass::kRefused) << int(code);
    EXPECT_TRUE(ScreenContains(t.io.last_frame, kGenerateFirst)) << int(code);
    EXPECT_TRUE(t.io.keys.empty()) << int(code);
  }
}

TEST(Dispatch, AShortDealFileRefusesOnlyTheCommandsThatNeedEveryBoard) {
  struct Case {
    uint8_t code;
    bool refused;
  } cases[] = {{1, true}, {4, true}, {13, true}, {98, true}, {99, true},
               {19, false}, {23, false}, {27, false}, {31, false}};
  for (const auto& c : cases) {
    TestApp t;
    MakeDealFiles(t, 20);
    Start(t);
    t.app.tour.wp.total_boards = 153;
    if (c.refused) t.io.Press(kEnter);
    // The unrefused deal commands first show the deal-count notice.
    if (!c.refused && c.code != 31) t.io.Press(kEnter);
    Pass pass = Pass::kRan;  // a command that went on to ask for more input was not refused
    try {
      pass = DispatchChoice(t.app, {c.code, kEnter}).pass;
    } catch (const KeysExhausted&) {
    }
    if (c.refused) {
      EXPECT_EQ(pass, Pass::kRefused) << int(c.code);
      EXPECT_TRUE(ScreenContains(t.io.last_frame, kTooFewDeals)) << int(c.code);
    } else {
      EXPECT_EQ(pass, Pass::kRan) << int(c.code);
      EXPECT_FALSE(ScreenContains(t.io.last_frame, kTooFewDeals)) << int(c.code);
    }
  }
}

TEST(Dispatch, TheDealCountNoticeComesBeforeTheDealCommands) {
  TestApp t;
  MakeDealFiles(t, 7);
  Start(t);
  t.io.Press(kEnter);
  try {
    DispatchChoice(t.app, {23, kEnter});
  } catch (const KeysExhausted&) {
  }
  // The notice was answered; what the command showed after it does not matter here.
  EXPECT_TRUE(t.io.keys.empty());
}

TEST(Dispatch, ATournamentCommandWithoutTournamentFilesOffersCreation) {
  TestApp t;
  MakeDealFiles(t, 153);
  Start(t);
  t.io.Type("N");  // "Хотите создать сейчас" answered No
  EXPECT_EQ(DispatchChoice(t.app, {6, kEnter}).pass, Pass::kEndRun);
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "Не подготовлены служебные данные для 1998 года"));
  EXPECT_FALSE(t.app.run.TournamentOpen);
}

// The codes that need no tournament: besides the deal commands, the
// settings, the help and the printer's own settings.
const std::set<int> kNoTournament = {14, 18, 19, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 45, 47, 48, 49, 50, 51,
                                     61, 62, 63, 64, 65, 66, 67, 71, 72, 73, 80, 91, 92, 93, 94, 95, 96, 97, 111};

TEST(Dispatch, CodesThatNeedNoTournamentDoNotOpenIt) {
  for (int code : kNoTournament) {
    TestApp t;
    MakeDealFiles(t, 153);
    Start(t);
    Pass pass = Pass::kRan;
    try {
      pass = DispatchChoice(t.app, {static_cast<uint8_t>(code), kEnter}).pass;
    } catch (const KeysExhausted&) {
    }
    EXPECT_FALSE(ScreenContains(t.io.last_frame, "Не подготовлены служебные данные")) << code;
    EXPECT_FALSE(ScreenContains(t.io.last_frame, "отсутствуют")) << code;
    EXPECT_FALSE(t.app.run.TournamentOpen) << code;
    EXPECT_NE(pass, Pass::kEndRun) << code;
  }
}

TEST(Dispatch, APrinterSettingOnAFreshYearRunsWithoutTheTournament) {
  TestApp t;
  Start(t);  // neither deal files nor tournament files
  t.io.Type("61");
  t.io.Press(kEnter);
  t.io.Press(kEnter);  // the paper-end question: Yes
  EXPECT_EQ(DispatchChoice(t.app, {50, kEnter}).pass, Pass::kRan);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.app.printer.PageLength, 61);
  EXPECT_EQ(t.ReadFile("LPT1.PRN"), std::string("\x1b" "8" "\x1b" "O" "\x1b" "C" "\x3d"));
  EXPECT_FALSE(t.app.run.TournamentOpen);
}

// Every other code opens the tournament first; all but the schedule, names
// and seating codes also reopen the deal files, and say so when they are missing.
TEST(Dispatch, EveryOtherCodeOpensTheTournamentAndMostReopenTheDealFiles) {
  const std::set<int>& no_tournament = kNoTournament;
  const std::set<int> need_deal_file = {1, 4, 13, 23, 24, 25, 26, 27, 28, 32, 36, 98, 99};
  const std::set<int> without_deals = {2, 3, 16, kItemSeatingEntry, 112};
  for (int code = 0; code <= 255; ++code) {
    if (no_tournament.count(code) || need_deal_file.count(code)) continue;
    SCOPED_TRACE(code);
    TestApp t;
    Start(t);  // neither deal files nor tournament files
    const bool reopens = !without_deals.count(code);
    if (reopens) t.io.Press(kEnter);  // closes "Данные для 1998 отсутствуют..."
    t.io.Type("N");                   // declines the creation
    // A missing message would let Enter create the tournament; an extra one
    // would leave the question without its answer: either way a key is missing.
    Pass pass = Pass::kRan;
    EXPECT_NO_THROW(pass = DispatchChoice(t.app, {static_cast<uint8_t>(code), kEnter}).pass);
    EXPECT_TRUE(ScreenContains(t.io.last_frame, "Не подготовлены служебные данные для 1998 года"));
    EXPECT_EQ(pass, Pass::kEndRun);
    EXPECT_TRUE(t.io.keys.empty());
  }
}

// The round prompt proposes the last round entered, for the round commands only.
TEST(Dispatch, TheRoundCommandsAskForTheRoundStartingFromTheLastOneEntered) {
  const std::set<int> round_codes = {1, 4, 5, 6, 9, 12, kItemSeatingEntry, 112};
  for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, int{kItemSeatingEntry}, 112}) {
    SCOPED_TRACE(code);
    TestApp t;
    WriteTournamentFiles(t);  // last round 3
    MakeDealFiles(t, 14);
    Start(t);
    OpenTournament(t.app, true);
    t.app.run.CurrentRound = 1;
    try {  // no keys: the round prompt is the first wait

      DispatchChoice(t.app, {static_cast<uint8_t>(code), kEnter});
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(ScreenContains(t.io.last_frame, "Номер тура"), round_codes.count(code) == 1);
    if (round_codes.count(code)) {
      EXPECT_EQ(t.app.run.CurrentRound, 3);
    }
  }
}

// After the codes that cover the menu (29, 30, 41) and after the
// recalculations (98, 99) the menu is taken off the screen to be drawn anew.
TEST(Dispatch, TheMenuIsDrawnAnewAfterTheCodesThatCoverIt) {
  const std::pair<uint8_t, bool> cases[] = {{30, true}, {41, true}, {98, true}, {99, true}, {45, false}, {150, false}};
  for (const auto& [code, erased] : cases) {
    SCOPED_TRACE(int(code));
    TestApp t;
    WriteTournamentFiles(t);
    MakeDealFiles(t, 14);
    Start(t);
    OpenTournament(t.app, true);
    // No round is entered: the recalculation asks nothing before its closing message.
    if (code == 98 || code == 99) t.io.Press(kEnter);
    t.io.Press(kEnter);  // "Закончить работу ? " after the Esc on the bar
    int calls = 0;
    bool drawn_at_second_choice = false;
    RunDispatchLoop(t.app, [&](App& a) {
      if (++calls == 1) {
        a.menu.drawn = true;  // as the menu leaves itself after a choice
        return MenuChoice{code, kEnter};
      }
      drawn_at_second_choice = a.menu.drawn;
      return MenuChoice{41, kEsc};
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(drawn_at_second_choice, !erased);
    EXPECT_TRUE(t.io.keys.empty());
  }
}

TEST(ExitSave, WritesParametersAndMatchTableOnlyWithAnOpenTournamentAndDeals) {
  TestApp t;
  MakeDealFiles(t, 4);
  Start(t);
  // An open tournament in memory with files to write to.
  ASSERT_TRUE(CreateRecords(t.app.files.tabl, t.dir, "Tabl.98", kMatrixSize));
  ASSERT_TRUE(CreateRecords(t.app.files.inf, t.dir, "Inf.98", kTournamentInfoSize));
  t.app.run.TournamentOpen = true;
  t.app.tour.info.pairs = 8;
  t.app.tour.info.last_round = 3;
  t.app.tour.match.at[1][2] = 17;
  ExitSave(t.app, t.app);
  EXPECT_FALSE(t.app.run.TournamentOpen);
  const std::string tabl = t.ReadFile("Tabl.98");
  ASSERT_EQ(tabl.size(), 2048u);
  EXPECT_EQ(tabl[2], 17);
  const std::string inf = t.ReadFile("Inf.98");
  ASSERT_EQ(inf.size(), 19u);
  EXPECT_EQ(inf[0], 3);
  EXPECT_EQ(inf[5], 8);
}

TEST(ExitSave, NothingIsSavedWithoutADealFile) {
  TestApp t;
  Start(t);
  const std::string before = t.ReadFile("Inf.98");
  t.app.run.TournamentOpen = true;
  t.app.tour.info.last_round = 5;
  ExitSave(t.app, t.app);
  EXPECT_EQ(t.ReadFile("Inf.98"), before);
  EXPECT_FALSE(t.Shows("Dudize"));  // the screen was cleared
}

// A run that the test drives through the chooser: the 1998 tournament of the
// store fixture with its 14 deals, opened, then changed in memory as a round
// entry would change it.
namespace {

void ChangeOpenTournament(App& a) {
  if (!a.run.TournamentOpen) OpenTournament(a, true);
  a.tour.info.last_round = 7;
  a.tour.match.at[1][2] = 30;
}

}  // namespace

TEST(RunEnd, ExitAndEscOnTheTopBarSaveTheParametersAndTheMatchTable) {
  for (const MenuChoice end : {MenuChoice{kItemExit, kEnter}, MenuChoice{41, kEsc}}) {
    SCOPED_TRACE(int(end.select_key));
    TestApp t;
    WriteTournamentFiles(t);
    MakeDealFiles(t, 14);
    if (end.select_key == kEsc) t.io.Press(kEnter);  // "Закончить работу ? ": Yes
    std::string message;
    const int code = RunToExitCode(t.app, uint16_t{1998}, [&](App& a) {
      ChangeOpenTournament(a);
      return end;
    }, message);
    EXPECT_EQ(code, kExitNormal);
    EXPECT_EQ(message, "");
    EXPECT_EQ(t.ReadFile("Inf.98").substr(0, 2), Word(7));
    EXPECT_EQ(t.ReadFile("Tabl.98").substr(2, 2), Word(30));
    EXPECT_FALSE(t.Shows("Dudize")) << "the screen is cleared at the end";
  }
}

// An event of the older layout (whole VP in tours and Tabl) is read and
// written back at the exit as it was, byte for byte.
TEST(RunEnd, AnOlderEventIsByteIdenticalAfterOpeningAndClosing) {
  TestApp t;
  WriteTournamentFiles(t);
  MakeDealFiles(t, 14);
  const auto before = Snapshot(t);
  std::string message;
  const int code = RunToExitCode(t.app, uint16_t{1998}, [](App& a) -> MenuChoice {
    if (!a.run.TournamentOpen) OpenTournament(a, true);
    return MenuChoice{kItemExit, kEnter};
  }, message);
  EXPECT_EQ(code, kExitNormal);
  EXPECT_EQ(Snapshot(t), before);
}

TEST(RunEnd, EscOnTheTopBarAsksAndEscOrNoAtTheQuestionStays) {
  struct Case {
    std::vector<Key> answers;  // to the question, one per Esc on the bar
    int menus;                 // menu choices made before the run ended
  } cases[] = {
      {{CharKey(kEnter)}, 1},
      {{CharKey('y')}, 1},
      {{CharKey(kEsc), CharKey(kEnter)}, 2},
      {{CharKey('n'), CharKey(kEsc), CharKey('Y')}, 3},
  };
  for (const Case& c : cases) {
    TestApp t;
    Start(t);
    for (Key k : c.answers) t.io.Press(k);
    int menus = 0;
    bool asked = false;
    RunDispatchLoop(t.app, [&](App& a) {
      ++menus;
      if (menus > 1) asked = asked || ScreenContains(t.io.last_frame, "Закончить работу ? (Y/N) ? Y");
      EXPECT_FALSE(ScreenContains(a.con.vm, "Закончить работу")) << "the question is cleared away";
      return MenuChoice{41, kEsc};
    });
    EXPECT_EQ(menus, c.menus) << c.answers.size();
    EXPECT_TRUE(t.io.keys.empty());
    if (c.menus > 1) {
      EXPECT_TRUE(asked);
    }
  }
  // "Выход" ends at once.
  TestApp t;
  Start(t);
  int menus = 0;
  RunDispatchLoop(t.app, [&](App&) { return ++menus, MenuChoice{kItemExit, kEnter}; });
  EXPECT_EQ(menus, 1);
  EXPECT_FALSE(ScreenContains(t.io.last_frame, "Закончить работу"));
}

TEST(RunEnd, AnIoErrorEndsTheRunWithTheFileAndTheErrorAndSavesNothing) {
  TestApp t;
  WriteTournamentFiles(t);
  MakeDealFiles(t, 14);
  const auto before = Snapshot(t);
  std::string message;
  const int code = RunToExitCode(t.app, uint16_t{1998}, [](App& a) -> MenuChoice {
    ChangeOpenTournament(a);
    // What a failing write of a round's results throws.
    RecordFile& deals = a.files.deals;
    CloseRecords(deals);
    WriteRecord(deals, std::string(kTableResultSize, '\0').data());
    return MenuChoice{kItemExit, kEnter};
  }, message);
  EXPECT_NE(code, kExitNormal);
  EXPECT_NE(message.find("deals.98"), std::string::npos) << message;
  EXPECT_NE(message.find("Bad file descriptor"), std::string::npos) << message;
  EXPECT_EQ(Snapshot(t), before) << "neither Inf nor Tabl rewritten";
}

TEST(RunEnd, ADamagedTournamentFileEndsTheRunWithItsSizeAndSavesNothing) {
  TestApp t;
  WriteTournamentFiles(t);
  MakeDealFiles(t, 14);
  t.WriteFile("tours.98", std::string(64 * 5, '\0'));  // 8 positions need 8 records
  const auto before = Snapshot(t);
  std::string message;
  int calls = 0;
  const int code = RunToExitCode(t.app, uint16_t{1998}, [&](App&) {
    return MenuChoice{static_cast<uint8_t>(++calls == 1 ? 2 : kItemExit), kEnter};  // the full schedule opens it
  }, message);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(code, kExitNormal);
  EXPECT_NE(code, kExitIoError);
  EXPECT_NE(message.find("tours.98"), std::string::npos) << message;
  EXPECT_NE(message.find("512"), std::string::npos) << message;
  EXPECT_EQ(Snapshot(t), before);
}
