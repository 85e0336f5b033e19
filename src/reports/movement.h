// The movement by rounds: every pair's running VP total after each round
// 1..N (Moving.NNN).
#pragma once
#include <string>
#include <vector>

struct PrinterContext;
struct Store;
struct Tournament;

struct MovementRow {
  int pair = 0;
  std::string name;           // CP866, as stored
  std::vector<int> running;   // [j - 1]: the VP of rounds 1..j, in hundredths
};

// One row per pair 1..pairs, running totals over rounds 1..n; a bye counts
// as the standings after n rounds count it.
std::vector<MovementRow> MovementRows(const Tournament& tour, int n);
// The report's lines (CP866); with 23 pairs or more without the title lines.
std::vector<std::string> MovementLines(const Tournament& tour, int n);

// Menu command: the movement after `round`; nothing for round 0.
void MovementCommand(const PrinterContext& pr, Store& store, int round);
