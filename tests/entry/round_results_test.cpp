/*
 * Tests how a finished round is listed, recorded and looked up. The first tests build a tournament
 * in memory and read the seating from the round's last board; the later ones create an event,
 * score its first round and drive the screens by keys. All keys are queued before the call,
 * because nothing can be typed once it runs. A call that asks for more keys than were queued ends
 * in KeysExhausted, and the tests use that to stop on a screen and read it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/round_compute.h"
#include "entry/round_results.h"
#include "platform/cp866.h"
#include "printer/printer.h"
#include "scoring/board_score.h"
#include "scoring/fixture.h"
#include "shell/dispatch.h"
#include "support/event_fixture.h"

namespace {

using event_test::Cells;
using event_test::CreateEvent;
using event_test::SetBoard;
using event_test::Word;

// The listing is built in CP866; converting it lets the expected lines stand as plain UTF-8
// literals.
std::vector<std::string> Utf8Lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(Cp866ToUtf8(l));
  return out;
}

TEST(RoundResultLines, NumbersOnlyWithTheImpsAndFullNames) {
  Tournament t = MakeTournament({.pairs = 8, .boards_per_match = 2});
  // Round 2's last board seats pair 3 NS against pair 8 EW at table 2.
  t.grid.at(4, 2).ns_pair = 3;
  // Table 4 keeps its seating of 7 and 8, so pair 8 is listed twice and the last row repeats its
  // 13 and -4.
  t.grid.at(4, 2).ew_pair = 8;
  t.round_vp.at[3][2] = 17;
  t.round_vp.at[8][2] = 13;
  t.round_vp.at[1][2] = 15;
  t.round_vp.at[2][2] = 15;
  t.penalty.at[8][2] = -1;  // the IMP column shows the compensation in
  RoundImps imps;
  imps.imps[3] = 4;
  // Shown as -4: the match IMPs -3 and the compensation -1 added.
  imps.imps[8] = -3;
  t.short_names[3] = Cp866("Петров - Сидоров");
  t.short_names[8] = "Smith - Jones";
  const std::vector<std::string> numbers = {"",
                                            "    Результаты тура  2",
                                            "",
                                            "    NS EW    Счет     IMP ",
                                            "     1  2   15 : 15   0 :   0",
                                            "     3  8   17 : 13   4 :  -4",
                                            "     5  6    0 :  0   0 :   0",
                                            "     7  8    0 : 13   0 :  -4",
                                            ""};
  EXPECT_EQ(Utf8Lines(RoundResultLines(t, imps, 2, false)), numbers);
  // The names form has the same nine lines, but neither the column heading nor the IMPs.
  const std::vector<std::string> names = Utf8Lines(RoundResultLines(t, imps, 2, true));
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(names[0], std::string(20, ' '));
  EXPECT_EQ(names[3], "");
  EXPECT_EQ(names[4], " 1. vs  2.   15 : 15");
  EXPECT_EQ(names[5], " 3.Петров - Сидоров vs  8.Smith - Jones   17 : 13");
}

TEST(RoundResultLines, TheSitOutIsNoPair) {
  Tournament t = MakeTournament({.pairs = 9, .boards_per_match = 2});
  // Table 5 seats pair 9 against the empty place 10; the other way round at table 4.
  t.grid.at(2, 4).ns_pair = 10;
  // With nine pairs, number 10 is the empty place. Two boards a match make board 2 the last of
  // round 1, the one whose seating is listed.
  t.grid.at(2, 4).ew_pair = 7;
  t.round_vp.at[9][1] = 15;
  t.round_vp.at[7][1] = 16;
  t.short_names[9] = "Nine";
  t.short_names[7] = "Seven";
  RoundImps imps;
  // Ten lines: four of heading, five tables and a blank one, so table 4 is at index 7 and table 5
  // at index 8.
  const std::vector<std::string> numbers = Utf8Lines(RoundResultLines(t, imps, 1, false));
  ASSERT_EQ(numbers.size(), 10u);
  // Numbers in 6 and 3, VP in 5 and 3, IMPs in 4 and 4: the sit-out's all blank.
  EXPECT_EQ(numbers[7], std::string(6, ' ') + "  7" + std::string(5, ' ') + " :" + " 16" + std::string(4, ' ') + " :" + "   0");
  EXPECT_EQ(numbers[8], "     9" + std::string(3, ' ') + "   15" + " :" + std::string(3, ' ') + "   0" + " :" + std::string(4, ' '));
  const std::vector<std::string> names = Utf8Lines(RoundResultLines(t, imps, 1, true));
  EXPECT_EQ(names[7], "отдых vs  7.Seven      : 16");
  EXPECT_EQ(names[8], " 9.Nine vs отдых   15 :   ");
}

// A pair's VP go into its own row, in the column of its opponent.
TEST(RecordMatches, EveryPlayedTableOfTheLastBoard) {
  Tournament t = MakeTournament({.pairs = 9, .boards_per_match = 2});
  // The -1 marks cells not written, so a stray result shows up below.
  for (auto& row : t.match.at) row.fill(-1);
  // A different value for each pair shows whose VP a cell holds: 17 can only be pair 7's.
  for (int p = 1; p <= 9; ++p) t.round_vp.at[p][1] = static_cast<int16_t>(10 + p);
  t.grid.at(1, 1).ew_pair = 5;  // the first board's seating does not count
  RecordMatches(t, 1);
  EXPECT_EQ(t.match.at[1][2], 11);
  EXPECT_EQ(t.match.at[2][1], 12);
  EXPECT_EQ(t.match.at[7][8], 17);
  EXPECT_EQ(t.match.at[1][5], -1);
  EXPECT_EQ(t.match.at[9][10], 19);  // table 5: pair 9 sits out; its bye in the sit-out's column
  EXPECT_EQ(t.match.at[10][9], -1);
  for (int p = 1; p <= 8; ++p) EXPECT_EQ(t.match.at[p][10], -1) << p;
}

// The listing of round 1 after its entry, numbers only; worked by hand in
// tests/scoring/round_compute_test.cpp.
const char* const kRoundOneNumbers[] = {
    "",
    "    Результаты тура  1",
    "",
    "    NS EW    Счет     IMP ",
    "     1  2   16 : 14   3 :  -3",
    "     3  4   15 : 15  -1 :   1",
    "     5  6   13 : 17  -8 :   8",
    "     7  8   16 : 14   5 :  -5",
    "",
};

// Scores both boards directly, without the entry screens, so the round has to be marked complete
// by hand. The datums are 820 / 4 = 205 and 760 / 4 = 190. It returns void because ASSERT_EQ
// requires that.
void ScoreRoundOne(TestApp& t) {
  SetBoard(t, 1, {420, 450, -50, 0});
  SetBoard(t, 2, {100, -100, 140, 620});
  t.app.run.CurrentRound = 1;
  ASSERT_EQ(ScoreBoard(t.app, 1), BoardOutcome::kScored);
  ASSERT_EQ(ScoreBoard(t.app, 2), BoardOutcome::kScored);
  t.app.tour.RoundComplete[1] = true;
}

TEST(MatchCommand, ListsTheRoundIntoMatchFileAndPrintsOnF5) {
  TestApp t;
  CreateEvent(t, "8", "2");
  ScoreRoundOne(t);
  t.app.run.CurrentRound = 1;
  t.io.PressExt(kScanDown);  // " Только номера"
  t.io.Press(kEnter);
  // F5 also ends the listing: no Esc is queued after it, and another key read would throw.
  t.io.PressExt(kScanF5);  // printed into the file at once
  MatchCommand(PrinterOf(t.app), t.app, t.app.scoring, 1);
  EXPECT_TRUE(t.io.keys.empty());
  std::string expected;
  for (const char* line : kRoundOneNumbers) expected += Cp866(line) + "\r\n";
  EXPECT_EQ(t.ReadFile("Match.001"), expected);
  EXPECT_EQ(t.ReadFile("LPT1.PRN"), expected);
  // Table 3 ended 13 : 17, so pair 6 holds 17 against pair 5.
  EXPECT_EQ(t.app.tour.match.at[6][5], 17);
  // Round 1 is the first record and each pair takes a two-byte word, so pair 6 is at byte 10.
  EXPECT_EQ(Word(t.ReadFile("tours.98"), 2 * 5), 17);
}

TEST(MatchCommand, RoundZeroOrEscDoesNothing) {
  TestApp t;
  CreateEvent(t, "8", "2");
  // No key is queued here, so round 0 must return before any prompt.
  MatchCommand(PrinterOf(t.app), t.app, t.app.scoring, 0);
  t.io.Press(kEsc);  // the round prompt
  DispatchChoice(t.app, {kItemMatch, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_FALSE(FileExists(t.dir, "Match.001"));
}

TEST(RoundResults, F6ShowsTheNamesAtTheTablesOfTheRoundsFirstBoard) {
  TestApp t;
  CreateEvent(t, "8", "2");
  ScoreRoundOne(t);
  t.app.tour.short_names[7] = "Smith - Jones";
  t.app.tour.short_names[8] = Cp866("Петров - Сидоров");
  t.io.Press(kEnter);      // full names
  t.io.PressExt(kScanF6);  // at the listing
  // The keys run out while the names are displayed, which leaves them on the screen to be read.
  // The second run below closes them properly.
  EXPECT_THROW(RoundResults(PrinterOf(t.app), t.app, t.app.scoring, 1, true, true), KeysExhausted);  // the names wait for a key
  EXPECT_EQ(Cells(t, 8, 28, 43), "Smith - Jones            : Петров - Сидоров");
  t.io.Press(kEnter);
  t.io.PressExt(kScanF6);
  t.io.Press('x');  // closes the names, and the step ends
  RoundResults(PrinterOf(t.app), t.app, t.app.scoring, 1, true, true);
  EXPECT_TRUE(t.io.keys.empty());
}

TEST(RoundResults, PairLookupFromThePairFiles) {
  TestApp t;
  CreateEvent(t, "8", "2");
  ScoreRoundOne(t);
  t.io.Press(kEnter);         // full names
  t.io.PressExt(kScanF1);     // at the listing
  t.io.Type("3");
  t.io.Press(kEnter);
  try {
    // No pair files have been made in this test, so the lookup can only ask for them. Running out
    // of keys is tolerated here, not required; the check is on the last frame.
    RoundResults(PrinterOf(t.app), t.app, t.app.scoring, 1, true, true);
  } catch (const KeysExhausted&) {
  }
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "Сначала следует создать выходные файлы !"));

  // Round 2 of a pair file: its lines 3 and 4, at column 35 under the heading.
  t.WriteFile("Pair.003", "  1  3  4   450 4H N HA       205   6\r\n  2  3  4  -100 xxxxxxxxxxxx 190  -7\r\n"
                          "  3  1  3   620 4S S CK       300   8\r\n"
                          "  4  1  3-10397 3NT W D2345678 90  -4 and a tail beyond 43\r\n"
                          "  5  3  7     0                 0   0\r\n");
  t.app.tour.RoundComplete[2] = true;
  // Drops whatever the previous run left unread, so that the next run starts from its own first
  // key.
  t.io.keys.clear();
  t.io.Press(kEnter);
  t.io.PressExt(kScanF1);
  t.io.Type("3");
  t.io.Press(kEnter);
  try {
    RoundResults(PrinterOf(t.app), t.app, t.app.scoring, 2, true, true);
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(Cells(t, 23, 35, 36), " Dl NS EW Рез-т   Контракт   Ср. IMP");
  // Each line takes 43 columns: the first is padded with blanks, the second is cut and loses the
  // end of its tail. The stored -10397 holds both parts of the director's score, each raised by
  // 100: 103 is NS's 3 and 97 is EW's -3.
  EXPECT_EQ(Cells(t, 24, 35, 43), "  3  1  3   620 4S S CK       300   8      ");
  // A director's score as pair 3's own part, EW's -3 of "3/-3".
  EXPECT_EQ(Cells(t, 25, 35, 43), "  4  1  3Суд -3 3NT W D2345678 90  -4 and a");
  // The prompt shares row 25 with the second result line, which starts only at column 35.
  EXPECT_EQ(Cells(t, 25, 1, 23), "Номер пары (0 - выход) ");
  t.io.keys.clear();
  t.io.Press(kEnter);
  t.io.PressExt(kScanF1);
  t.io.Type("3");
  t.io.Press(kEnter);
  // The 0 leaves the whole step and not just the lookup: the call returns with no further key for
  // the listing.
  t.io.Type("0");  // ends the lookup
  t.io.Press(kEnter);
  RoundResults(PrinterOf(t.app), t.app, t.app.scoring, 2, true, true);
  EXPECT_TRUE(t.io.keys.empty());
}

}  // namespace
