#include "scoring/vp.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace {

// For each table scale, the largest margin that still gives f = 15, 16, ...
// 29; a larger margin gives f = 30.
using VpTable = std::array<int, 15>;
constexpr VpTable k8Boards = {1, 5, 8, 11, 14, 17, 20, 23, 26, 29, 33, 37, 41, 45, 50};
constexpr VpTable k12Boards = {1, 6, 9, 12, 16, 20, 24, 28, 32, 36, 40, 45, 50, 55, 61};
constexpr VpTable k16Boards = {2, 7, 11, 15, 19, 23, 27, 31, 36, 41, 46, 52, 58, 64, 71};
constexpr int kWinnerCap = 25;

const VpTable* TableForScale(int scale) {
  if (scale >= 5 && scale <= 9) return &k8Boards;
  if (scale >= 10 && scale <= 14) return &k12Boards;
  if (scale == 16) return &k16Boards;
  return nullptr;
}

bool IsCappedScale(int scale) {
  return scale >= 20 && scale % 10 == 0 && scale <= std::numeric_limits<int16_t>::max();
}

}  // namespace

bool ScaleHasConversion(int scale) { return TableForScale(scale) != nullptr || IsCappedScale(scale); }

std::optional<int16_t> VpForImps(int total, int scale) {
  if (const VpTable* table = TableForScale(scale)) {
    const int margin = std::abs(total);
    int f = 30;
    for (int i = 0; i < static_cast<int>(table->size()); ++i) {
      if (margin <= (*table)[i]) {
        f = 15 + i;
        break;
      }
    }
    return static_cast<int16_t>(total >= 0 ? (f < kWinnerCap ? f : kWinnerCap) : 30 - f);
  }
  if (IsCappedScale(scale)) {
    const int h = scale / 2;
    if (total <= -h) return int16_t{0};
    if (total <= h) return static_cast<int16_t>(h + total);
    return static_cast<int16_t>(scale);
  }
  return std::nullopt;
}
