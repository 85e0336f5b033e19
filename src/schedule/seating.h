// Who sits where: the round-robin rotation, the seating of every round and
// the first records of a new tournament.
#pragma once
#include <array>
#include <vector>

struct Store;
struct Ui;

// The rotation of `positions` places (even, 2..32): R[1..P] with R[0] unused.
// 8..22 come from the fixed table; other even counts (24, 26) are built by the
// circle method with the same properties.
std::vector<int> RotationRow(int positions);
// True when the fixed table has a row for `positions`.
bool RotationTableHas(int positions);
// Automatic seating is used: chosen in the parameters and at most 26 pairs.
bool SeatingAutomatic(const Store& store);
// Fills SeatingTable rows 1..rounds (row 0 is the working row): by rotation,
// or for manual seating from the last board of each round in ResultGrid.
void GenerateSeating(Store& store);
// Once the board records exist they are where the seating lives, a
// correction by hand included: every round's SeatingTable row from the pairs
// of its last board, whatever the seating mode. The rotation only fills the
// records at creation.
void SeatingFromBoardRecords(Store& store);
// Copies the round's seating into ns_pair/ew_pair of every table of its boards (memory only).
void SeatRound(Store& store, int round);
// New tournament: empty MatchTable/RoundVpTable/PenaltyTable, blank names;
// writes the tours, names, Tabl and penalty files (all created and open).
void InitTournamentTables(Ui& ui, Store& store);
// Seating entry by hand for one round at creation; it stores the round's SeatingTable row.
using SeatingEntry = void (*)(Ui& ui, Store& store, int round);
// New tournament: sets up and appends the table records of `board` (boards in
// ascending order). For manual seating `enter_seating` runs at the first board
// of each round; without it the round keeps the plain positions.
void InitBoardRecords(Ui& ui, Store& store, int board, SeatingEntry enter_seating = nullptr);
