// Contracts per table (a free text of up to 15 characters: the contract,
// the declarer, the lead and the tricks), and the view of any board.
#pragma once

struct Config;
struct Store;
struct Ui;

// Menu command for the round chosen at the round prompt: board by board,
// the contracts of every table edited and, with F10, written.
void ContractEntryCommand(Ui& ui, Store& store, const Config& config, int round);
// Menu command: any board shown with its results (and its deal once scored).
void BoardViewCommand(Ui& ui, Store& store, const Config& config);
