#include "store/old_layout.h"

namespace {

int16_t Word(std::span<const uint8_t> bytes, long long index) {
  return static_cast<int16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

}  // namespace

bool IsCurrentLayout(int year, long long penalty_file_bytes) {
  return year > 1995 && penalty_file_bytes == static_cast<long long>(kMatrixSize);
}

Matrix32 ConvertOldMatrix(std::span<const uint8_t> old, int pairs) {
  Matrix32 m;
  for (int row = 1; row <= kOldMaxPairs; ++row)
    for (int col = 1; col <= kOldMaxPairs; ++col) {
      const int16_t v = Word(old, (row - 1) * kOldMaxPairs + (col - 1));
      m.at[row][col] = (row > pairs && col > pairs) ? 0 : v;
    }
  return m;
}

std::vector<RoundVp> ConvertOldTours(std::span<const uint8_t> old, int pairs) {
  const int tables = (pairs + 1) / 2;
  std::vector<RoundVp> records(static_cast<size_t>(2 * tables));
  for (int r = 1; r <= pairs && r <= static_cast<int>(records.size()); ++r)
    for (int p = 1; p <= pairs && p <= kOldMaxPairs; ++p)
      records[r - 1].vp[p] = Word(old, static_cast<long long>(r - 1) * kOldMaxPairs + (p - 1));
  return records;
}
