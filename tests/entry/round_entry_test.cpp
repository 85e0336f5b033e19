// Whole rounds entered through the menu item, key by key, with the score
// sheet as the director types it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "support/event_fixture.h"

namespace {

using event_test::Cells;
using event_test::CreateEvent;
using event_test::Word;

// One board's sheet in initial mode: each text typed and Enter (an empty
// text: Enter alone, taking the copy of the row above), then "finish".
void TypeSheet(TestApp& t, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    t.io.Type(text);
    t.io.Press(kEnter);
  }
  t.io.Press(kEnter);  // " Закончить работу с бланком"
}

// Datum and IMPs of a table as the result file holds them.
struct Stored {
  int ns, ew, score, datum, imps;
  friend bool operator==(const Stored&, const Stored&) = default;
};
Stored StoredResult(const TestApp& t, int board, int table, int tables) {
  const std::string deals = t.ReadFile("deals.98");
  const size_t at = static_cast<size_t>((board - 1) * tables + (table - 1)) * 24;
  if (at + 24 > deals.size()) return {};
  return {static_cast<uint8_t>(deals[at]), static_cast<uint8_t>(deals[at + 1]), Word(deals, at + 2),
          Word(deals, at + 4), Word(deals, at + 22)};
}

std::string ToursWords(const TestApp& t, int round, int pairs) {
  const std::string tours = t.ReadFile("tours.98");
  std::string s;
  for (int p = 1; p <= pairs; ++p) s += std::to_string(Word(tours, static_cast<size_t>(round - 1) * 64 + 2 * (p - 1))) + " ";
  return s;
}

TEST(RoundEntry, AWholeRoundOfEightPairsEnteredComputedListedAndSaved) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.io.Type("1");  // the round prompt
  t.io.Press(kEnter);
  t.io.Press(kEnter);  // board 1
  TypeSheet(t, {"42", "45", "-5", "0"});
  t.io.Press(kEnter);  // after the scored board
  t.io.Press(kEnter);  // board 2, the next one
  TypeSheet(t, {"10", "-10", "14", "62"});
  t.io.Press(kEnter);
  t.io.Press(kEnter);        // " Все сдачи тура введены. Сосчитать тур ? " yes
  t.io.PressExt(kScanDown);  // numbers only
  t.io.Press(kEnter);
  t.io.Press(kEsc);  // the listing
  t.io.Press(kEsc);  // the round prompt again
  DispatchChoice(t.app, {1, kEnter});
  EXPECT_TRUE(t.io.keys.empty());

  // Worked by hand: board 1 datum 205, board 2 datum 190 (no discards);
  // match IMPs 3 -3 -1 1 -8 8 5 -5 on the 16-board scale.
  const std::array<Stored, 8> expected = {{{1, 2, 420, 205, 6},
                                           {3, 4, 450, 205, 6},
                                           {5, 6, -50, 205, -6},
                                           {7, 8, 0, 205, -5},
                                           {1, 2, 100, 190, -3},
                                           {3, 4, -100, 190, -7},
                                           {5, 6, 140, 190, -2},
                                           {7, 8, 620, 190, 10}}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(StoredResult(t, i / 4 + 1, i % 4 + 1, 4), expected[i]) << i;
  EXPECT_EQ(ToursWords(t, 1, 8), "16 14 15 15 13 17 16 14 ");
  EXPECT_EQ(t.app.tour.match.at[1][2], 16);
  EXPECT_EQ(t.app.tour.match.at[8][7], 14);
  EXPECT_EQ(t.app.tour.info.last_round, 1);
  EXPECT_EQ(t.app.tour.info.last_board, 2);
  EXPECT_TRUE(t.app.tour.RoundComplete[1]);
  EXPECT_EQ(t.ReadFile("Match.001"), Cp866("\r\n    Результаты тура  1\r\n\r\n    NS EW    Счет     IMP \r\n"
                                           "     1  2   16 : 14   3 :  -3\r\n"
                                           "     3  4   15 : 15  -1 :   1\r\n"
                                           "     5  6   13 : 17  -8 :   8\r\n"
                                           "     7  8   16 : 14   5 :  -5\r\n\r\n"));
  const std::string cards = t.ReadFile("statist.98");
  EXPECT_EQ(cards[52], 1);
  EXPECT_EQ(cards[kDealCardsSize + 52], 1);
  EXPECT_EQ(cards[2 * kDealCardsSize + 52], 0);
}

