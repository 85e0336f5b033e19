// Seating typed in by the director: one round's NS and EW pair numbers per
// table, at creation (manual seating) and as the pair-number correction.
#pragma once
#include <vector>

struct Store;
struct Ui;

// The numbers 1..positions that occur in more than one slot (slots[1..P],
// slots[0] unused), in ascending order. 0, an empty place, may repeat.
std::vector<int> RepeatedPairNumbers(const std::vector<int>& slots, int positions);

// The seating screen for `round`: from the plain positions, or with
// `correction` from the pair numbers of the round's last board. The round's
// SeatingTable row receives the slots when the screen is left (the values it
// started with when the director leaves without saving). ResultGrid is not
// touched.
void EnterSeating(Ui& ui, Store& store, int round, bool correction);
// The seating entry of a new tournament with manual seating (the screen under
// it is kept).
void EnterSeatingAtCreation(Ui& ui, Store& store, int round);
// Menu command: the correction for `round`, then its boards reseated and
// their records written to the deals file.
void SeatingCorrectionCommand(Ui& ui, Store& store, int round);
