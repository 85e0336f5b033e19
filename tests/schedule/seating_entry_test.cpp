// The seating screen: duplicates, empty places, the exit menu, the correction.
#include "schedule/seating_entry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "schedule/seating.h"
#include "support/setup_fixture.h"

using namespace setup_test;

namespace {

// 8 pairs, 2 boards a match, seated by the rotation in memory.
void EightPairs(TestApp& t) {
  WorkParams& wp = t.app.tour.wp;
  wp.pairs = 8;
  wp.boards_per_match = 2;
  wp.total_boards = 14;
  GenerateSeating(t.app);
  for (int r = 1; r <= 7; ++r) SeatRound(t.app, r);
}

std::vector<std::pair<int, int>> Row(const TestApp& t, int round) {
  std::vector<std::pair<int, int>> row;
  for (int table = 1; table <= 4; ++table)
    row.emplace_back(t.app.tour.seating[round][table].ns, t.app.tour.seating[round][table].ew);
  return row;
}

using Seats = std::vector<std::pair<int, int>>;
const Seats kPositions = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};

}  // namespace

TEST(SeatingEntry, RepeatedNumbersIgnoreEmptyPlaces) {
  EXPECT_EQ(RepeatedPairNumbers({0, 1, 5, 3, 4, 5, 6, 7, 8}, 8), std::vector<int>{5});
  EXPECT_EQ(RepeatedPairNumbers({0, 0, 2, 0, 4, 0, 6, 7, 0}, 8), std::vector<int>{});
  EXPECT_EQ(RepeatedPairNumbers({0, 2, 2, 3, 3, 5, 6, 7, 8}, 8), (std::vector<int>{2, 3}));
}

TEST(SeatingEntry, TheScreenShowsEveryTableAndTheSlotLeftAtItsField) {
  TestApp t;
  EightPairs(t);
  t.io.Type("7");
  t.io.PressExt(kScanDown);  // slot 2
  t.io.PressExt(kScanDown);  // slot 3
  t.io.PressExt(kScanDown);  // slot 4
  EXPECT_THROW(EnterSeating(t.app, t.app, 2, true), KeysExhausted);
  const auto cells = [&](int row) { return Cp866(t.Row(row)).substr(0, 20); };
  EXPECT_EQ(t.Row(1).rfind("Введите рассадку на тур N 2", 0), 0u) << t.Row(1);
  EXPECT_EQ(Cp866(t.Row(3)).substr(10, 11), "  NS    EW ");
  // Every number in the same columns, NS in 4 and EW in 7 after " стол  ":
  // table 1 (round 2: 1-3) with the 7 typed, table 3 (4-2) as first drawn,
  // and table 2 (7-6) while its EW number is being edited: the field ends
  // where the number ends, the cursor after it.
  EXPECT_EQ(cells(4), Cp866(" 1 стол  ") + "   7" + "      3") << t.Row(4);
  EXPECT_EQ(cells(6), Cp866(" 3 стол  ") + "   4" + "      2") << t.Row(6);
  EXPECT_EQ(cells(5), Cp866(" 2 стол  ") + "   7" + "      6") << t.Row(5);
  EXPECT_NE(AttrAt(t.io.last_frame, 20, 5), AttrAt(t.io.last_frame, 20, 6)) << "the field's own colour";
  EXPECT_EQ(t.io.last_frame.cursor_x, 21);
  EXPECT_EQ(t.io.last_frame.cursor_y, 5);
  EXPECT_EQ(Cp866(t.Row(25)).substr(10, 13), Cp866("<F10> - Выход"));
}

