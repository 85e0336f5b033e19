// The application state: everything a run of Kalvado knows. The item table
// hands each command the parts it works on. A test builds a fresh one on a
// temporary directory with the headless backend. Its screen part (Ui) goes to
// the screen toolkit, its store part (Store) to the store, each seeing only
// its own. It belongs to the shell: no folder below it sees the whole.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/menu_state.h"
#include "app/printer_state.h"
#include "platform/config.h"
#include "scoring/scoring_state.h"
#include "screen/ui.h"
#include "store/store.h"

struct App : Ui, Store {
  Config config;
  MenuState menu;
  PrinterState printer;
  ScoringState scoring;
  // Where the help text is looked for after the data directory (help.h).
  std::vector<std::filesystem::path> help_folders;
};

// What the dispatch loop does after a command.
enum class Reaction : uint8_t {
  kGoOn,    // the next menu choice
  kEndRun,  // the run ends here (the year changed, the tournament refused)
};

// A command of the menu as the item table holds it: the application and the
// round, the round prompt's answer for the items that ask it and the last
// round entered for the others. Each line of the table hands the command
// only the parts it works on.
using Command = Reaction (*)(App&, int round);
