// The standings after N rounds: every pair's VP of rounds 1..N less its
// penalties, ranked, and the report that lists them (Status.NNN).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "store/records.h"

struct PrinterContext;
struct Store;
struct Tournament;

// StandingsTotals and StandingsOrder: position k (1..pairs) holds the total
// and the number of the pair there; index 0 unused.
struct Standings {
  int pairs = 0;
  std::array<double, kMaxPairs + 1> StandingsTotals{};
  std::array<int, kMaxPairs + 1> StandingsOrder{};
  double highest = 0;
  double lowest = 0;
};

// One line of the ranking as the report and other publications use it.
struct StandingsRow {
  int position = 0;
  int pair = 0;
  std::string name;  // CP866, as stored
  int penalties = 0;
  double total = 0;
};

// The totals in pair order: RoundVpTable over rounds 1..n, less the penalty
// count times PenaltyUnit (the penalties count in full whatever n is).
Standings ComputeStandings(const Tournament& tour, int n);
// Descending totals; equal totals keep the lower pair number first.
void SortStandings(Standings& s);
// The ranking after n rounds, computed and sorted.
std::vector<StandingsRow> StandingsRows(const Tournament& tour, int n);
// The report's lines (CP866, without line ends).
std::vector<std::string> StandingsLines(const Tournament& tour, int n);

// Menu command: the standings after `round`, written to Status.NNN and listed.
void StandingsCommand(const PrinterContext& pr, Store& store, int round);
