// Which rounds have every board scored.
#pragma once

struct App;

// True when every board of the round has its scored flag set in the card file.
bool RoundIsComplete(App& app, int round);
// Sets RoundComplete of every round from RoundIsComplete (the others cleared).
void RefreshRoundFlags(App& app);
