#include "entry/sheet_editor.h"

#include "shell/app.h"

// Unfinished: the editor itself follows.
void EditBoardSheet(App&, int) {}

bool ParseDirectorScore(std::string_view, TableResult&) { return false; }
