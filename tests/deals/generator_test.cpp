#include <gtest/gtest.h>

#include <set>

#include "deal_fixtures.h"
#include "deals/generator.h"
#include "support/test_app.h"

namespace {

// Boards 1 and 2 of a run started at 13:47:25.61, worked out by
// fixture_deals.py (an independent model of the generator).
const std::vector<int> kFixtureCards[2] = {
    {6, 7, 8, 9, 14, 15, 20, 24, 32, 43, 49, 50, 52, 5, 10, 11, 18, 23, 26, 34, 36, 37, 40, 41, 42, 44, 1, 4,
     16, 17, 19, 22, 28, 30, 35, 38, 39, 46, 48, 2, 3, 12, 13, 21, 25, 27, 29, 31, 33, 45, 47, 51, 0},
    {7, 8, 11, 18, 19, 21, 25, 32, 36, 40, 43, 50, 52, 3, 5, 12, 13, 16, 20, 23, 35, 39, 42, 45, 46, 49, 2, 4,
     9, 17, 26, 29, 31, 33, 34, 37, 44, 47, 51, 1, 6, 10, 14, 15, 22, 24, 27, 28, 30, 38, 41, 48, 0},
};
const char* const kFixturePicture[2][15] = {
    {
        "                                    ",
        "              $ X54                 ",
        "              # X52                 ",
        "              @ 754                 ",
        "              & AKQX                ",
        "                                    ",
        "     $ 9876      N      $ AJ        ",
        "     # AK84   W     E   # QJ96      ",
        "     @ 9         S      @ KJ632     ",
        "     & J542             & 86        ",
        "                                    ",
        "              $ KQ32                ",
        "              # 73                  ",
        "              @ AQX8                ",
        "              & 973                 ",
    },
    {
        "                                    ",
        "              $ QX32                ",
        "              # Q85                 ",
        "              @ 62                  ",
        "              & Q985                ",
        "                                    ",
        "     $ 874       N      $ KJ6       ",
        "     # X973   W     E   # J2        ",
        "     @ 95        S      @ QX874     ",
        "     & AJ42             & X73       ",
        "                                    ",
        "              $ A95                 ",
        "              # AK64                ",
        "              @ AKJ3                ",
        "              & K6                  ",
    },
};

void Generate(TestApp& t, const std::string& count) {
  t.app.run.YearSuffix = ".126";
  t.io.Type(count);
  t.io.Press(kEnter);
}

}  // namespace

TEST(GenerateDeals, FixedClockReproducesTheFixture) {
  TestApp t;
  t.io.start = DateTime{2026, 12, 22, 13, 47, 25, 61};
  Generate(t, "2");
  ASSERT_TRUE(GenerateDeals(t.app, t.app));
  EXPECT_EQ(t.app.run.DealCount, 2);

  std::string pictures, cards;
  for (int b = 0; b < 2; ++b) {
    for (const char* row : kFixturePicture[b]) pictures += '\x24' + Signs(row);  // length byte 36
    for (int c : kFixtureCards[b]) cards += static_cast<char>(c);
  }
  EXPECT_EQ(t.ReadFile("boards.126"), pictures);
  EXPECT_EQ(t.ReadFile("statist.126"), cards);
  // The box shows the count and the last board written.
  EXPECT_TRUE(t.Shows("Количество генерируемых сдач 2  .Ждите...2")) << t.Row(19);
}

TEST(GenerateDeals, NineHundredNinetyNineBoardsEachAWholePack) {
  TestApp t;
  Generate(t, "999");
  ASSERT_TRUE(GenerateDeals(t.app, t.app));
  EXPECT_EQ(t.app.run.DealCount, 999);
  EXPECT_EQ(t.Size("boards.126"), 999 * 555);
  const std::string cards = t.ReadFile("statist.126");
  ASSERT_EQ(cards.size(), 999u * 53);
  std::set<std::string> distinct;
  for (int b = 0; b < 999; ++b) {
    std::set<int> codes;
    for (int i = 0; i < 52; ++i) codes.insert(static_cast<uint8_t>(cards[b * 53 + i]));
    ASSERT_EQ(codes.size(), 52u) << "board " << b + 1;
    ASSERT_EQ(*codes.begin(), 1);
    ASSERT_EQ(*codes.rbegin(), 52);
    ASSERT_EQ(cards[b * 53 + 52], 0);
    distinct.insert(cards.substr(b * 53, 52));
  }
  EXPECT_EQ(distinct.size(), 999u);
}

TEST(GenerateDeals, EscAtTheCountLeavesTheFilesAsTheyWere) {
  TestApp t;
  t.app.run.YearSuffix = ".126";
  t.WriteFile("boards.126", std::string(555 * 3, 'p'));
  t.WriteFile("statist.126", std::string(53 * 3, 'c'));
  t.app.run.DealCount = 3;
  t.io.Press(kEsc);
  EXPECT_FALSE(GenerateDeals(t.app, t.app));
  EXPECT_EQ(t.ReadFile("boards.126"), std::string(555 * 3, 'p'));
  EXPECT_EQ(t.ReadFile("statist.126"), std::string(53 * 3, 'c'));
  EXPECT_EQ(t.app.run.DealCount, 3);
}

