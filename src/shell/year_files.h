// The year's files on the whole program state: the store's reading and
// writing with what the screen adds to it (the colours applied, the screen
// cleared for a new colour file, the sounds of the loading, the seating
// rebuilt).
#pragma once

struct Store;
struct Ui;

// Forms YearSuffix, opens or creates the parameter and colour files; the
// saved colours become the screen's standard colours. A colour file that had
// to be created clears the screen to 7 / 15 first.
void NameYearFiles(Ui& ui, Store& store);
void OpenParameterFiles(Ui& ui, Store& store);
// The same for the start of a run: the files missing are created once the
// first screen is on the terminal, before a key is taken (the flushes that
// make them durable do not hold up the title).
void OpenParameterFilesAfterTitle(Ui& ui, Store& store);
// Rewrites the Colors file with the screen's standard colours.
void SaveColours(const Ui& ui, Store& store);
// Loads the opened tournament with a blip for each RoundVp record and every
// third board, then rebuilds the seating. Throws DamagedFile as the store does.
void LoadTournament(Ui& ui, Store& store);
