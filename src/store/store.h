// What the store works on: the working directory, the run state, the
// tournament in memory and the open files of the year. The program's state
// derives from it, so the menu hands its App wherever a Store is asked for.
#pragma once
#include <filesystem>

#include "store/run_state.h"
#include "store/tournament.h"

struct Store {
  std::filesystem::path dir;  // the working directory: every file of the program lives here
  RunState run;
  Tournament tour;
  StoreFiles files;
};
