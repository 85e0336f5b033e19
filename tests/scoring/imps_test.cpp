#include <gtest/gtest.h>

#include "scoring/imps.h"

namespace {

struct ImpRange {
  int lo, hi, imps;
};

// The IMP table, transcribed range by range.
const ImpRange kImpTable[] = {
    {0, 14, 0},       {15, 44, 1},      {45, 84, 2},      {85, 124, 3},     {125, 164, 4},
    {165, 214, 5},    {215, 264, 6},    {265, 314, 7},    {315, 364, 8},    {365, 424, 9},
    {425, 494, 10},   {495, 594, 11},   {595, 744, 12},   {745, 894, 13},   {895, 1094, 14},
    {1095, 1294, 15}, {1295, 1494, 16}, {1495, 1744, 17}, {1745, 1994, 18}, {1995, 2244, 19},
    {2245, 2494, 20}, {2495, 2994, 21}, {2995, 3494, 22}, {3495, 3994, 23}, {3995, 16000, 24},
};

TEST(ImpsForDifference, EveryRangeBoundaryBothSigns) {
  for (const ImpRange& r : kImpTable) {
    SCOPED_TRACE(r.lo);
    EXPECT_EQ(ImpsForDifference(r.lo), r.imps);
    EXPECT_EQ(ImpsForDifference(r.hi), r.imps);
    EXPECT_EQ(ImpsForDifference(-r.lo), -r.imps);
    EXPECT_EQ(ImpsForDifference(-r.hi), -r.imps);
  }
}

TEST(ImpsForDifference, DifferencesAgainstADatumOffTheTens) {
  EXPECT_EQ(ImpsForDifference(14), 0);
  EXPECT_EQ(ImpsForDifference(15), 1);
  EXPECT_EQ(ImpsForDifference(-14), 0);
  EXPECT_EQ(ImpsForDifference(-45), -2);
  EXPECT_EQ(ImpsForDifference(-44), -1);
}

TEST(DirectorScore, EncodesTheTypedExamples) {
  EXPECT_EQ(EncodeDirectorScore(5, -2), -10598);
  EXPECT_EQ(EncodeDirectorScore(3, 3), -10303);
  EXPECT_EQ(EncodeDirectorScore(0, 0), -10000);
  EXPECT_EQ(EncodeDirectorScore(24, -75), -(10000 + 2400 + 25));
  EXPECT_EQ(EncodeDirectorScore(-75, 24), -(10000 + 2500 + 24));
}

TEST(DirectorScore, RefusesPartsTheCodeCannotGiveBack) {
  EXPECT_FALSE(EncodeDirectorScore(25, 0));
  EXPECT_FALSE(EncodeDirectorScore(0, 25));
  EXPECT_FALSE(EncodeDirectorScore(-76, 0));
  EXPECT_FALSE(EncodeDirectorScore(0, -76));
  EXPECT_FALSE(EncodeDirectorScore(99, 99));
}

TEST(DirectorScore, DecodesStoredValues) {
  struct Case {
    int16_t score;
    int ns, ew;
  } cases[] = {
      {-10598, 5, -2}, {-10303, 3, 3}, {-10397, 3, -3}, {-10000, 0, 0},
      {-11111, 11, 11},  // an unreadable entry reads back as 11 : 11
      {-19999, -1, -1}, {-12524, -75, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    const DirectorParts p = DecodeDirectorScore(c.score);
    EXPECT_EQ(p.ns, c.ns);
    EXPECT_EQ(p.ew, c.ew);
  }
}

TEST(DirectorScore, EveryEncodablePairReadsBackAsTyped) {
  for (int a = kDirectorPartMin; a <= kDirectorPartMax; ++a)
    for (int b = kDirectorPartMin; b <= kDirectorPartMax; ++b) {
      const auto score = EncodeDirectorScore(a, b);
      ASSERT_TRUE(score);
      ASSERT_TRUE(IsDirectorScore(*score));
      const DirectorParts p = DecodeDirectorScore(*score);
      ASSERT_EQ(p.ns, a);
      ASSERT_EQ(p.ew, b);
    }
}

TEST(DirectorScore, OnlyBeyond8000) {
  EXPECT_FALSE(IsDirectorScore(8000));
  EXPECT_FALSE(IsDirectorScore(-8000));
  EXPECT_FALSE(IsDirectorScore(0));
  EXPECT_TRUE(IsDirectorScore(8001));
  EXPECT_TRUE(IsDirectorScore(-8001));
  EXPECT_TRUE(IsDirectorScore(-32768));
}

}  // namespace
