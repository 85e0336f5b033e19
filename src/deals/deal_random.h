// The pseudo-random source of the deal generator: a 32-bit linear
// congruential generator seeded from the time of day.
#pragma once
#include <cstdint>

#include "platform/backend.h"

struct DealRandom {
  uint32_t state = 0;
};

// The seed of a generator run: (hour x 256 + minute) + 65536 x (second x 256 + hundredths).
uint32_t SeedFromTime(const DateTime& t);
// Advances the state once and returns (state div 65536) mod m; m >= 1.
uint16_t RandomBelow(DealRandom& r, uint16_t m);
