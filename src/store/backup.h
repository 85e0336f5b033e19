// The backup of the tournament's working files under an extension the
// director chooses: penalty, deals, tours, names, Inf and tabl.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

struct Store;

// The extension of the backup files: "." + at most the first 5 characters typed.
std::string BackupExtension(std::string_view typed);
// The six file names of a backup with that extension ("penalty" + extension ...).
std::vector<std::string> BackupFileNames(std::string_view extension);
// Writes the tournament in memory into the six backup files, which replace
// any files of those names together, only once all six are complete.
FileResult WriteBackup(const Store& store, std::string_view extension);
