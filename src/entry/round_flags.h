// Which rounds have every board scored.
#pragma once

#include "store/deal_set.h"

struct Store;

// True when every board of the round has its scored flag set in the card file.
bool RoundIsComplete(const Store& store, int round);
// True when some board of the round has its scored flag set.
bool RoundIsStarted(const Store& store, int round);
// Sets RoundComplete of every round from RoundIsComplete (the others cleared).
void RefreshRoundFlags(Store& store);
