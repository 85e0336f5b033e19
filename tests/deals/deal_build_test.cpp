#include <gtest/gtest.h>

#include <set>

#include "deal_fixtures.h"
#include "deals/board_header.h"
#include "deals/deal_build.h"
#include "deals/deal_random.h"

TEST(BoardHeaderText, DealerAndVulnerabilityByRotation) {
  struct Case {
    int board;
    const char* text;
  } cases[] = {
      {1, " DLR : N,VUL :  -- "},  {4, " DLR : W,VUL : BOTH"},  {7, " DLR : S,VUL : BOTH"},
      {12, " DLR : W,VUL :  NS "}, {16, " DLR : W,VUL :  EW "}, {17, " DLR : N,VUL :  -- "},
      {2, " DLR : E,VUL :  NS "},  {3, " DLR : S,VUL :  EW "},  {170, " DLR : E,VUL : BOTH"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoardHeaderText(c.board), c.text) << "board " << c.board;
    EXPECT_EQ(BoardHeaderText(c.board).size(), 19u);
  }
}

TEST(DealRandom, SeedAndDrawsFollowTheGenerator) {
  EXPECT_EQ(SeedFromTime(DateTime{2026, 1, 1, 13, 47, 25, 61}), 3375u + 65536u * 6461u);
  EXPECT_EQ(SeedFromTime(DateTime{2026, 1, 1, 23, 59, 59, 99}), 5947u + 65536u * 15203u);
  DealRandom r{0};
  // state 1: 0; state 134775814 = 0x0808_8406: 0x0808 = 2056.
  EXPECT_EQ(RandomBelow(r, 65535), 0);
  EXPECT_EQ(r.state, 1u);
  EXPECT_EQ(RandomBelow(r, 65535), 2056);
  EXPECT_EQ(RandomBelow(r, 1000), 429);  // state 3698175007: 56429 mod 1000
  EXPECT_EQ(r.state, 3698175007u);
}

TEST(Shuffle, EqualKeysGoToTheLowerPosition) {
  std::array<uint16_t, 52> keys{};
  for (int i = 0; i < 52; ++i) keys[i] = static_cast<uint16_t>(i);  // all below 700
  keys[2] = 700;  // position 3
  keys[7] = 700;  // position 8
  const auto p = ShuffleValues(keys);
  EXPECT_EQ(p[2], 1);
  EXPECT_EQ(p[7], 2);
  EXPECT_EQ(p[51], 3);  // the greatest of the rest
  EXPECT_EQ(std::set<int>(p.begin(), p.end()).size(), 52u);
  EXPECT_EQ(*std::min_element(p.begin(), p.end()), 1);
  EXPECT_EQ(*std::max_element(p.begin(), p.end()), 52);
}

TEST(Shuffle, DealRoundTheTableSortsEachHand) {
  std::array<uint8_t, 52> values{};
  for (int i = 0; i < 52; ++i) values[i] = static_cast<uint8_t>(52 - i);  // 52, 51, ... 1
  const DealCards d = DealRoundTable(values);
  // West got positions 1, 5, ... 49 = values 52, 48, ... 4.
  EXPECT_EQ(d.cards[0], 4);
  EXPECT_EQ(d.cards[12], 52);
  EXPECT_EQ(d.cards[13], 3);  // North: 51, 47, ... 3
  EXPECT_EQ(d.cards[39], 1);  // South: 49, 45, ... 1
  EXPECT_EQ(d.scored, 0);
}

// A 36-column picture row with texts placed at their columns ($ # @ & for the signs).
struct RowAt {
  std::string row = std::string(36, ' ');
  RowAt& At(int column, const std::string& text) {
    row.replace(column - 1, text.size(), Signs(text));
    return *this;
  }
};

// West 13 spades, North 13 diamonds, East 13 hearts, South 13 clubs: East
// cannot move left of the compass letters and is cut at column 36; North and
// South move left just far enough.
TEST(DealPicture, WholeSuitsInWestAndEast) {
  const DealPicture p = DrawDealPicture(MakeDeal(WholeSuit(1), WholeSuit(3), WholeSuit(2), WholeSuit(4)));
  const std::string expected[15] = {
      RowAt().row,
      RowAt().At(22, "$").row,
      RowAt().At(22, "#").row,
      RowAt().At(22, "@ AKQJX98765432").row,
      RowAt().At(22, "&").row,
      RowAt().row,
      RowAt().At(6, "$ AKQJX98765432").At(27, "N").At(31, "$").row,
      RowAt().At(6, "#").At(24, "W").At(30, "E").At(31, "# AKQJ").row,
      RowAt().At(6, "@").At(27, "S").At(31, "@").row,
      RowAt().At(6, "&").At(31, "&").row,
      RowAt().row,
      RowAt().At(22, "$").row,
      RowAt().At(22, "#").row,
      RowAt().At(22, "@").row,
      RowAt().At(22, "& AKQJX98765432").row,
  };
  for (int r = 0; r < 15; ++r) EXPECT_EQ(p.rows[r], expected[r]) << "row " << r + 1;
}

// West 7-6-0-0, East 0-0-8-5: East moves one column left (27 instead of 28)
// and keeps all its cards; the rest stays where the layout puts it.
TEST(DealPicture, EastMovesLeftJustFarEnough) {
  const DealPicture p = DrawDealPicture(MakeDeal({1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 19},
                                                 {8, 9, 10, 11, 12, 13, 20, 21, 22, 23, 24, 25, 26},
                                                 {27, 28, 29, 30, 31, 32, 33, 34, 40, 41, 42, 43, 44},
                                                 {35, 36, 37, 38, 39, 45, 46, 47, 48, 49, 50, 51, 52}));
  const std::string expected[15] = {
      RowAt().row,
      RowAt().At(18, "$ 765432").row,
      RowAt().At(18, "# 8765432").row,
      RowAt().At(18, "@").row,
      RowAt().At(18, "&").row,
      RowAt().row,
      RowAt().At(6, "$ AKQJX98").At(21, "N").At(27, "$").row,
      RowAt().At(6, "# AKQJX9").At(18, "W").At(24, "E").At(27, "#").row,
      RowAt().At(6, "@").At(21, "S").At(27, "@ AKQJX987").row,
      RowAt().At(6, "&").At(27, "& AKQJX").row,
      RowAt().row,
      RowAt().At(18, "$").row,
      RowAt().At(18, "#").row,
      RowAt().At(18, "@ 65432").row,
      RowAt().At(18, "& 98765432").row,
  };
  for (int r = 0; r < 15; ++r) EXPECT_EQ(p.rows[r], expected[r]) << "row " << r + 1;
}
