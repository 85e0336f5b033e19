// The board results of a round: every board with every table's result,
// optionally the contracts and the deal pictures, several boards side by
// side, for the printer (Deal.NNN).
#pragma once
#include <string>
#include <vector>

#include "store/records.h"

struct PrinterContext;
struct Store;
struct Tournament;

struct BoardResultsLayout {
  int round = 1;
  bool contracts = false;
  bool deals = false;
  int per_row = 3;                    // boards side by side
  std::vector<DealPicture> pictures;  // the round's boards, first to last (with deals)
  int year = 2000;
  std::string title;                  // CP866
};

// How many boards a row may hold: 3 at 10 characters per inch, 4 otherwise.
int MostBoardsPerRow(int pitch);
// The report's lines (CP866, without line ends).
std::vector<std::string> BoardResultsLines(const Tournament& tour, const BoardResultsLayout& layout);
// The menu command for the round chosen at the round prompt.
void BoardResultsCommand(const PrinterContext& pr, Store& store, int round);
