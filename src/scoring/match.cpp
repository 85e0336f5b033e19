#include "scoring/match.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "scoring/board_score.h"
#include "scoring/imps.h"
#include "scoring/vp.h"

namespace {

int16_t Clamp16(int v) {
  return static_cast<int16_t>(std::clamp<int>(v, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

bool ValidRound(const Tournament& t, int round) {
  const int rounds = ShapeOf(t.wp).rounds;
  return round >= 1 && round <= kMaxRounds && (rounds <= 0 || round <= rounds);
}

}  // namespace

RoundImps MatchImps(const Tournament& t, int round) {
  std::array<int, kMaxPairs + 1> sum{};
  const int per_match = t.wp.boards_per_match;
  const int tables = ShapeOf(t.wp).tables;
  const int pairs = ShapeOf(t.wp).pairs;
  if (round >= 1 && per_match >= 1) {
    const TournamentShape shape = ShapeOf(t.wp);
    const int first = shape.FirstBoard(round);
    const int last = std::min(shape.LastBoard(round), kMaxBoards);
    for (int board = first; board <= last; ++board) {
      for (int table = 1; table <= tables; ++table) {
        const TableResult& r = t.grid.at(board, table);
        if (!TablePlayed(r, pairs)) continue;
        sum[r.ns_pair] += r.imps;
        // A director's score gives each side its own part; otherwise EW lose what NS win.
        sum[r.ew_pair] += IsDirectorScore(r.score) ? DecodeDirectorScore(r.score).ew : -r.imps;
      }
    }
  }
  RoundImps result;
  for (int p = 1; p <= kMaxPairs; ++p) result.imps[p] = Clamp16(sum[p]);
  return result;
}

bool SitsOut(const Tournament& t, int pair, int round) {
  const TournamentShape shape = ShapeOf(t.wp);
  if (pair < 1 || pair > shape.pairs || round < 1 || shape.boards_per_match < 1) return false;
  const int board = std::min(shape.LastBoard(round), kMaxBoards);
  for (int table = 1; table <= shape.tables; ++table) {
    const TableResult& r = t.grid.at(board, table);
    if (TablePlayed(r, shape.pairs) && (r.ns_pair == pair || r.ew_pair == pair)) return false;
  }
  return true;
}

std::optional<int> ByeVp(const Tournament& t, int pair, int round) {
  if (pair < 1 || pair > kMaxPairs || round < 1 || round > kMaxRounds) return std::nullopt;
  const int scale = t.wp.vp_scale;
  const std::optional<int16_t> draw = VpForImps(Clamp16(t.penalty.at[pair][round]), scale, t.wp.boards_per_match);
  if (!draw) return std::nullopt;
  switch (t.bye.rule) {
    case ByeRule::kFixed: return VpInHundredths(scale) ? t.bye.fixed_hundredths : t.bye.fixed_hundredths / 100;
    // Settled by the standings (scoring/bye.h); the round keeps the draw.
    case ByeRule::kOwnAverage: return DrawVp(scale);
    case ByeRule::kDraw: break;
  }
  return *draw;
}

std::optional<RoundImps> ComputeRoundVp(Tournament& t, int round) {
  const int scale = t.wp.vp_scale;
  const int boards = t.wp.boards_per_match;
  if (!VpForImps(0, scale, boards) || !ValidRound(t, round)) return std::nullopt;
  const RoundImps match = MatchImps(t, round);
  const int pairs = ShapeOf(t.wp).pairs;
  for (int p = 1; p <= kMaxPairs; ++p) {
    if (p > pairs) {
      t.round_vp.at[p][round] = 0;
      continue;
    }
    if (SitsOut(t, p, round)) {
      t.round_vp.at[p][round] = static_cast<int16_t>(*ByeVp(t, p, round));
      continue;
    }
    const int total = Clamp16(match.imps[p] + t.penalty.at[p][round]);
    t.round_vp.at[p][round] = *VpForImps(total, scale, boards);
  }
  return match;
}
