// The participants' names: the entry screen and the list report.
#pragma once
#include <string>

struct PrinterContext;
struct Store;
struct Ui;

// A full name as the names file stores it: padded with blanks to 36.
std::string PaddedName(const std::string& name);
// Menu command: entry and correction of the names of pairs 1..pairs.
void NamesEntryCommand(Ui& ui, Store& store);
// Menu command: the list of participants (Names.000) on the screen, F5 prints it.
void NamesListCommand(const PrinterContext& pr, Store& store);
