/*
 * Runs the deal statistics command on deal sets small enough to work out by hand and compares its
 * screens and report file with the expected text. Keys are queued before the command starts. When
 * it asks for one more than were queued, KeysExhausted ends it and the screen stays as it was at
 * that pause, so intermediate screens can be read. With enough keys it returns and leaves
 * Stat98.txt to check.
 */
#include <gtest/gtest.h>

#include "deal_fixtures.h"
#include "deals/statistics.h"
#include "support/test_app.h"

namespace {

// Board 1: a whole suit in every hand (13-0-0-0, 10 points each). Board 2:
// West 4-4-1-4 with 8 points, North 3-3-3-4 with 9, East 2-4-5-2 with 12,
// South 4-2-4-3 with 11.
std::vector<DealCards> KnownSet() {
  // Two boards give eight hands, so one hand is 12.5 percent and the four 13000 hands are 50. In
  // board 2 the patterns are 4441, 4333, 5422 and 4432, one hand each.
  return {
      MakeDeal(WholeSuit(1), WholeSuit(2), WholeSuit(3), WholeSuit(4)),
      MakeDeal({6, 7, 8, 9, 14, 15, 20, 24, 32, 43, 49, 50, 52}, {5, 10, 11, 18, 23, 26, 34, 36, 37, 40, 41, 42, 44},
               {1, 4, 16, 17, 19, 22, 28, 30, 35, 38, 39, 46, 48}, {2, 3, 12, 13, 21, 25, 27, 29, 31, 33, 45, 47, 51}),
  };
}

std::vector<std::string> FileLines(const TestApp& t, const std::string& name) {
  std::vector<std::string> lines;
  const std::string text = t.ReadFile(name);
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    // Text after the last CR LF is dropped, so a line counts only when it is terminated; an empty
    // line is kept.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Runs the command with the range keys and `waits` more keys; the command is
// then waiting for a key again unless it ran to its end.
void RunKnownSet(TestApp& t, int waits, bool to_end) {
  WriteDealSet(t.app, KnownSet());
  // The two Enters accept the offered first and last board, which covers the whole set.
  t.io.Press(kEnter);
  t.io.Press(kEnter);
  for (int i = 0; i < waits; ++i) t.io.Press(' ');
  if (to_end) {
    DealStatistics(t.app, t.app);
  } else {
    EXPECT_THROW(DealStatistics(t.app, t.app), KeysExhausted);
  }
}

}  // namespace

TEST(DealStatistics, ScreensOfAKnownSet) {
  {
    TestApp t;
    RunKnownSet(t, 0, false);  // the board lines
    EXPECT_EQ(t.Row(1).substr(0, 28), "  1)   10  10  10  10       ");
    EXPECT_EQ(t.Row(2).substr(0, 28), "  2)    8   9  12  11       ");
  }
  {
    TestApp t;
    RunKnownSet(t, 1, false);  // the pattern table
    EXPECT_TRUE(t.Row(1).starts_with("Расклад      Реально      Теоретически       Реально    Теоретически"));
    EXPECT_TRUE(t.Row(2).starts_with(" 4441  -     1  12.500   2.99000"));
    EXPECT_TRUE(t.Row(3).starts_with(" 4432  -     1  12.500  21.55000"));
    EXPECT_TRUE(t.Row(25).starts_with(" 8500  -     0   0.000   0.00300"));
    // Patterns 1 to 24 fill rows 2 to 25 on the left and number 25 starts the right column in row
    // 2, so number 39 is in row 2 + 14 = 16.
    EXPECT_EQ(t.Row(16).substr(33, 32), "13000  -     4  50.000   0.00000");
  }
  {
    TestApp t;
    RunKnownSet(t, 2, false);  // the point table
    EXPECT_TRUE(t.Row(1).starts_with("Очки      Реально      Теоретически   Очки      Реально      Теоретически"));
    EXPECT_TRUE(t.Row(12).starts_with(" 10        4  50.000      9.40000"));
    // Counts 0 to 18 stand on the left, count p in row p + 2; 19 opens the right column.
    EXPECT_EQ(t.Row(2).substr(36, 33), " 19        0   0.000      1.03000");
    // West's average over the boards: (10 + 8) / 2 = 9.
    EXPECT_TRUE(t.Row(21).starts_with("W -    9.000"));
    EXPECT_TRUE(t.Row(24).starts_with("S -   10.500"));
  }
}

TEST(DealStatistics, ReportFileOfAKnownSet) {
  TestApp t;
  RunKnownSet(t, 3, true);
  const auto lines = FileLines(t, "Stat98.txt");
  // Header, 39 patterns, header, counts 0 to 37, four averages and an empty line make 84. Pattern
  // n is therefore at index n and point count p at 41 + p.
  ASSERT_EQ(lines.size(), 1u + 39 + 1 + 38 + 4 + 1);
  EXPECT_EQ(lines[0], Cp866("Расклад      Реально      Теоретически"));
  EXPECT_EQ(lines[1], "4441  -     1  12.500   2.99000");
  EXPECT_EQ(lines[2], "4432  -     1  12.500  21.55000");
  EXPECT_EQ(lines[3], "4333  -     1  12.500  10.54000");
  EXPECT_EQ(lines[4], "5530  -     0   0.000   0.89000");
  EXPECT_EQ(lines[8], "5422  -     1  12.500  10.58000");
  EXPECT_EQ(lines[39], "13000  -     4  50.000   0.00000");
  EXPECT_EQ(lines[40], Cp866("Очки      Реально      Теоретически"));
  EXPECT_EQ(lines[41], "  0  0   0.000         0.360");
  EXPECT_EQ(lines[49], "  8  1  12.500         8.890");
  EXPECT_EQ(lines[51], " 10  4  50.000         9.400");
  EXPECT_EQ(lines[78], " 37  0   0.000         0.000");
  EXPECT_EQ(lines[79], "W -    9.000");
  EXPECT_EQ(lines[80], "N -    9.500");
  EXPECT_EQ(lines[81], "E -   11.000");
  EXPECT_EQ(lines[82], "S -   10.500");
  EXPECT_EQ(lines[83], "");
  // The card file is open again at its start.
  EXPECT_TRUE(IsOpen(t.app.files.statist));
  EXPECT_EQ(t.app.files.statist.position, 0);
}

TEST(DealStatistics, WaitsAfterEveryTwentyFourthBoard) {
  TestApp t;
  MakeDealSet(t.app, 25);
  t.io.Press(kEnter);
  t.io.Press(kEnter);
  EXPECT_THROW(DealStatistics(t.app, t.app), KeysExhausted);
  // The prompt takes row 25, so board 25 is not listed until a key comes.
  EXPECT_TRUE(t.Row(24).starts_with(" 24)"));
  EXPECT_TRUE(t.Row(25).starts_with("Нажмите любую клавишу..."));
}

TEST(DealStatistics, EmptyRangeIsRefusedAndAskedAgain) {
  struct Case {
    const char* first;
    const char* last;
  } cases[] = {{"0", "2"}, {"2", "1"}};
  // Each case runs twice: t has no key for the message and stops with it on screen, u passes it
  // and enters a valid range.
  for (const auto& c : cases) {
    TestApp t;
    WriteDealSet(t.app, KnownSet());
    t.io.Type(c.first);
    t.io.Press(kEnter);
    t.io.Type(c.last);
    t.io.Press(kEnter);
    EXPECT_THROW(DealStatistics(t.app, t.app), KeysExhausted);
    EXPECT_TRUE(t.Shows("Начальная сдача должна быть от 1 до последней !")) << c.first << ' ' << c.last;

    TestApp u;
    WriteDealSet(u.app, KnownSet());
    u.io.Type(c.first);
    u.io.Press(kEnter);
    u.io.Type(c.last);
    u.io.Press(kEnter);
    u.io.Press(' ');  // the message
    u.io.Type("2");   // asked again: board 2 alone
    u.io.Press(kEnter);
    u.io.Type("2");
    u.io.Press(kEnter);
    for (int i = 0; i < 3; ++i) u.io.Press(' ');
    DealStatistics(u.app, u.app);
    const auto lines = FileLines(u, "Stat98.txt");
    ASSERT_EQ(lines.size(), 84u);
    // Board 2 alone has four hands, so one hand is 25 percent.
    EXPECT_EQ(lines[1], "4441  -     1  25.000   2.99000");
    EXPECT_EQ(lines[39], "13000  -     0   0.000   0.00000");
  }
}

TEST(DealStatistics, PatternsInAnySuitOrder) {
  // 2-4-3-4 counts as 4432; a whole suit as 13000.
  const DealCards d = MakeDeal({1, 2, 14, 15, 16, 17, 27, 28, 29, 40, 41, 42, 43}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19},
                               {20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 35}, {36, 37, 38, 39, 44, 45, 46, 47, 48, 49, 50, 51, 52});
  // Suit lengths are put in falling order before they become the code, the longest in the
  // thousands.
  EXPECT_EQ(HandPatternCode(d, kWest), 4432);
  EXPECT_EQ(PatternNumber(4432), 2);
  EXPECT_EQ(PatternNumber(13000), 39);
  EXPECT_EQ(PatternNumber(HandPatternCode(MakeDeal(WholeSuit(4), WholeSuit(1), WholeSuit(2), WholeSuit(3)), kWest)), 39);
  // Card numbers run from the ace down in each suit of 13, so West holds AK, AKQJ, AKQ and AKQJ: 7
  // + 10 + 9 + 10 = 36.
  EXPECT_EQ(HandPoints(d, kWest), 4 + 3 + 4 + 3 + 2 + 1 + 4 + 3 + 2 + 4 + 3 + 2 + 1);
}
