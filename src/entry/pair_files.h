// The per-pair result files: one text file per pair (Pair.NNN) with a line
// for every board the pair played, in board order, from board 1 to the last
// board entered. Each round holds the same number of boards for every pair,
// so a round's lines are found by their position.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/tournament.h"

struct Store;
struct Ui;
struct Tournament;
struct TableResult;

// The file name of a pair's result file: "Pair." + the pair in 3 digits.
std::string PairFileName(int pair);
// One line (36 characters with a contract of 12 or more): board, NS, EW,
// score as stored, a blank, the first 12 characters of the contract, datum
// and IMPs; the sit-out of `shape` stands blank where its number would.
std::string PairFileLine(int board, const TableResult& r, const TournamentShape& shape = {});
// A stored line of `pair`'s file as the screen shows it: a director's score
// as the pair's own part ("Суд" and the part in 3 columns, in the score's 6);
// any other line as it is.
std::string PairLookupLine(const std::string& line, int pair);
// The lines of a pair's file: every board 1..last_board (within the
// tournament) at every table where the pair sits.
std::vector<std::string> PairFileLines(const Tournament& tour, int pair);

// The lookup of one round in a pair's file: skips (round - 1) x boards lines
// and returns the next `boards` lines, empty lines where the file ends
// early; nullopt when the file cannot be read (the files not made yet).
std::optional<std::vector<std::string>> ReadPairRoundLines(const std::filesystem::path& dir, int pair,
                                                           int round, int boards);

// Menu command: rewrites the files of all pairs, announcing each one.
void MakePairFiles(Ui& ui, Store& store);
