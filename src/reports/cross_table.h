// The tournament table: row i, column j holds the VP pair i scored against
// pair j. The computed table (shared by the printed report, the graphic
// table and its text version) and the printed report (Table.NNN).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "store/records.h"

struct PrinterContext;
struct Store;
struct Tournament;

struct CrossTable {
  int pairs = 0;
  int vp_scale = 8;  // the unit of the entries `vp` (hundredths on the WBF scale)
  // [i][j]: the MatchTable entry, negative before the match; the diagonal unused.
  std::array<std::array<int, kMaxPairs + 1>, kMaxPairs + 1> vp{};
  // An odd field's byes: [i] the VP of pair i's bye as the standings count
  // it, in hundredths (the sit-out's column of MatchTable, or under the
  // own-average rule the average of the row's matches), negative before it
  // is scored; unused in an even field.
  bool with_byes = false;
  std::array<int, kMaxPairs + 1> bye{};
  // Whether the byes and sums need two decimals (the WBF scale, or byes at
  // the own average).
  bool decimals = false;
  std::array<int, kMaxPairs + 1> vp_sum{};     // hundredths: the non-negative entries of row i and its bye
  std::array<int, kMaxPairs + 1> penalties{};  // penalty count
  std::array<double, kMaxPairs + 1> total{};   // vp_sum less penalties x PenaltyUnit
  std::array<std::string, kMaxPairs + 1> names{};        // CP866, as stored
  std::array<std::string, kMaxPairs + 1> short_names{};  // ShortName
};

CrossTable BuildCrossTable(const Tournament& tour);

// A bye or a sum of the table (hundredths) as shown: with two decimals when
// the table has them, else the whole VP; right-aligned in `width`.
std::string CrossVpText(const CrossTable& table, int hundredths, int width);

// The printed table's lines (CP866): title and year, heading, one line per
// pair with " **" on the diagonal and " _ " for a match not scored, in an
// odd field the bye, the penalty count and the sum less penalties.
std::vector<std::string> PrintedTableLines(const CrossTable& table, const std::string& title, int year,
                                           bool with_names);

// Menu command: asks whether names are printed, writes Table.NNN (NNN the
// round, the last one entered) and lists it.
void PrintedTableCommand(const PrinterContext& pr, Store& store, int round);
