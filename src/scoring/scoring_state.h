// Run state of the scoring: what the last round computation leaves for the
// round listing.
#pragma once
#include <array>
#include <cstdint>

#include "store/records.h"

// Match IMPs of every pair position in one round, compensation left out.
struct RoundImps {
  std::array<int16_t, kMaxPairs + 1> imps{};  // [position 1..32]; index 0 unused
};

struct ScoringState {
  int listing_round = 0;  // the round `listing` belongs to; 0 before any
  RoundImps listing;
};
