// Computing a round into VP, and recalculating the whole tournament.
#pragma once

struct PrinterContext;
struct ScoringState;
struct Store;
struct Ui;

// Round `round` into every pair's VP (RoundVpTable and the tours file),
// with the round results listed when `display`; an incomplete round only
// after the director agrees, and the match table takes a round's matches
// only when it is complete.
void ComputeRound(const PrinterContext& pr, Store& store, ScoringState& scoring, int round, bool display);

// A complete round computed again without a question or a listing (after a
// change of its compensations): its VP, its tours record and its match table
// cells. False, with nothing changed, for a round not complete.
bool RecomputeCompleteRound(Ui& ui, Store& store, ScoringState& scoring, int round);

// Menu command "Матч": the round chosen at the round prompt, computed and listed.
void MatchCommand(const PrinterContext& pr, Store& store, ScoringState& scoring, int round);
// Menu command: every board of every round scored again with the current
// settings, every round computed, and every round's table results written
// back to the result file.
void RecalculateAllBoards(const PrinterContext& pr, Store& store, ScoringState& scoring);
// Menu command: every round computed again from the boards' IMPs as they
// stand (after a change of the VP scale or of a compensation).
void RecalculateMatches(const PrinterContext& pr, Store& store, ScoringState& scoring);
