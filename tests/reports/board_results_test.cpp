// The board results of a round (Deal.NNN): groups of boards side by side,
// the table entries with and without contracts, director's scores, the
// deal pictures; expected lines worked out by hand from the layout rules.
#include <gtest/gtest.h>

#include <string>

#include "deals/board_header.h"
#include "listing/report_file.h"
#include "platform/cp866.h"
#include "printer/printer.h"
#include "reports/board_results.h"
#include "screen/box.h"
#include "store/tournament.h"
#include "support/test_app.h"

namespace {

// 8 pairs, 7 boards a match: round 1 holds boards 1-7 at 4 tables.
Tournament SevenBoardEvent() {
  Tournament t;
  t.wp.pairs = 8;
  t.wp.boards_per_match = 7;
  for (int b = 1; b <= 14; ++b)
    for (int tb = 1; tb <= 4; ++tb) {
      TableResult& r = t.grid.at(b, tb);
      r.ns_pair = static_cast<uint8_t>(tb);
      r.ew_pair = static_cast<uint8_t>(9 - tb);
    }
  TableResult& a = t.grid.at(1, 1);
  a.score = 420;
  a.datum = 135;
  a.imps = 7;
  a.contract = "4" + std::string(1, 6) + "S S" + std::string(1, 5) + "A 10     ";  // 4♠S S♣A 10, 15 characters
  TableResult& d = t.grid.at(1, 2);
  d.score = -10397;  // a director's score: 3 for NS, -3 for EW
  d.datum = 9999;
  d.imps = 3;
  return t;
}

BoardResultsLayout Layout(int per_row, bool contracts, bool deals = false) {
  BoardResultsLayout l;
  l.round = 1;
  l.per_row = per_row;
  l.contracts = contracts;
  l.deals = deals;
  l.year = 1998;
  l.title = "Cup";
  return l;
}

}  // namespace

TEST(BoardResults, SevenBoardsThreeToARowGiveGroupsOfThreeThreeAndOne) {
  const Tournament t = SevenBoardEvent();
  const auto lines = BoardResultsLines(t, Layout(3, false));
  // Title, three groups of (empty, headers, headings, empty, 4 tables, empty), a last empty line.
  ASSERT_EQ(lines.size(), 1u + 3 * 9 + 1);
  EXPECT_EQ(lines[0], std::string(26, ' ') + "1998   Cup" + Cp866("      Т У Р    ") + "   1");
  const std::string board = Cp866("     С Д А Ч А  N ");
  EXPECT_EQ(lines[2], board + "  1" + BoardHeaderText(1) + " " + board + "  2" + BoardHeaderText(2) + " " + board +
                          "  3" + BoardHeaderText(3) + " ");
  EXPECT_EQ(lines[11], board + "  4" + BoardHeaderText(4) + " " + board + "  5" + BoardHeaderText(5) + " " + board +
                           "  6" + BoardHeaderText(6) + " ");
  EXPECT_EQ(lines[20], board + "  7" + BoardHeaderText(7) + " ");
  const std::string heading = Cp866("     NS   EW  Рез-т    Среднее IMP      ");
  EXPECT_EQ(lines[21], heading);
  EXPECT_EQ(lines[3], heading + heading + heading);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines.back(), "");
}

TEST(BoardResults, TableEntriesWithAndWithoutContracts) {
  const Tournament t = SevenBoardEvent();
  const auto plain = BoardResultsLines(t, Layout(1, false));
  // Board 1: table 1 an ordinary score, table 2 a director's score.
  EXPECT_EQ(plain[5], "      1    8     420     135     7      ");
  EXPECT_EQ(plain[6], "      2    7" + Cp866("  Суд.р.  Суд.р.") + "     3  -3  ");
  EXPECT_EQ(plain[7], "      3    6       0       0     0      ");

  const auto with = BoardResultsLines(t, Layout(1, true));
  EXPECT_EQ(with[3], Cp866("  NS EW КТР Раз Хд Вз.  Рез-т   Сред. IMP "));
  EXPECT_EQ(with[5], "   1  8 4" + std::string(1, 6) + "S S" + std::string(1, 5) + "A 10        420    135    7");
  EXPECT_EQ(with[6], "   2  7" + Cp866("                Суд.р. Суд.р.") + " 3/-3");
  // A contract never entered is the record's 15 blanks.
  EXPECT_EQ(with[7], "   3  6 " + std::string(15, ' ') + "     0      0    0");
}

TEST(BoardResults, DealPicturesFollowTheirGroupBehindTabs) {
  const Tournament t = SevenBoardEvent();
  BoardResultsLayout l = Layout(4, false, true);
  for (int b = 1; b <= 7; ++b) {
    DealPicture p;
    for (int k = 0; k < 15; ++k) p.rows[static_cast<size_t>(k)] = "b" + std::to_string(b) + "l" + std::to_string(k + 1);
    l.pictures.push_back(p);
  }
  const auto lines = BoardResultsLines(t, l);
  // Group 1: boards 1-4, tables, an empty line, then the 15 picture lines.
  EXPECT_EQ(lines[10], "\tb1l1\tb2l1\tb3l1\tb4l1");
  EXPECT_EQ(lines[24], "\tb1l15\tb2l15\tb3l15\tb4l15");
  EXPECT_EQ(lines[25], "");
  EXPECT_EQ(lines[35], "\tb5l1\tb6l1\tb7l1");
}

TEST(BoardResults, RowsHoldThreeBoardsAtPicaAndFourOtherwise) {
  EXPECT_EQ(MostBoardsPerRow(10), 3);
  EXPECT_EQ(MostBoardsPerRow(12), 4);
  EXPECT_EQ(MostBoardsPerRow(15), 4);
}

TEST(BoardResults, TheCommandAsksAndWritesDealFile) {
  TestApp t;
  t.app.tour = SevenBoardEvent();
  t.app.run.CurrentRound = 1;
  t.app.run.CurrentYear = 1998;
  t.app.tour.title = "Cup";
  t.io.Type("Y");  // contracts
  t.io.Press(kEnter);  // deals: No
  t.io.Type("5");      // more than a row holds at Pica: refused
  t.io.Press(kEnter);
  t.io.Press(' ');
  t.io.Type("2");
  t.io.Press(kEnter);
  t.io.Press(kEsc);  // ends the listing
  BoardResultsCommand(PrinterOf(t.app), t.app, 1);
  const std::string file = t.ReadFile("Deal.001");
  EXPECT_NE(file.find(Cp866("  NS EW КТР Раз Хд Вз.  Рез-т   Сред. IMP ") + Cp866("  NS EW КТР Раз Хд Вз.  Рез-т   Сред. IMP ") + "\r\n"),
            std::string::npos);
  EXPECT_EQ(file.find('\t'), std::string::npos);
}

TEST(BoardResults, TheRowQuestionStandsOnACleanScreen) {
  TestApp t;
  t.app.tour = SevenBoardEvent();
  t.app.run.CurrentRound = 1;
  DrawFrame(t.app, 31, 12, 50, 14, 2);  // the round prompt's box, left behind by the dispatcher
  t.io.Press(kEnter);                   // contracts: No
  t.io.Press(kEnter);                   // deals: No
  EXPECT_THROW(BoardResultsCommand(PrinterOf(t.app), t.app, 1), KeysExhausted);
  EXPECT_EQ(Cp866ToUtf8(RowBytes(t.io.last_frame, 12)).find("═"), std::string::npos) << t.Row(12);
  EXPECT_NE(t.Row(12).find("Сколько сдач в ряду (1 - 3) ?"), std::string::npos) << t.Row(12);
}
