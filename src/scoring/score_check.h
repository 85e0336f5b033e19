// Which table results duplicate bridge can produce on a board: the scores a
// declaring side can make and the penalties it can concede, from the
// scoring rules, and the vulnerability of a board by the 16-board rotation.
#pragma once
#include <span>
#include <vector>

#include "store/board.h"
#include "store/records.h"

// The declaring side's score for a contract (level 1-7, doubling 1, 2 or 4)
// that took `tricks` (0-13): positive when made, the penalty negated when not.
int DeclarerScore(int level, ContractStrain strain, int doubling, int tricks, bool vulnerable);

// Every score (positive, ascending, each once) a declaring side scores for
// a contract made (level 1-7, any strain, undoubled, doubled or redoubled,
// any overtricks), with that side's vulnerability.
const std::vector<int>& MadeContractScores(bool vulnerable);
// Every penalty (positive, ascending, each once) a declaring side concedes
// going down 1 to level + 6 tricks, undoubled, doubled or redoubled.
const std::vector<int>& PenaltyScores(bool vulnerable);

// Whether a table result from North-South's side can occur: 0 (passed out),
// a positive score NS made as declarers or EW conceded, a negative one EW
// made or NS conceded, each with its own side's vulnerability.
bool ScorePossible(int ns_score, Vulnerability v);

// The tables of a scored board whose IMPs stand apart from the field, as a
// sheet read the wrong way round does: at least 10 IMPs one way while every
// other table has at most 3 the other way (or none), with at least two
// others. Only played tables without a director's score count. One flag per
// table of `tables`.
std::vector<bool> OutlierTables(std::span<const TableResult> tables, int pairs);
