// Contract entry and the board view, driven by keys through the commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "entry/contract_entry.h"
#include "platform/headless.h"
#include "support/event_fixture.h"

namespace {

using event_test::CreateEvent;

// The contract of a table as the result file holds it.
std::string StoredContract(const TestApp& t, int board, int table, int tables) {
  const std::string deals = t.ReadFile("deals.98");
  const size_t at = static_cast<size_t>((board - 1) * tables + (table - 1)) * 24;
  if (at + 24 > deals.size()) return "?";
  return deals.substr(at + 7, static_cast<uint8_t>(deals[at + 6]));
}

std::string Glyphs(std::string s) {
  for (char& c : s) c = c == '$' ? 6 : c == '#' ? 3 : c == '@' ? 4 : c == '&' ? 5 : c;
  return s;
}

void Contracts(TestApp& t, int round) {
  t.app.run.CurrentRound = static_cast<int16_t>(round);
  ContractEntryCommand(t.app, t.app, t.app.config, round);
}

}  // namespace

TEST(ContractEntry, SuitLettersBecomeSignsAndAFreshTableTakesTheContractAbove) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.io.Press(kEnter);          // board 1
  t.io.Type("4s s ca 10");
  t.io.Press(kEnter);          // table 2, fresh: takes table 1's contract
  t.io.Press(kEnter);          // table 3, likewise
  t.io.Type("PAS");
  t.io.PressExt(kScanF10);
  t.io.Press(kEsc);            // the shown board: Esc ends the command
  Contracts(t, 1);
  const std::string want = Glyphs("4$ $ &a 10     ");
  EXPECT_EQ(t.app.tour.grid.at(1, 1).contract, want);
  EXPECT_EQ(StoredContract(t, 1, 1, 4), want);
  EXPECT_EQ(StoredContract(t, 1, 2, 4), want);
  EXPECT_EQ(StoredContract(t, 1, 3, 4), "PAS            ");
  // Table 4 was never reached: nothing but the record's blanks.
  EXPECT_EQ(StoredContract(t, 1, 4, 4), std::string(15, ' '));
}

TEST(ContractEntry, AnEditThatStaysOnItsTableIsPaddedAsWell) {
  // Enter on the last table and F1 keep the same table: its text is still
  // padded, so F10 keeps a short contract instead of blanking it.
  struct Case {
    const char* what;
    std::function<void(TestApp&)> keys;
    int table;
    std::string want;
  };
  const Case cases[] = {
      {"Enter on the last table",
       [](TestApp& t) {
         t.io.PressExt(kScanPgDn);  // table 4
         t.io.Type("4H");
         t.io.Press(kEnter);  // stays on table 4 and edits it again
       },
       4, "4\x03" + std::string(13, ' ')},
      {"PAS, then Enter on the last table",
       [](TestApp& t) {
         t.io.PressExt(kScanPgDn);
         t.io.Type("PAS");
         t.io.Press(kEnter);
       },
       4, "PAS" + std::string(12, ' ')},
      {"after the help",
       [](TestApp& t) {
         t.io.Type("2d");
         t.io.PressExt(kScanF1);
         t.io.Press(kEnter);  // the help's key
       },
       1, "2\x04" + std::string(13, ' ')},
  };
  for (const Case& c : cases) {
    TestApp t;
    CreateEvent(t, "8", "2");
    t.io.Press(kEnter);  // board 1
    c.keys(t);
    t.io.PressExt(kScanF10);
    t.io.Press(kEsc);  // the shown board
    Contracts(t, 1);
    EXPECT_EQ(StoredContract(t, 1, c.table, 4), c.want) << c.what;
  }
}

TEST(ContractEntry, TheTableBeingEditedIsHighlighted) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.io.Press(kEnter);  // board 1
  t.io.PressExt(kScanDown);
  EXPECT_THROW(Contracts(t, 1), KeysExhausted);  // editing table 2
  const uint8_t highlight = t.app.screen.highlight_attr;
  EXPECT_EQ(AttrAt(t.app.con.vm, 1, 6), highlight) << "table 2's number";
  EXPECT_EQ(AttrAt(t.app.con.vm, 8, 6), highlight) << "its NS pair";
  EXPECT_NE(AttrAt(t.app.con.vm, 1, 5), highlight) << "table 1 left";
  EXPECT_NE(AttrAt(t.app.con.vm, 1, 7), highlight);
}

TEST(ContractEntry, EscKeepsTheEditsInMemoryOnly) {
  TestApp t;
  CreateEvent(t, "8", "2");
  const std::string before = t.ReadFile("deals.98");
  t.io.Press(kEnter);
  t.io.Type("3nt n sa 9");
  t.io.Press(kEsc);  // the field's own text is given up and the command ends
  Contracts(t, 1);
  EXPECT_EQ(t.ReadFile("deals.98"), before);

  TestApp u;
  CreateEvent(u, "8", "2");
  const std::string before_u = u.ReadFile("deals.98");
  u.io.Press(kEnter);
  u.io.Type("3nt n sa 9");
  u.io.PressExt(kScanDown);
  u.io.Press(kEsc);
  Contracts(u, 1);
  EXPECT_EQ(u.app.tour.grid.at(1, 1).contract, "3nt n sa 9     ");
  EXPECT_EQ(u.ReadFile("deals.98"), before_u);
}

