// Commands that move whole files: the change of year (with the conversion of
// a year written in the older layout) and the backup of the working files.
#pragma once
#include <cstdint>
#include <optional>

#include "shell/app.h"

// The year list: the years with files, the run's own and this one. A year
// with files is read (converted first when in the older layout); for one
// without, the director is asked whether to create them. The run then ends
// and the next one starts on the chosen year (next_year): kEndRun.
Reaction YearChangeCommand(Ui& ui, Store& store);
// The year the next run is to start on, or nullopt when the run goes on as
// it is (Esc, the run's own year, no to the creation). A year whose files
// cannot be read gives the run's own year back: the next run starts anew on it.
std::optional<uint16_t> ChangeYear(Ui& ui, Store& store);
// The backup of the tournament's six working files under a typed extension.
void BackupCommand(Ui& ui, Store& store);
