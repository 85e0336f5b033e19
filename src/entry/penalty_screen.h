// The penalties and compensations screen: a compensation in IMPs per pair
// for one round, or the penalty count per pair for the whole tournament.
#pragma once

struct ScoringState;
struct Store;
struct Ui;

// The menu command: the round question, then the list of pairs with the
// chosen column of the penalty table edited in place; F10 saves the table.
void PenaltiesCommand(Ui& ui, Store& store, ScoringState& scoring);
