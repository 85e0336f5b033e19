// Scoring one board across the field: every table's score against a trimmed
// average of the others (or of all), turned into IMPs for its NS pair.
#pragma once
#include "store/tournament.h"

struct App;

enum class BoardOutcome {
  kScored,
  kTooFewResults,     // fewer than two tables with a non-zero score
  kNothingToAverage,  // own result, discards and director's tables leave no result
  kInvalid,           // board, table count or discard count out of range
};

// Scores `board` in `t.grid` with the working parameters of `t.wp`. A
// director's table keeps its `imps`, gets datum 9999, and its EW pair's
// compensation for `round` becomes `imps` plus the EW part (a replacement).
// On any outcome but kScored nothing is changed.
BoardOutcome ScoreBoard(Tournament& t, int board, int round);

// The same on the open tournament for `CurrentRound`; a scored board gets
// its scored flag set in the card file. Shows nothing, asks nothing.
BoardOutcome ScoreBoard(App& app, int board);
