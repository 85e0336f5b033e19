// The round prompt before round commands.
#pragma once

struct App;

// "Номер тура " from 0 to pairs - 1, proposing CurrentRound; the answer
// becomes CurrentRound, Esc sets Escaped.
// round_grid (round entry, the single-match report): the grid of rounds on
// line 23 with the complete ones in light green and its legend on line 25.
void AskRound(App& app, bool round_grid);
