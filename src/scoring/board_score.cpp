#include "scoring/board_score.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "scoring/imps.h"

namespace {

// Where a director's table sorts: below every real score.
constexpr int kDirectorSortValue = -9999;

}  // namespace

bool TablePlayed(const TableResult& r, int pairs) {
  return r.ns_pair >= 1 && r.ns_pair <= pairs && r.ew_pair >= 1 && r.ew_pair <= pairs;
}

int MostDiscards(int pairs, bool own_result_excluded) {
  const int played = std::clamp(pairs, 0, kMaxPairs) / 2;
  return std::clamp((played - 1 - (own_result_excluded ? 1 : 0)) / 2, 0, kMostDiscardsAllowed);
}

namespace {

// A board's field: the played tables (their numbers 1..T), and their scores
// in that order, director's tables replaced so they sort last.
struct Field {
  BoardOutcome outcome = BoardOutcome::kScored;
  int tables = 0;
  int n = 0;  // results averaged for each table
  std::array<int, kMaxTables> table_of{};
  std::array<int, kMaxTables> list{};
  std::array<bool, kMaxTables> director{};
};

Field FieldOf(const Tournament& t, int board) {
  Field f;
  const TournamentShape shape = ShapeOf(t.wp);
  const int all_tables = shape.tables;
  const int d = t.wp.discard_count;
  const int o = t.wp.own_result_excluded ? 1 : 0;
  if (board < 1 || board > kMaxBoards || !shape.fits || all_tables < 1 || d < 0) {
    f.outcome = BoardOutcome::kInvalid;
    return f;
  }
  const int pairs = ShapeOf(t.wp).pairs;
  for (int k = 1; k <= all_tables; ++k)
    if (TablePlayed(t.grid.at(board, k), pairs)) f.table_of[f.tables++] = k;
  int zeros = 0, directors = 0;
  for (int k = 0; k < f.tables; ++k) {
    const int score = t.grid.at(board, f.table_of[k]).score;
    f.director[k] = IsDirectorScore(score);
    if (score == 0) ++zeros;
    if (f.director[k]) ++directors;
    f.list[k] = f.director[k] ? kDirectorSortValue : score;
  }
  const int excluded = o + 2 * d + directors;
  if (f.tables < 2 || zeros >= f.tables - 1)
    f.outcome = BoardOutcome::kTooFewResults;
  else if (excluded >= f.tables)
    f.outcome = BoardOutcome::kNothingToAverage;
  else
    f.n = f.tables - excluded;
  return f;
}

}  // namespace

BoardOutcome BoardScoringOutcome(const Tournament& t, int board) { return FieldOf(t, board).outcome; }

BoardOutcome ScoreBoard(Tournament& t, int board) {
  const Field field = FieldOf(t, board);
  if (field.outcome != BoardOutcome::kScored) return field.outcome;
  const int all_tables = ShapeOf(t.wp).tables;
  const int d = t.wp.discard_count;
  const int o = t.wp.own_result_excluded ? 1 : 0;
  const int pairs = ShapeOf(t.wp).pairs;
  const int tables = field.tables;
  const int n = field.n;
  const auto& table_of = field.table_of;
  const auto& list = field.list;
  const auto& director = field.director;

  // One descending sort serves every table: leaving out table k's own entry
  // gives the same list as moving it to the end and sorting the rest. Each
  // sorted entry remembers its table.
  std::array<int, kMaxTables> order{};
  for (int k = 0; k < tables; ++k) {
    // Insertion keeps equal entries, director's tables among them, in table order.
    int i = k;
    for (; i > 0 && list[order[i - 1]] < list[k]; --i) order[i] = order[i - 1];
    order[i] = k;
  }
  std::array<int32_t, kMaxTables + 1> prefix{};  // prefix[i] = sum of the first i sorted entries
  for (int i = 0; i < tables; ++i) prefix[i + 1] = prefix[i] + list[order[i]];
  auto sum = [&prefix](int from, int to) { return prefix[to] - prefix[from]; };  // [from, to)

  // With the own result in, positions d+1 .. d+n of the whole list.
  const int32_t field_sum = sum(d, d + n);

  for (int k = 1; k <= all_tables; ++k) {
    TableResult& r = t.grid.at(board, k);
    if (!TablePlayed(r, pairs)) r.datum = r.imps = 0;
  }
  for (int i = 0; i < tables; ++i) {
    const int k = order[i];
    TableResult& r = t.grid.at(board, table_of[k]);
    if (director[k]) {
      r.datum = kDirectorDatum;
      continue;
    }
    int32_t total = field_sum;
    if (o == 1) {
      // Without the own entry, at sorted position i.
      if (i >= d + n)
        total = sum(d, d + n);
      else if (i < d)
        total = sum(d + 1, d + n + 1);
      else
        total = sum(d, d + n + 1) - list[k];
    }
    const int datum = total / n;  // truncated toward zero
    r.datum = static_cast<int16_t>(datum);
    r.imps = ImpsForDifference(r.score - datum);
  }
  return BoardOutcome::kScored;
}
