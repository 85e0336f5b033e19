// The parts of the application state the commands are handed: the menu
// builds them from App, so that no command below the shell sees the whole.
#pragma once
#include "entry/entry_desk.h"
#include "printer/printer.h"
#include "shell/app.h"

// The printer stream of the run: the screen, the printer state, the settings
// and the data directory.
PrinterContext PrinterOf(App& app);
// Everything the entry of results works on.
EntryDesk EntryOf(App& app);
