// Opening the year's tournament before the first command that needs it.
#pragma once
#include "shell/app.h"

// Opens (and loads, unless already in memory) the tournament; with need_deals
// also reopens the deal files. On return TournamentOpen says whether it is
// open; when the files are missing the user may have them created (the
// parameter form); when the user declines, the run ends (kEndRun) and the
// screen is black.
// Throws DamagedFile when a tournament file is too short (nothing written).
Reaction OpenTournament(App& app, bool need_deals);
