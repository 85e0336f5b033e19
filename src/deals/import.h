// A deal picture file made from a text file: 15 lines a board, laid out like
// a picture, suits written as "$", "#", "@", "&".
#pragma once
#include <string>
#include <vector>

#include "store/records.h"

struct Store;
struct Ui;

// One source line as a picture row: its first 36 characters, the signs
// turned into the suit glyphs (a text shorter than 10 characters becomes
// blank), padded with blanks to 36.
std::string ImportLine(const std::string& source_line);

// Menu command 48. Both names are typed by the director and are paths
// relative to the data directory.
void ImportDeals(Ui& ui, Store& store);
