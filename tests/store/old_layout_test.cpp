// The conversion of a year written in the older layout (2-byte records,
// 26 pairs at most), checked on files written value by value.
#include "store/old_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> OldWords(const std::vector<int>& values) {
  std::vector<uint8_t> bytes;
  for (int v : values) {
    const auto u = static_cast<uint16_t>(v);
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
  }
  return bytes;
}

// An old 26 x 26 file whose cell (row, column) holds row * 100 + column,
// negative on the diagonal.
std::vector<uint8_t> OldMatrixFile() {
  std::vector<int> v;
  for (int row = 1; row <= 26; ++row)
    for (int col = 1; col <= 26; ++col) v.push_back(row == col ? -1 : row * 100 + col);
  return OldWords(v);
}

TEST(OldLayout, LayoutIsDecidedByYearAndPenaltySize) {
  struct Case {
    int year;
    long long penalty_bytes;
    bool current;
  } cases[] = {{1998, 2048, true}, {1996, 2048, true}, {1995, 2048, false},
               {1990, 1352, false}, {1998, 1352, false}, {2024, 2049, false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsCurrentLayout(c.year, c.penalty_bytes), c.current) << c.year << " " << c.penalty_bytes;
}

TEST(OldLayout, MatrixKeepsEveryCellOfThePairsAndClearsTheRest) {
  const auto old = OldMatrixFile();
  ASSERT_EQ(static_cast<long long>(old.size()), kOldMatrixBytes);
  const Matrix32 m = ConvertOldMatrix(old, 9);
  EXPECT_EQ(m.at[1][2], 102);
  EXPECT_EQ(m.at[9][1], 901);
  EXPECT_EQ(m.at[4][4], -1);
  // A row of the pairs keeps the columns beyond them (and the reverse).
  EXPECT_EQ(m.at[3][20], 320);
  EXPECT_EQ(m.at[20][3], 2003);
  // Both beyond the pairs: cleared.
  EXPECT_EQ(m.at[10][11], 0);
  EXPECT_EQ(m.at[26][26], 0);
  // Beyond the old layout: always 0.
  for (int i = 1; i <= kMaxPairs; ++i)
    for (int j = 27; j <= kMaxPairs; ++j) {
      EXPECT_EQ(m.at[i][j], 0);
      EXPECT_EQ(m.at[j][i], 0);
    }
}

TEST(OldLayout, PenaltiesAndCompensationsOfThePairsSurvive) {
  // Compensation +3 for pair 2 in round 5, penalty count 2 for pair 7 (column rounds + 1 = 9).
  std::vector<int> v(26 * 26, 0);
  v[(2 - 1) * 26 + (5 - 1)] = 3;
  v[(7 - 1) * 26 + (9 - 1)] = 2;
  v[(8 - 1) * 26 + (1 - 1)] = -4;
  const Matrix32 p = ConvertOldMatrix(OldWords(v), 9);
  EXPECT_EQ(p.at[2][5], 3);
  EXPECT_EQ(p.at[7][9], 2);
  EXPECT_EQ(p.at[8][1], -4);
}

TEST(OldLayout, ToursGetOneRecordPerPosition) {
  struct Case {
    int pairs;
    size_t records;
  } cases[] = {{9, 10}, {8, 8}, {26, 26}, {25, 26}};
  for (const auto& c : cases) {
    std::vector<int> v;
    for (int r = 1; r <= c.pairs; ++r)
      for (int p = 1; p <= 26; ++p) v.push_back(r * 100 + p);
    const auto old = OldWords(v);
    ASSERT_EQ(static_cast<long long>(old.size()), OldToursBytes(c.pairs));
    const auto recs = ConvertOldTours(old, c.pairs);
    ASSERT_EQ(recs.size(), c.records) << c.pairs;
    for (int r = 1; r <= static_cast<int>(recs.size()); ++r)
      for (int p = 1; p <= kMaxPairs; ++p) {
        const int want = (r <= c.pairs && p <= c.pairs) ? r * 100 + p : 0;
        EXPECT_EQ(recs[r - 1].vp[p], want) << "pairs " << c.pairs << " round " << r << " pair " << p;
      }
  }
}

}  // namespace