TEST(RoundEntry, NinePairsTheSitOutPairGetsTheDraw) {
  TestApp t;
  CreateEvent(t, "9", "2");
  // Round 2 seats 1-9, 4-2, 8-10, 6-3, 7-5: pair 8 faces the empty place.
  t.io.Type("2");
  t.io.Press(kEnter);
  t.io.Press(kEnter);                     // board 3
  TypeSheet(t, {"42", "45", "-5", "0"});  // the sheet steps over table 3
  t.io.Press(kEnter);
  t.io.Press(kEnter);  // board 4
  TypeSheet(t, {"10", "-10", "14", "62"});
  t.io.Press(kEnter);
  t.io.Press(kEnter);  // compute
  t.io.Press(kEnter);  // full names
  t.io.Press(kEsc);
  t.io.Press(kEsc);
  DispatchChoice(t.app, {1, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  // Worked by hand over the four played tables: board 3 datum
  // (420 + 450 - 50 + 0) / 4 = 205, board 4 datum (100 - 100 + 140 + 620) / 4 = 190.
  const std::array<Stored, 10> expected = {{{1, 9, 420, 205, 6},
                                            {4, 2, 450, 205, 6},
                                            {8, 10, 0, 0, 0},
                                            {6, 3, -50, 205, -6},
                                            {7, 5, 0, 205, -5},
                                            {1, 9, 100, 190, -3},
                                            {4, 2, -100, 190, -7},
                                            {8, 10, 0, 0, 0},
                                            {6, 3, 140, 190, -2},
                                            {7, 5, 620, 190, 10}}};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(StoredResult(t, i / 5 + 3, i % 5 + 1, 5), expected[i]) << i;
  // Match IMPs 3 1 8 -1 -5 -8 5 0 -3; pair 8 the draw.
  EXPECT_EQ(ToursWords(t, 2, 9), "16 15 17 15 14 13 16 15 14 ");
  EXPECT_EQ(t.app.tour.match.at[8][10], 15);  // pair 8's bye
  EXPECT_EQ(t.app.tour.match.at[10][8], -1);
  EXPECT_EQ(t.app.tour.match.at[6][3], 13);
}

TEST(RoundEntry, EachBoardReachesTheResultFileAsSoonAsItIsScored) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.io.Type("1");
  t.io.Press(kEnter);
  t.io.Press(kEnter);
  TypeSheet(t, {"42", "45", "-5", "0"});
  t.io.Press(kEnter);
  t.io.Press(kEnter);
  TypeSheet(t, {"10", "-10", "14", "62"});
  // No key for the board shown after scoring: the program stops there.
  EXPECT_THROW(DispatchChoice(t.app, {1, kEnter}), KeysExhausted);
  EXPECT_EQ(StoredResult(t, 1, 1, 4), (Stored{1, 2, 420, 205, 6}));
  EXPECT_EQ(StoredResult(t, 2, 4, 4), (Stored{7, 8, 620, 190, 10}));
  // The last round and board entered as well, for the next start's prompt and the pair files.
  const std::string inf = t.ReadFile("Inf.98");
  EXPECT_EQ(Word(inf, 0), 1);
  EXPECT_EQ(Word(inf, 2), 2);
}

TEST(RoundEntry, EscAfterABoardEndsTheRoundsEntry) {
  TestApp t;
  CreateEvent(t, "8", "2");
  const std::string tours = t.ReadFile("tours.98");
  t.io.Type("1");
  t.io.Press(kEnter);
  t.io.Press(kEnter);
  TypeSheet(t, {"42", "45", "-5", "0"});
  t.io.Press(kEsc);   // "<ESC> - прерывание"
  t.io.Press('N');    // "Данные в туре введены не полностью. Считать": no
  t.io.Press(kEsc);   // the round prompt
  DispatchChoice(t.app, {1, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(StoredResult(t, 1, 3, 4), (Stored{5, 6, -50, 205, -6}));
  EXPECT_EQ(t.ReadFile("tours.98"), tours);
  EXPECT_FALSE(FileExists(t.dir, "Match.001"));
  EXPECT_FALSE(t.app.tour.RoundComplete[1]);
}

// Board 2 entered first, then board 1.
void EnterBoardsTwoThenOne(TestApp& t) {
  t.io.Type("1");
  t.io.Press(kEnter);
  t.io.Type("2");
  t.io.Press(kEnter);
  TypeSheet(t, {"10", "-10", "14", "62"});
  t.io.Press(kEnter);
  t.io.Type("1");
  t.io.Press(kEnter);
  TypeSheet(t, {"42", "45", "-5", "0"});
  t.io.Press(kEnter);
}

TEST(RoundEntry, NoToComputingStaysInTheRoundWithTheBoardAfterTheLast) {
  TestApp t;
  CreateEvent(t, "8", "2");
  EnterBoardsTwoThenOne(t);
  t.io.Press('N');  // " Все сдачи тура введены. Сосчитать тур ? " no: the board prompt again
  EXPECT_THROW(DispatchChoice(t.app, {1, kEnter}), KeysExhausted);
  const auto [x, y] = FindOnScreen(t.io.last_frame, "Номер сдачи");
  ASSERT_NE(y, 0);
  EXPECT_EQ(Cells(t, y, x, 15), "Номер сдачи   2");  // board 1 + 1
  EXPECT_FALSE(t.app.tour.RoundComplete[1]);
}

TEST(RoundEntry, EscAtTheBoardPromptOfACompleteRoundComputesWithoutTheQuestion) {
  TestApp t;
  CreateEvent(t, "8", "2");
  EnterBoardsTwoThenOne(t);
  t.io.Press('N');   // not yet
  t.io.Press(kEsc);  // the board prompt: the round is complete, computed at once
  t.io.Press(kEnter);  // full names
  t.io.Press(kEsc);    // the listing
  t.io.Press(kEsc);    // the round prompt
  DispatchChoice(t.app, {1, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(ToursWords(t, 1, 8), "16 14 15 15 13 17 16 14 ");
  EXPECT_TRUE(t.app.tour.RoundComplete[1]);
  EXPECT_EQ(t.app.tour.match.at[3][4], 15);
}

TEST(RoundEntry, AfterTheRoundsLastBoardTheBoardStillToEnterIsOffered) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.io.Type("1");
  t.io.Press(kEnter);
  t.io.Type("2");
  t.io.Press(kEnter);
  TypeSheet(t, {"10", "-10", "14", "62"});
  t.io.Press(kEnter);  // after the scored board: the round is not complete
  EXPECT_THROW(DispatchChoice(t.app, {1, kEnter}), KeysExhausted);
  const auto [x, y] = FindOnScreen(t.io.last_frame, "Номер сдачи");
  ASSERT_NE(y, 0);
  EXPECT_EQ(Cells(t, y, x, 15), "Номер сдачи   1");  // not 3, which the prompt refuses
}

}  // namespace

// An event stored by an older version with two results discarded at each end
// of four tables: no board can be scored, and the entry says so.
void OpenOlderEventWithTwoDiscards(TestApp& t) {
  CreateEvent(t, "8", "2");
  ExitSave(t.app, t.app);
  std::string inf = t.ReadFile("Inf.98");
  inf[17] = 2;
  t.WriteFile("Inf.98", inf);
  setup_test::Start(t);
  t.io.Type("1");
  t.io.Press(kEnter);  // round 1
  t.io.Press(kEnter);  // board 1
  TypeSheet(t, {"42", "45", "-5", "0"});
}

TEST(RoundEntry, ADiscardCountThatLeavesNoDatumIsSaidOnTheBoard) {
  TestApp t;
  OpenOlderEventWithTwoDiscards(t);
  EXPECT_THROW(DispatchChoice(t.app, {1, kEnter}), KeysExhausted);  // waits after the board
  EXPECT_EQ(t.app.tour.wp.discard_count, 2) << "the event opens as stored";
  EXPECT_TRUE(t.Shows("Слишком мало результатов для среднего: сдача не сосчитана")) << t.Screen();
  EXPECT_EQ(t.ReadFile("statist.98")[52], 0) << "not flagged scored";
  EXPECT_EQ(StoredResult(t, 1, 1, 4), (Stored{1, 2, 420, 0, 0})) << "the score kept, no datum made up";
}

TEST(RoundEntry, TheComputationOfSuchARoundSaysWhyAndAsksInsideItsFrame) {
  {
    TestApp t;
    OpenOlderEventWithTwoDiscards(t);
    t.io.Press(kEsc);  // after the board: the round's entry ends
    EXPECT_THROW(DispatchChoice(t.app, {1, kEnter}), KeysExhausted);  // the message waits
    EXPECT_TRUE(t.Shows("Слишком мало результатов для среднего, не сосчитаны сдачи: 1.")) << t.Screen();
  }
  TestApp t;
  OpenOlderEventWithTwoDiscards(t);
  t.io.Press(kEsc);
  t.io.Press(kEnter);  // the message
  EXPECT_THROW(DispatchChoice(t.app, {1, kEnter}), KeysExhausted);  // the incomplete-round question waits
  // The question inside the frame of rows 18-20, where the complete-round one stands.
  EXPECT_EQ(Cells(t, 19, 12, 45), "Данные в туре введены не полностью. Считать (") << t.Screen();
  EXPECT_EQ(Cells(t, 18, 11, 3), "┌──");
  EXPECT_EQ(Cells(t, 20, 11, 3), "└──");
}