TEST(ContractEntry, TabCorrectsTheSameBoardAndTheNextBoardFollows) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.io.Press(kEnter);  // board 1
  t.io.Type("1h n ck 7 x");
  t.io.PressExt(kScanF10);
  t.io.Press(kTab);    // correct board 1 again
  t.io.Type("2h n ck 8 x");
  t.io.PressExt(kScanF10);
  t.io.Press(' ');     // on to board 2
  t.io.Press(kEnter);  // its prompt proposes board 2
  t.io.Type("1d e sa 7 x");
  t.io.PressExt(kScanF10);
  t.io.Press(' ');     // board 2 was the round's last: the command ends
  Contracts(t, 1);
  EXPECT_EQ(StoredContract(t, 1, 1, 4), Glyphs("2# n &k 8 x    "));
  EXPECT_EQ(StoredContract(t, 2, 1, 4), Glyphs("1@ e $a 7 x    "));
}

TEST(ContractEntry, BoardsBeyondSixteenLandAtTheirOwnRecords) {
  // 32 pairs at 16 tables, 5 boards a match: round 4 holds boards 16-20.
  TestApp t;
  t.app.run.YearSuffix = ".98";
  WorkParams& wp = t.app.tour.wp;
  wp.pairs = 32;
  wp.boards_per_match = 5;
  wp.total_boards = 155;
  std::string blank(24, '\0');
  blank[6] = 15;
  blank.replace(7, 15, std::string(15, ' '));
  std::string deals;
  for (int i = 0; i < 155 * 16; ++i) deals += blank;
  t.WriteFile("deals.98", deals);
  ASSERT_TRUE(OpenRecords(t.app.files.deals, t.dir, "deals.98", 24));
  event_test::MakePictures(t);
  ASSERT_TRUE(OpenDealFiles(t.app));
  t.io.Type("17");
  t.io.Press(kEnter);
  t.io.PressExt(kScanPgDn);  // table 16
  t.io.Type("7nt s ha 13");
  t.io.PressExt(kScanF10);
  t.io.Press(kEsc);
  Contracts(t, 4);
  EXPECT_EQ(StoredContract(t, 17, 16, 16), Glyphs("7nt $ #a 13    "));
  EXPECT_EQ(StoredContract(t, 17, 15, 16), std::string(15, ' '));
  EXPECT_EQ(StoredContract(t, 16, 16, 16), std::string(15, ' '));
  EXPECT_EQ(StoredContract(t, 18, 1, 16), std::string(15, ' '));
}

TEST(ContractEntry, HelpAndTheHintLine) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.io.Press(kEnter);
  EXPECT_THROW(Contracts(t, 1), KeysExhausted);
  EXPECT_TRUE(t.Shows("Use Cursor Keys then press <ENTER> to correct. After all press <F10> to quit"));
  EXPECT_TRUE(t.Shows("КТР РАЗ ХД ВЗ."));

  TestApp u;
  CreateEvent(u, "8", "2");
  u.io.Press(kEnter);
  u.io.PressExt(kScanF1);
  EXPECT_THROW(Contracts(u, 1), KeysExhausted);
  EXPECT_TRUE(u.Shows(" You have to enter contract which consists of 4 items, i.e."));
  EXPECT_TRUE(u.Shows("   Press a key for exit help "));
}

TEST(BoardView, ShowsBoardsInTurnAndEndsWithZeroOrEsc) {
  TestApp t;
  CreateEvent(t, "8", "2");
  t.app.tour.grid.at(2, 1).score = 420;
  t.io.Type("2");
  t.io.Press(kEnter);
  EXPECT_THROW(BoardViewCommand(t.app, t.app, t.app.config), KeysExhausted);
  EXPECT_TRUE(t.Shows("С Д А Ч А    2"));
  EXPECT_TRUE(t.Shows("КТР РАЗ ХД ВЗ."));
  EXPECT_TRUE(t.Shows("<F6> - имена, остальное - продолжить"));
  EXPECT_TRUE(t.Shows("   420"));

  for (const char* end : {"0", ""}) {
    TestApp u;
    CreateEvent(u, "8", "2");
    u.io.Press(kEnter);  // board 1 shown
    u.io.Press(' ');
    if (*end) {
      u.io.Type(end);
      u.io.Press(kEnter);
    } else {
      u.io.Press(kEsc);
    }
    BoardViewCommand(u.app, u.app, u.app.config);
    EXPECT_TRUE(u.io.keys.empty()) << end;
  }
}
