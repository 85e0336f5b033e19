// Contracts per table (a free text of up to 15 characters: the contract,
// the declarer, the lead and the tricks), and the view of any board.
#pragma once

struct App;

// Menu command for the round chosen at the round prompt: board by board,
// the contracts of every table edited and, with F10, written.
void ContractEntryCommand(App& app, int round);
// Menu command: any board shown with its results (and its deal once scored).
void BoardViewCommand(App& app);
