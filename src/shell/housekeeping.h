// Commands that move whole files: the change of year (with the conversion of
// a year written in the older layout) and the backup of the working files.
#pragma once

struct App;

// The year list; reads (or converts) the chosen year's data and ends the
// program with the message that says how to go on.
void YearChangeCommand(App& app);
// Returns whether the chosen year's data were read.
bool ChangeYear(App& app);
// The backup of the tournament's six working files under a typed extension.
void BackupCommand(App& app);