TEST(GenerateDeals, AScoredBoardAsksBeforeTheSetIsReplaced) {
  struct Case {
    std::vector<Key> answer;
    bool replaced;
  } cases[] = {
      {{CharKey(kEnter)}, false},  // the default No
      {{CharKey('n')}, false},
      {{CharKey(kEsc)}, false},
      {{CharKey('x'), CharKey('N')}, false},  // other letters wait
      {{CharKey('Y')}, true},
  };
  for (const Case& c : cases) {
    TestApp t;
    t.app.run.YearSuffix = ".126";
    std::vector<DealCards> deals = {NumberedCards(1), NumberedCards(2)};
    deals[1].scored = 1;
    WriteDealSet(t.app, deals);
    const std::string pictures = t.ReadFile("boards.126"), cards = t.ReadFile("statist.126");
    for (Key k : c.answer) t.io.Press(k);
    if (c.replaced) {
      t.io.Type("5");
      t.io.Press(kEnter);
    }
    EXPECT_EQ(GenerateDeals(t.app, t.app), c.replaced);
    EXPECT_TRUE(t.io.keys.empty());
    if (c.replaced) {
      EXPECT_EQ(t.Size("boards.126"), 5 * 555);
    } else {
      EXPECT_TRUE(ScreenContains(t.io.last_frame, "Результаты уже введены. Заменить набор сдач ? (Y/N) ? "));
      EXPECT_EQ(t.ReadFile("boards.126"), pictures);
      EXPECT_EQ(t.ReadFile("statist.126"), cards);
      EXPECT_EQ(t.app.run.DealCount, 2);
    }
  }
  // Nothing scored yet: no question.
  TestApp t;
  t.app.run.YearSuffix = ".126";
  WriteDealSet(t.app, {NumberedCards(1), NumberedCards(2)});
  Generate(t, "3");
  EXPECT_TRUE(GenerateDeals(t.app, t.app));
  EXPECT_FALSE(ScreenContains(t.io.last_frame, "Результаты уже введены"));
  EXPECT_EQ(t.Size("boards.126"), 3 * 555);
}

TEST(GenerateDeals, LettersInTheCountMakeItAWrongNumber) {
  for (const char* typed : {"abc", "99z", "x"}) {
    TestApp t;
    Generate(t, typed);     // Enter: refused with the message
    t.io.Press(kEnter);     // the message's key
    t.io.Press(kEsc);       // then the count is given up
    EXPECT_FALSE(GenerateDeals(t.app, t.app)) << typed;
    EXPECT_TRUE(t.io.keys.empty()) << typed;
    EXPECT_EQ(t.Size("boards.126"), -1) << typed;
  }
  TestApp t;
  Generate(t, "12");
  EXPECT_TRUE(GenerateDeals(t.app, t.app));
  EXPECT_EQ(t.app.run.DealCount, 12);
}

TEST(NewDealSet, MarksTheFilesAndOffersTheCopy) {
  TestApp t;
  t.app.run.NoDealFile = true;
  Generate(t, "3");
  t.io.Type("Y");
  t.io.Type("bak");
  t.io.Press(kEnter);
  NewDealSet(t.app, t.app);
  EXPECT_FALSE(t.app.run.NoDealFile);
  EXPECT_TRUE(t.app.run.new_deal_set);
  EXPECT_EQ(t.app.run.deal_count_text, "  3");
  EXPECT_EQ(t.app.files.boards.position, 0);
  EXPECT_EQ(t.app.files.statist.position, 0);
  EXPECT_EQ(t.ReadFile("Hands.bak"), t.ReadFile("boards.126"));
  EXPECT_EQ(t.Size("Hands.bak"), 3 * 555);
}

TEST(NewDealSet, NoCopyByDefaultAndNothingAfterEsc) {
  TestApp t;
  Generate(t, "1");
  t.io.Press(kEnter);  // the default: no copy
  NewDealSet(t.app, t.app);
  EXPECT_EQ(t.app.run.DealCount, 1);
  EXPECT_FALSE(FileExists(t.dir, "Hands."));

  TestApp u;
  u.app.run.NoDealFile = true;
  u.io.Press(kEsc);
  NewDealSet(u.app, u.app);
  EXPECT_TRUE(u.app.run.NoDealFile);
  EXPECT_FALSE(u.app.run.new_deal_set);
  EXPECT_FALSE(FileExists(u.dir, "boards.100"));
}

TEST(NewDealSet, TheCopyExtensionIsAskedAgainUntilItIsPlain) {
  TestApp t;
  Generate(t, "2");
  t.io.Type("Y");
  t.io.Type("../x");
  t.io.Press(kEnter);
  t.io.Press(' ');  // the refusal
  t.io.Type("a/b");
  t.io.Press(kEnter);
  t.io.Press(' ');
  t.io.Type("day_1");
  t.io.Press(kEnter);
  NewDealSet(t.app, t.app);
  EXPECT_EQ(t.ReadFile("Hands.day_1"), t.ReadFile("boards.126"));
  EXPECT_FALSE(std::filesystem::exists(t.dir.parent_path() / "x"));
  EXPECT_FALSE(std::filesystem::exists(t.dir / "Hands.a"));
}

TEST(NewDealSet, AnEarlierCopyIsReplacedOnlyOnYes) {
  for (const uint8_t answer : {uint8_t{kEnter}, uint8_t{'Y'}}) {
    TestApp t;
    t.WriteFile("Hands.bak", "an earlier copy");
    Generate(t, "2");
    t.io.Type("Y");
    t.io.Type("bak");
    t.io.Press(kEnter);
    t.io.Press(answer);
    NewDealSet(t.app, t.app);
    EXPECT_TRUE(t.Shows("Файл Hands.bak уже есть. Переписать его (Y/N) ?")) << t.Screen();
    EXPECT_EQ(t.ReadFile("Hands.bak"), answer == 'Y' ? t.ReadFile("boards.126") : "an earlier copy");
  }
}
