// Saving the results of result entry so that a failed write (a full disk)
// loses nothing: what could not be written stays in memory, noted in the
// run state, and the next save writes it first.
#pragma once
#include <string>

struct IoError;
struct Store;
struct Ui;

// Scores `board` for its own round and stores it: its table results first,
// its scored flag last (a board flagged scored always has all its results
// on the disk). An I/O error is thrown.
void StoreBoard(Store& store, int board);
// Stores the boards and rounds a failed save left in memory. An I/O error
// is thrown; what was not written stays noted.
void SaveUnsavedResults(Store& store);
// The message box for a save that failed: `what` (CP866, e.g. the board),
// the file and the system's reason, and that the data stay in memory.
void ResultsNotSavedMessage(Ui& ui, const std::string& what, const IoError& e);
