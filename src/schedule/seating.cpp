// The seating of every round: the fixed rotation for 8 to 22 positions, the
// circle method for the other even counts, or the director's own seating
// kept in the board records.
#include "schedule/seating.h"

#include <algorithm>

#include "screen/sound.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

// R[1..P] for P = 8, 10, ... 22: round r + 1's row is W'[s] = W[R[s]].
const std::vector<std::vector<int>> kRotationTable = {
    {1, 3, 7, 6, 4, 2, 8, 5},
    {1, 9, 4, 2, 8, 10, 6, 3, 7, 5},
    {1, 7, 12, 2, 3, 9, 8, 11, 4, 6, 5, 10},
    {1, 11, 9, 14, 3, 10, 5, 2, 13, 8, 12, 7, 4, 6},
    {1, 12, 6, 15, 10, 7, 14, 2, 5, 16, 8, 9, 4, 13, 11, 3},
    {1, 11, 8, 9, 12, 2, 14, 18, 10, 17, 3, 13, 6, 16, 5, 4, 15, 7},
    {1, 13, 10, 18, 3, 2, 15, 6, 19, 17, 4, 9, 14, 20, 11, 7, 16, 8, 5, 12},
    {1, 15, 2, 5, 11, 17, 16, 4, 3, 18, 19, 8, 14, 20, 13, 22, 12, 9, 21, 6, 7, 10},
};

// The circle method as a rotation: position 1 stays NS at table 1, the other
// P - 1 positions move one slot round a circle each round. Slot 0 faces
// position 1; slot i (1 <= i < P/2) sits NS against slot P - 1 - i, so each
// position visits every slot once and sits NS P/2 - 1 times. Slots are laid
// out so that the first round is 1-2, 3-4, 5-6, ...
std::vector<int> CircleRotation(int p) {
  const int n = p - 1;                 // slots 0..n-1
  std::vector<int> slot_pos(n);        // slot -> place in the working row
  slot_pos[0] = 2;
  for (int t = 2; t <= p / 2; ++t) {
    slot_pos[t - 1] = 2 * t - 1;
    slot_pos[p - t] = 2 * t;
  }
  std::vector<int> r(p + 1, 0);
  r[1] = 1;
  for (int i = 0; i < n; ++i) r[slot_pos[i]] = slot_pos[(i + 1) % n];
  return r;
}

bool BoardInGrid(int board) { return board >= 1 && board <= kMaxBoards; }

}  // namespace

bool RotationTableHas(int positions) { return positions >= 8 && positions <= 22 && positions % 2 == 0; }

std::vector<int> RotationRow(int positions) {
  if (RotationTableHas(positions)) {
    std::vector<int> r(1, 0);
    const auto& row = kRotationTable[(positions - 8) / 2];
    r.insert(r.end(), row.begin(), row.end());
    return r;
  }
  if (positions >= 2 && positions % 2 == 0) return CircleRotation(positions);
  return std::vector<int>(std::max(positions, 0) + 1, 0);
}

namespace {

// The round's SeatingTable row from the pairs of its last board.
void SeatingFromLastBoard(Store& store, int round) {
  const TournamentShape s = ShapeOf(store.tour.wp);
  const int last_board = s.LastBoard(round);
  for (int t = 1; t <= s.tables; ++t) {
    if (BoardInGrid(last_board)) {
      const TableResult& tr = store.tour.grid.at(last_board, t);
      store.tour.seating[round][t] = {tr.ns_pair, tr.ew_pair};
    } else {
      store.tour.seating[round][t] = {};
    }
  }
}

}  // namespace

bool SeatingAutomatic(const Store& store) { return !store.tour.wp.manual_seating && store.tour.wp.pairs <= 26; }

void GenerateSeating(Store& store) {
  const TournamentShape s = ShapeOf(store.tour.wp);
  auto& seating = store.tour.seating;
  const bool automatic = SeatingAutomatic(store);
  const std::vector<int> rot = RotationRow(s.positions);
  std::vector<int> w(s.positions + 1, 0);
  for (int r = 1; r <= s.rounds; ++r) {
    if (r == 1) {
      for (int p = 1; p <= s.positions; ++p) w[p] = p;
    } else {
      std::vector<int> next(w.size(), 0);
      for (int p = 1; p <= s.positions; ++p) next[p] = w[rot[p]];
      w = next;
    }
    for (int t = 1; t <= s.tables; ++t) {
      seating[0][t] = {static_cast<uint8_t>(w[2 * t - 1]), static_cast<uint8_t>(w[2 * t])};
      if (automatic) seating[r][t] = seating[0][t];
    }
    if (!automatic) SeatingFromLastBoard(store, r);
  }
}

void SeatingFromBoardRecords(Store& store) {
  for (int r = 1; r <= ShapeOf(store.tour.wp).rounds; ++r) SeatingFromLastBoard(store, r);
}

void SeatRound(Store& store, int round) {
  const TournamentShape s = ShapeOf(store.tour.wp);
  if (round < 1 || round > kMaxRounds) return;
  for (int b = s.FirstBoard(round); b <= s.LastBoard(round); ++b) {
    if (!BoardInGrid(b)) break;
    for (int t = 1; t <= s.tables; ++t) {
      TableResult& tr = store.tour.grid.at(b, t);
      tr.ns_pair = store.tour.seating[round][t].ns;
      tr.ew_pair = store.tour.seating[round][t].ew;
    }
  }
}

void InitTournamentTables(Ui& ui, Store& store) {
  const TournamentShape s = ShapeOf(store.tour.wp);
  Tournament& tour = store.tour;
  tour.match = {};
  tour.round_vp = {};
  tour.penalty = {};
  for (int i = 1; i <= s.positions; ++i) {
    for (int j = 1; j <= s.positions; ++j) tour.match.at[i][j] = -1;
    Blip(ui);
  }
  for (int p = 1; p <= kMaxPairs; ++p) {
    tour.names[p].assign(1, ' ');
    tour.short_names[p].assign(1, ' ');
  }
  WriteNewTournamentRecords(store, s.positions);
}

void InitBoardRecords(Ui& ui, Store& store, int board, SeatingEntry enter_seating) {
  const TournamentShape s = ShapeOf(store.tour.wp);
  if (!BoardInGrid(board) || s.boards_per_match < 1) return;
  const int round = (board - 1) / s.boards_per_match + 1;
  if (round > kMaxRounds) return;
  if (board % s.boards_per_match == 1 || s.boards_per_match == 1) {
    if (!SeatingAutomatic(store)) {
      for (int t = 1; t <= s.tables; ++t)
        store.tour.seating[round][t] = {static_cast<uint8_t>(2 * t - 1), static_cast<uint8_t>(2 * t)};
      if (enter_seating) enter_seating(ui, store, round);
    }
    SeatRound(store, round);
  }
  for (int t = 1; t <= s.tables; ++t) {
    TableResult& tr = store.tour.grid.at(board, t);
    tr.ns_pair = store.tour.seating[round][t].ns;
    tr.ew_pair = store.tour.seating[round][t].ew;
    tr.score = 0;
    tr.datum = 0;
    tr.contract = std::string(15, ' ');
    tr.imps = 0;
  }
  WriteBoardResults(store, board);
}
