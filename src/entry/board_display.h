// One board on the screen: its header, the deal picture once it is scored,
// and one line per table with the pairs, the score and, after scoring, the
// datum and the IMPs. Round entry, the board view and contract entry show
// a board this way, each with its own columns and hint.
#pragma once
#include <string>

#include "platform/keys.h"
#include "store/records.h"
#include "store/tournament.h"

struct Config;
struct Store;
struct Ui;

enum class BoardUse {
  kRoundEntry,     // score only; the datum and IMPs after scoring
  kBoardView,      // with the contract, the datum and the IMPs always
  kContractEntry,  // with the contract
};

// The lines of the display (CP866).
// "         С Д А Ч А  " + the board in 3 + the dealer and vulnerability text.
std::string BoardTitleLine(int board);
std::string BoardColumnHeader(BoardUse use);
// Table t's line: t in 3, NS in 6, EW in 4, (the contract right-aligned in
// 16), the score in 6 or a director's score as "  a/b" with two-column
// parts; with `with_datum` the datum in 10 ("   Суд.р." for a director's
// table) and the IMPs in 5.
std::string BoardTableLine(int table, const TableResult& r, BoardUse use, bool with_datum,
                           const TournamentShape& shape = {});
// The hint on the bottom line.
std::string BoardHint(BoardUse use, bool after_scoring);

// Clears the screen in the working colours; a scored board's deal picture in
// a black on green box at the top right (the first 33 characters of its 15
// lines from column 48); the title on line 1 and the column header on line 3.
void ShowBoard(Ui& ui, Store& store, int board, BoardUse use);
// The table lines from line 5 and the hint centred on the bottom line. After
// scoring, and before it in the board view and contract entry, waits for a
// key: F6 shows the pairs' names and waits again, any other key is returned
// (round entry before scoring returns at once, with no key). The board view
// clears the screen after the key.
Key ShowBoardTables(Ui& ui, const Tournament& tour, const Config& config, int board, BoardUse use,
                    bool after_scoring);
// The short names of every table's pairs at column 28 of the table's line,
// "NS name: EW name", with "Нажмите любую клавишу" in yellow under them;
// waits for a key and restores the screen.
void ShowTableNames(Ui& ui, const Tournament& tour, int board);
