// Writing a new tournament's files from the working parameters.
#pragma once

#include <string>

#include "schedule/seating.h"

struct Store;
struct Ui;

// From the working parameters: writes a new Inf, generates the seating, creates
// empty tours, deals, penalty, Tabl and names files, fills the tables and the
// board records; the tournament is then open and loaded. The new files are
// written beside the year's earlier ones and take their places together at
// the end, so until then (a kill, a failure) the earlier set stays whole.
// False when the
// parameters describe no possible tournament or a file of the set can only
// be read (nothing written then), or when a file cannot be created or
// written (a full disk); then `failed_file`, when given, names the file
// (empty for impossible parameters), and the earlier tournament is in memory
// and open as it was.
bool CreateTournamentFiles(Ui& ui, Store& store, SeatingEntry enter_seating = nullptr, std::string* failed_file = nullptr);