TEST(SeatingEntry, TwoTablesWithPairFiveAreRefusedUntilCorrected) {
  {
    TestApp t;
    EightPairs(t);
    t.io.PressExt(kScanDown);  // slot 2: table 1 EW
    t.io.Type("5");
    t.io.PressExt(kScanF10);
    EXPECT_THROW(EnterSeating(t.app, t.app, 1, false), KeysExhausted);
    EXPECT_EQ(t.Row(20).rfind("Повторяющийся номер пары !   5 .Нажмите клавишу и поправьте ", 0), 0u) << t.Row(20);
    EXPECT_FALSE(t.io.tones.empty()) << "the signal sounds with sound off";
    EXPECT_TRUE(t.Shows("Введите рассадку на тур N 1"));
  }
  {
    // After the message's key the editing goes on as after Enter, click included.
    TestApp t;
    EightPairs(t);
    t.app.screen.SoundOn = true;
    t.io.Type("5");
    t.io.PressExt(kScanF10);
    t.io.Press(kEnter);
    EXPECT_THROW(EnterSeating(t.app, t.app, 1, false), KeysExhausted);
    ASSERT_FALSE(t.io.tones.empty());
    EXPECT_EQ(t.io.tones.back(), (ToneEvent{200, 50}));
  }
  TestApp t;
  EightPairs(t);
  t.io.PressExt(kScanDown);
  t.io.Type("5");
  t.io.PressExt(kScanF10);
  t.io.Press(kEnter);        // the message's key; editing goes on at slot 3
  t.io.PressExt(kScanUp);    // slot 2
  t.io.Type("0");            // an empty place
  t.io.PressExt(kScanDown);  // slot 3
  t.io.PressExt(kScanDown);  // slot 4
  t.io.Type("0");            // another one
  t.io.PressExt(kScanDown);  // slot 5
  t.io.Type("2");
  t.io.PressExt(kScanF10);
  EnterSeating(t.app, t.app, 1, false);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(Row(t, 1), (Seats{{1, 0}, {3, 0}, {2, 6}, {7, 8}}));
  EXPECT_EQ(t.Row(20).find("Повторяющийся"), std::string::npos) << "the message line was cleared";
  EXPECT_EQ(t.app.tour.grid.at(1, 1).ew_pair, 2) << "the board records are the caller's";
}

