// Opening the year's tournament before the first command that needs it.
#pragma once

struct App;

// Opens (and loads, unless already in memory) the tournament; with need_deals
// also reopens the deal files. On return TournamentOpen says whether it is
// open; when the files are missing the user may have them created (the
// parameter form); when the user declines app.run.end_program is set and the
// screen is black.
// Throws DamagedFile when a tournament file is too short (nothing written).
void OpenTournament(App& app, bool need_deals);
