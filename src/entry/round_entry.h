// Entering the results of a tournament round by round and board by board:
// the board prompt, the score sheet, the board scored and shown, the round
// computed once all its boards are in, and its table results saved.
#pragma once

struct Config;
struct EntryDesk;
struct Store;
struct Ui;

// Menu command "Ввод/коррекция", for the round chosen at the round prompt,
// then the prompt again after each round until round 0 or Esc.
void RoundEntryCommand(const EntryDesk& desk, int round);

// The entry of one round: boards until the round is complete
// and the director agrees to compute it, or until Esc; then the round
// computed (an incomplete one only on the director's yes) and its table
// results written to the result file. Each board's table results reach the
// file as soon as it is scored.
void EnterRound(const EntryDesk& desk, int round);

// A board whose table results changed in memory (typed, or received from a
// table): scored for `round` (which becomes CurrentRound), its table results
// written to the result file before its scored flag, and the last round and
// board entered raised and saved after them. A failed write (a full disk)
// throws IoError; the board stays noted in memory and the next save writes it.
void SaveBoardResults(Store& store, int round, int board);

// One board of `round` on the score sheet, as round entry runs it: the
// sheet, the scoring and saving, the board shown again. False when the
// director pressed Esc at the end.
bool EnterBoard(Ui& ui, Store& store, const Config& config, int round, int board);
