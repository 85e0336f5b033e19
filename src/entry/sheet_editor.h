// The score-sheet editor of one board: one line per table with its pairs and
// the NS score typed without its last zero, or a director's score "a/b".
// The rules of the sheet live in sheet_model.h; this draws it and runs the
// dialogs its keys ask for.
#pragma once
#include "entry/sheet_model.h"

struct Config;
struct Store;
struct Tournament;
struct Ui;

// The check of impossible scores ("Проверка результатов"), a program
// setting: on unless the setting says off.
bool ScoreCheckOn(const Config& config);

// Fills the field texts from the board's TableResult records, runs the
// editor and, unless it was left without saving, turns every text back into
// `score` (and `imps` for a director's score, ParseDirectorScore). Pair
// numbers changed in the editor stay in the records either way. Lines 1-4
// (the board header) are the caller's; the board is not scored here.
void EditBoardSheet(Ui& ui, Store& store, const Config& config, int board);

// The drawing of the sheet (lines 5 on, 24 and 25), one table's line with
// its text right-aligned, and the field of the row being edited.
void DrawSheet(Ui& ui, const Tournament& tour, const SheetModel& m);
void DrawSheetRow(Ui& ui, const Tournament& tour, const SheetModel& m, int row);
void DrawSheetField(Ui& ui, const SheetModel& m);
