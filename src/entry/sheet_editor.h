// The score-sheet editor of one board: one line per table with its pairs and
// the NS score typed without its last zero, or a director's score "a/b".
#pragma once
#include <string_view>

#include "store/records.h"

struct App;

// Fills the field texts from the board's TableResult records, runs the
// editor and, unless it was left without saving, turns every text back into
// `score` (and `imps` for a director's score). Pair numbers changed in the
// editor stay in the records either way. Scores nothing.
void EditBoardSheet(App& app, int board);

// A director's score "a/b" or "a/" (both sides a) into `t.score` and
// `t.imps`; each part is read from its first two characters. False, with
// `t` unchanged, when a part is not a whole number or lies outside what the
// stored code holds.
bool ParseDirectorScore(std::string_view text, TableResult& t);
