/*
 * Checks how a board is shown during entry and viewing: first the text of single lines, then whole
 * screens read back from video memory. ShowBoard draws the title, column header and, once the
 * board is scored, the deal picture; ShowBoardTables adds the result lines and may wait for a key,
 * with F6 opening the names over them. Table k stands in row k + 4, both in the result lines and
 * in the names. Scores have to be in the grid and ScoreBoard run before datum and IMPs mean
 * anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "entry/board_display.h"
#include "platform/cp866.h"
#include "scoring/board_score.h"
#include "support/event_fixture.h"

namespace {

using event_test::Cells;
using event_test::CreateEvent;
using event_test::PictureLine;
using event_test::SetBoard;

// The default contract is 15 blanks, the full width of the field, so cases without a contract
// still have a record of the usual shape.
TableResult Result(int ns, int ew, int score, int datum, int imps, const std::string& contract = std::string(15, ' ')) {
  TableResult r;
  r.ns_pair = static_cast<uint8_t>(ns);
  r.ew_pair = static_cast<uint8_t>(ew);
  r.score = static_cast<int16_t>(score);
  r.datum = static_cast<int16_t>(datum);
  r.imps = static_cast<int16_t>(imps);
  r.contract = Cp866(contract);
  return r;
}

TEST(BoardDisplay, TableLines) {
  struct Case {
    const char* what;
    int table;
    TableResult r;
    BoardUse use;
    bool with_datum;
    const char* line;  // UTF-8
  };
  // The rows cover what decides a line's shape. Without the datum the line stops after the score.
  // The contract is printed only in the board view. A director's score prints as a pair, -10598 as
  // 5/-2, and its datum of 9999 prints as text instead of a number.
  const Case cases[] = {
      {"before scoring", 2, Result(3, 4, 420, 0, 0), BoardUse::kRoundEntry, false, "  2     3   4   420"},
      {"after scoring", 1, Result(1, 2, -50, 133, -5), BoardUse::kRoundEntry, true, "  1     1   2   -50       133   -5"},
      {"director's 5/-2", 3, Result(5, 6, -10598, 9999, 5), BoardUse::kRoundEntry, true,
       "  3     5   6   5/-2   Суд.р.    5"},
      {"director's 3/-3 stored as -10397", 4, Result(7, 8, -10397, 9999, 3), BoardUse::kRoundEntry, false,
       "  4     7   8   3/-3"},
      {"sit-out", 5, Result(9, 10, 0, 0, 0), BoardUse::kRoundEntry, true, "  5     9  10     0         0    0"},
      {"board view with its contract", 12, Result(12, 31, -1100, -200, -14, "3NTX W SQ 6    "), BoardUse::kBoardView,
       true, " 12    12  31 3NTX W SQ 6     -1100      -200  -14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Converting the result to UTF-8 rather than the expectation to CP866 keeps a failure message
    // readable.
    EXPECT_EQ(Cp866ToUtf8(BoardTableLine(c.table, c.r, c.use, c.with_datum)), c.line);
  }
}

TEST(BoardDisplay, HeadersAndHints) {
  EXPECT_EQ(Cp866ToUtf8(BoardTitleLine(7)), "         С Д А Ч А    7 DLR : S,VUL : BOTH");
  EXPECT_EQ(Cp866ToUtf8(BoardColumnHeader(BoardUse::kRoundEntry)), "  ТУР  NS  EW  РЕЗ-Т    СРЕДНЕЕ IMP");
  EXPECT_EQ(Cp866ToUtf8(BoardColumnHeader(BoardUse::kContractEntry)), "  ТУР  NS  EW  КТР РАЗ ХД ВЗ. РЕЗ-Т    СРЕДНЕЕ IMP");
  // The second argument tells whether the board is scored: Esc is offered only then in round
  // entry, and Tab only for contracts.
  EXPECT_EQ(Cp866ToUtf8(BoardHint(BoardUse::kRoundEntry, false)), "<F6> - имена, остальное - продолжить");
  EXPECT_EQ(Cp866ToUtf8(BoardHint(BoardUse::kRoundEntry, true)), "<ESC> - прерывание, <F6> - имена, остальное - продолжить");
  EXPECT_EQ(Cp866ToUtf8(BoardHint(BoardUse::kContractEntry, true)),
            "<ESC> - прерывание, <TAB> - коррекция, <F6> - имена, остальное - продолжить");
}

TEST(BoardDisplay, TheDealPictureOnlyOnceTheBoardIsScored) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.app.run.CurrentRound = 1;
  SetBoard(t, 1, {420, 450, -50, 0});
  ShowBoard(t.app, t.app, 1, BoardUse::kRoundEntry);
  EXPECT_EQ(Cells(t, 1, 1, 42), "         С Д А Ч А    1 DLR : N,VUL :  -- ");
  // The board has results but no score yet, so not even the start of the picture's first line may
  // be on screen.
  EXPECT_FALSE(t.Shows(PictureLine(1, 1).substr(0, 6)));
  ASSERT_EQ(ScoreBoard(t.app, 1), BoardOutcome::kScored);
  ShowBoard(t.app, t.app, 1, BoardUse::kRoundEntry);
  for (int i = 1; i <= 15; ++i) {
    // Columns 48 to 80 leave room for 33 characters, so the end of each picture line is cut off at
    // the screen edge.
    SCOPED_TRACE(i);
    // The first 33 characters of the line, from column 48, black on green.
    EXPECT_EQ(Cells(t, i, 48, 33), PictureLine(1, i).substr(0, 33));
    // AttrAt takes the column before the row, the reverse of Cells in the line above.
    EXPECT_EQ(AttrAt(t.app.con.vm, 48, i), 0x20);
  }
  EXPECT_EQ(Cells(t, 3, 1, 35), "  ТУР  NS  EW  РЕЗ-Т    СРЕДНЕЕ IMP");
}

TEST(BoardDisplay, TablesAfterScoringWaitAndF6ShowsTheNames) {
  TestApp t;
  // Nine pairs need five tables, the last with pair 9 and no opponent.
  CreateEvent(t, "9", "2");
  t.app.tour.short_names[3] = Cp866("Иванов - Петров");
  t.app.tour.short_names[4] = Cp866("Smith - Jones");
  SetBoard(t, 1, {420, 450, -50, 0, 0});
  t.app.run.CurrentRound = 1;
  ASSERT_EQ(ScoreBoard(t.app, 1), BoardOutcome::kScored);
  ShowBoard(t.app, t.app, 1, BoardUse::kRoundEntry);
  // Round entry before scoring does not wait.
  EXPECT_EQ(ShowBoardTables(t.app, t.app.tour, t.app.config, 1, BoardUse::kRoundEntry, false), Key{});
  t.io.PressExt(kScanF6);
  t.io.Press('x');  // closes the names
  t.io.Press(kEsc);
  // F6 and the key that closes the names are used up inside the call; only the key that ends the
  // wait is returned.
  EXPECT_TRUE(IsChar(ShowBoardTables(t.app, t.app.tour, t.app.config, 1, BoardUse::kRoundEntry, true), kEsc));
  EXPECT_TRUE(t.io.keys.empty());
  // Table 2 seats pairs 3 and 4 in round 1; after the names the screen is back.
  EXPECT_EQ(Cells(t, 6, 1, 34), "  2     3   4   450       205    6");
  EXPECT_EQ(Cells(t, 9, 1, 34), "  5     9         0         0    0");  // the sit-out blank
  // The hint is centred: 56 characters in 80 columns leave 12 on each side, so it starts in column
  // 13.
  EXPECT_EQ(Cells(t, 25, 13, 56), "<ESC> - прерывание, <F6> - имена, остальное - продолжить");
}

TEST(BoardDisplay, TheBoardViewWaitsBeforeScoringAndClearsAfterTheKey) {
  TestApp t;
  CreateEvent(t, "8", "2");
  SetBoard(t, 1, {420, 450, -50, 0});
  t.app.tour.grid.at(1, 1).contract = Cp866("4S N HA 10     ");
  ShowBoard(t.app, t.app, 1, BoardUse::kBoardView);
  // The board view waits even though the last argument says the board is not scored; round entry
  // returns at once in that case.
  EXPECT_THROW(ShowBoardTables(t.app, t.app.tour, t.app.config, 1, BoardUse::kBoardView, false), KeysExhausted);
  // Not scored yet: datum and IMPs shown all the same, as they stand.
  EXPECT_EQ(Cells(t, 5, 1, 50), "  1     1   2 4S N HA 10        420         0    0");
  EXPECT_EQ(Cells(t, 25, 23, 36), "<F6> - имена, остальное - продолжить");
  t.io.Press(kEnter);
  EXPECT_TRUE(IsChar(ShowBoardTables(t.app, t.app.tour, t.app.config, 1, BoardUse::kBoardView, false), kEnter));
  // Every row is compared over its full width, so the title and the hint must be gone as well as
  // the tables.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Cells(t, row, 1, 80), std::string(80, ' ')) << row;
}

TEST(BoardDisplay, TheNamesPopUp) {
  TestApp t;
  CreateEvent(t, "9", "2");
  t.app.tour.short_names[3] = Cp866("Иванов - Петров");
  t.app.tour.short_names[4] = Cp866("Smith - Jones");
  ShowBoard(t.app, t.app, 1, BoardUse::kRoundEntry);
  const std::string before = t.Screen();
  t.io.Press('x');
  ShowTableNames(t.app, t.app.tour, 1);
  EXPECT_TRUE(t.io.keys.empty());
  // The names have to put back what they covered, since the caller does not draw the board again.
  EXPECT_EQ(t.Screen(), before);
  // Running out of keys leaves the names on screen, and catching the exception here allows them to
  // be read before anything is restored.
  try {
    ShowTableNames(t.app, t.app.tour, 1);  // no key: the screen while it waits
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(Cells(t, 6, 28, 40), "Иванов - Петров          : Smith - Jones");
  EXPECT_EQ(Cells(t, 9, 28, 26), "                         :");  // the sit-out's empty place
  EXPECT_EQ(Cells(t, 10, 28, 34), "             Нажмите любую клавишу");
  // The mask keeps the foreground colour, 14 for yellow, and ignores the background. Column 41 is
  // where the prompt's text begins, after 13 blanks from column 28.
  EXPECT_EQ(AttrAt(t.app.con.vm, 41, 10) & 0x0F, 14);
}

}  // namespace

TEST(BoardDisplay, AReversedSheetIsMarkedAfterScoring) {
  // 8 pairs, one result discarded at each end: three tables NS +420, one -420
  // (the sheet read the wrong way round) gets 0 : -13.
  for (const bool check : {true, false}) {
    SCOPED_TRACE(check);
    TestApp t;
    t.app.config.values["score_check"] = check ? "on" : "off";
    WorkParams& wp = t.app.tour.wp;
    wp.pairs = 8;
    wp.boards_per_match = 2;
    // Dropping one result at each end removes the -420 and one 420, so the datum is 420. Table 3
    // is then 840 below it, which is 13 IMPs, and the other tables get 0.
    wp.discard_count = 1;
    const int scores[] = {420, 420, -420, 420};
    for (int k = 1; k <= 4; ++k) {
      TableResult& r = t.app.tour.grid.at(1, k);
      r.ns_pair = static_cast<uint8_t>(2 * k - 1);
      r.ew_pair = static_cast<uint8_t>(2 * k);
      r.score = static_cast<int16_t>(scores[k - 1]);
    }
    ASSERT_EQ(ScoreBoard(t.app.tour, 1), BoardOutcome::kScored);
    ASSERT_EQ(t.app.tour.grid.at(1, 3).imps, -13);
    t.io.Press(kEnter);
    ShowBoardTables(t.app, t.app.tour, t.app.config, 1, BoardUse::kRoundEntry, true);
    // The mark goes in column 35, right after the IMPs, and only with score_check on. Otherwise
    // that cell stays blank, as it does for table 1 in both runs.
    EXPECT_EQ(Cells(t, 7, 1, 35), std::string("  3     5   6  -420       420  -13") + (check ? "?" : " "));
    EXPECT_EQ(Cells(t, 5, 35, 1), " ");
  }
}
