// The application state: everything a run of Kalvado knows, handed to every
// command. A test builds a fresh one on a temporary directory with the
// headless backend. Its screen part (Ui) goes to the screen toolkit, its store
// part (Store) to the store, each seeing only its own. It stands below every
// command folder, so a command needs nothing of the shell.
#pragma once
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

// A command of the menu.
using Command = void (*)(App&);