TEST(SeatingEntry, ExitMenuSavesDiscardsOrGoesOn) {
  struct Case {
    const char* what;
    std::vector<Key> menu;  // keys in the exit menu
    bool correction;
    Seats expected;
  } cases[] = {
      // Saving from the menu checks the numbers like F10: pair 7 twice is
      // refused, and the seating corrected is saved.
      {"save",
       {CharKey(kEnter), CharKey(' '), ExtKey(kScanUp), CharKey('2'), ExtKey(kScanDown), CharKey('1'), ExtKey(kScanDown), CharKey(kEsc),
        CharKey(kEnter)},
       false,
       {{2, 1}, {3, 4}, {5, 6}, {7, 8}}},
      {"discard, fresh entry", {ExtKey(kScanDown), CharKey(kEnter)}, false, kPositions},
      {"discard, correction", {ExtKey(kScanDown), CharKey(kEnter)}, true, {{1, 3}, {7, 6}, {4, 2}, {8, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    EightPairs(t);
    t.io.Type("7");
    t.io.PressExt(kScanDown);
    t.io.Press(kEsc);
    for (Key k : c.menu) t.io.Press(k);
    EnterSeating(t.app, t.app, 2, c.correction);
    EXPECT_TRUE(t.io.keys.empty());
    EXPECT_EQ(Row(t, 2), c.expected);
  }
  TestApp t;
  EightPairs(t);
  t.io.Press(kEsc);
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanDown);
  t.io.Press(kEnter);  // " Продолжение работы"
  t.io.Type("2");
  t.io.Press(kEnter);
  t.io.Type("1");
  t.io.PressExt(kScanF10);
  EnterSeating(t.app, t.app, 3, false);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(Row(t, 3), (Seats{{2, 1}, {3, 4}, {5, 6}, {7, 8}})) << "editing went on";
}

TEST(SeatingEntry, CorrectionStartsFromTheLastBoardAndReseatsTheRound) {
  TestApp t;
  EightPairs(t);
  t.app.tour.grid.at(6, 1).ns_pair = 7;  // round 3 is 1-7 at table 1; board 6 holds it swapped
  t.app.tour.grid.at(6, 1).ew_pair = 1;
  t.app.run.CurrentRound = 3;
  t.io.PressExt(kScanF10);
  SeatingCorrectionCommand(t.app, t.app, 3);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(Row(t, 3), (Seats{{7, 1}, {8, 2}, {6, 3}, {5, 4}}));
  EXPECT_EQ(t.app.tour.grid.at(5, 1).ns_pair, 7) << "both boards of the round";
  EXPECT_EQ(t.app.tour.grid.at(5, 1).ew_pair, 1);

  t.app.run.CurrentRound = 0;  // the round prompt answered 0: nothing runs
  EXPECT_NO_THROW(SeatingCorrectionCommand(t.app, t.app, 0)) << "no screen, no key";
}

TEST(SeatingEntry, TheSeatingEntryItemWritesTheCorrectedRoundToTheDealsFile) {
  TestApp t;
  CreateThroughSchedule(t, {"8", "16", "2", false, nullptr});
  t.io.Type("3");
  t.io.Press(kEnter);  // the round prompt
  t.io.Type("7");
  t.io.PressExt(kScanDown);
  t.io.Type("1");
  t.io.PressExt(kScanF10);
  DispatchChoice(t.app, {kItemSeatingEntry, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  const std::string deals = t.ReadFile("deals.98");
  EXPECT_EQ(DealsSeat(deals, 5, 1, 4), std::make_pair(7, 1));
  EXPECT_EQ(DealsSeat(deals, 6, 1, 4), std::make_pair(7, 1));
  EXPECT_EQ(DealsSeat(deals, 6, 2, 4), std::make_pair(8, 2)) << "the other tables as they were";
  EXPECT_EQ(DealsSeat(deals, 7, 1, 4), std::make_pair(1, 8)) << "round 4 untouched";
}

TEST(SeatingEntry, ACorrectionOfAutomaticSeatingIsTheScheduleAfterARestart) {
  TestApp t;
  CreateThroughSchedule(t, {"8", "16", "2", true, nullptr});
  t.io.Type("3");
  t.io.Press(kEnter);  // the round prompt
  t.io.Type("7");
  t.io.PressExt(kScanDown);
  t.io.Type("1");
  t.io.PressExt(kScanF10);
  DispatchChoice(t.app, {kItemSeatingEntry, kEnter});
  ASSERT_TRUE(t.io.keys.empty());
  ExitSave(t.app, t.app);

  // The next run on the same files: the schedule is what the boards carry.
  TestApp again;
  std::filesystem::copy(t.dir, again.dir, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  Start(again);
  again.io.Press(kEnter);  // "Вывести на принтер": No
  DispatchChoice(again.app, {2, kEnter});
  EXPECT_TRUE(again.io.keys.empty());
  EXPECT_EQ(Row(again, 3), (Seats{{7, 1}, {8, 2}, {6, 3}, {5, 4}}));
  EXPECT_EQ(Row(again, 4), (Seats{{1, 8}, {5, 3}, {2, 7}, {4, 6}})) << "the other rounds by the rotation";
  // Round 3 is the column at 18: table 1 on row 4.
  EXPECT_EQ(RowText(again.io.last_frame, 4).substr(17, 6), "  7- 1");
}

TEST(SeatingEntry, TheEmptyPlaceOfAnOddFieldReadsAlikeInEveryRun) {
  // Round 1 of 9 pairs: table 5 seats pair 9 against the empty place 10.
  TestApp t;
  CreateThroughSchedule(t, {"9", "16", "2", true, nullptr});
  t.io.Type("1");
  t.io.Press(kEnter);  // the round prompt: round 1
  t.io.Press(kEsc);    // the listing closed
  DispatchChoice(t.app, {112, kEnter});
  ASSERT_TRUE(t.io.keys.empty());
  const std::string first_run = t.ReadFile("Shedule.001");
  ExitSave(t.app, t.app);

  TestApp again;
  std::filesystem::copy(t.dir, again.dir,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(again.Path("Shedule.001"));
  Start(again);
  again.io.Type("1");
  again.io.Press(kEnter);
  again.io.Press(kEsc);
  DispatchChoice(again.app, {112, kEnter});
  EXPECT_TRUE(again.io.keys.empty());
  EXPECT_EQ(again.ReadFile("Shedule.001"), first_run);
  EXPECT_NE(first_run.find(Cp866("  5  9.  -    отдых\r\n")), std::string::npos) << first_run;
}
