// The round prompt before round commands.
#pragma once
#include <optional>

struct Tournament;
struct Ui;

// "Номер тура " from 0 to the tournament's rounds, proposing `proposed`: the
// round chosen, or nothing when the director left it with Esc.
// round_grid (round entry, the single-match report): the grid of rounds on
// line 23 with the complete ones in light green and its legend on line 25.
std::optional<int> AskRound(Ui& ui, const Tournament& tour, int proposed, bool round_grid);
