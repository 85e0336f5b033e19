#include "scoring/bye.h"

#include <algorithm>

#include "scoring/match.h"
#include "scoring/vp.h"

namespace {

bool IsPair(const Tournament& t, int pair) { return pair >= 1 && pair <= ShapeOf(t.wp).pairs; }
bool IsRound(int round) { return round >= 1 && round <= kMaxRounds; }

// Half up, for the non-negative averages of VP.
long long RoundedQuotient(long long sum, long long count) { return (2 * sum + count) / (2 * count); }

}  // namespace

int OwnAverageHundredths(long long sum, int played, int scale) {
  if (played <= 0) return VpHundredths(DrawVp(scale), scale);
  return static_cast<int>(RoundedQuotient(std::max(0LL, sum), played));
}

bool ByeAtOwnAverage(const Tournament& t, int pair, int round) {
  return t.bye.rule == ByeRule::kOwnAverage && SitsOut(t, pair, round);
}

std::optional<int> ByeVpHundredths(const Tournament& t, int pair, int round, int n) {
  if (!SitsOut(t, pair, round)) return std::nullopt;
  const int scale = t.wp.vp_scale;
  if (t.bye.rule != ByeRule::kOwnAverage) return VpHundredths(t.round_vp.at[pair][round], scale);
  long long sum = 0;
  int played = 0;
  for (int j = 1; j <= std::min(n, kMaxRounds); ++j) {
    if (SitsOut(t, pair, j)) continue;
    sum += VpHundredths(t.round_vp.at[pair][j], scale);
    ++played;
  }
  return OwnAverageHundredths(sum, played, scale);
}

int CountedVpHundredths(const Tournament& t, int pair, int round, int n) {
  if (const std::optional<int> bye = ByeVpHundredths(t, pair, round, n)) return *bye;
  if (!IsPair(t, pair) || !IsRound(round)) return 0;
  return VpHundredths(t.round_vp.at[pair][round], t.wp.vp_scale);
}

long long PairVpHundredths(const Tournament& t, int pair, int n) {
  long long sum = 0;
  for (int j = 1; j <= std::min(n, kMaxRounds); ++j) sum += CountedVpHundredths(t, pair, j, n);
  return sum;
}
