// Single entries of the penalty file, written while the rest of the file
// stays as it is.
#pragma once
#include "platform/files.h"

struct Store;

// Writes PenaltyTable[pair][column] from memory to its two bytes of the
// penalty file (row pair at 64 * (pair - 1), column at 2 * (column - 1)).
// A penalty file that cannot be opened is an I/O error.
void WritePenaltyEntry(Store& store, int pair, int column);


// Replaces the penalty file with the whole PenaltyTable: the new file is
// complete on disk before it takes the old one's place, so an interruption
// leaves the old file whole.
FileResult SavePenaltyTable(const Store& store);
