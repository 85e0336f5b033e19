// The schedule of the tournament on the screen and the printer, and the
// seating report of one round.
#pragma once
#include <string>
#include <vector>

struct PrinterContext;
struct Store;

// The length of the printed schedule's separator lines for a number of pairs.
int ScheduleSeparatorLength(int pairs);
// The printed schedule, line by line (CP866, without line ends).
std::vector<std::string> PrintedScheduleLines(const Store& store);
// Menu command: the full schedule on the screen, then on the printer if asked.
void FullScheduleCommand(const PrinterContext& pr, Store& store);
// Menu command: the seating of `round` with the pairs' short names (a report).
void RoundSeatingCommand(const PrinterContext& pr, Store& store, int round);
