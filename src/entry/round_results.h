// The results of one round: one line per table with the two pairs and their
// VP (with the IMPs when only numbers are shown), the match table entries
// of a complete round, and from the listing the board-by-board results of
// any pair or the names at the tables.
#pragma once
#include <string>
#include <vector>

#include "scoring/scoring_state.h"
#include "store/tournament.h"

struct PrinterContext;
struct Store;

// The report's lines (CP866) for `round` from the VP of `t.round_vp`, the
// match IMPs `imps` (compensation left out) and the compensations: full
// names, or numbers only with the IMPs. The pairs of each table are those
// of the round's last board.
std::vector<std::string> RoundResultLines(const Tournament& t, const RoundImps& imps, int round, bool full_names);

// Each table's pairs of the round's last board meet in MatchTable: [NS, EW]
// gets NS's VP of the round and [EW, NS] EW's. A table not played (a pair
// number 0 or above the number of pairs) records nothing. In an odd field a
// pair that sits the round out gets its bye's VP in the sit-out's column.
void RecordMatches(Tournament& t, int round);

// The round results step of a computed round: with `output` the choice of
// names or numbers, the report file Match.NNN listed (F5 prints; then F6
// the names at the tables, F1 the pair lookup); a complete round's matches
// into MatchTable, with or without output.
void RoundResults(const PrinterContext& pr, Store& store, const ScoringState& scoring, int round, bool output,
                  bool complete);
