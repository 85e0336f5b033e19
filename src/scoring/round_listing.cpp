// Round results kept for the round listing.
#include "scoring/match.h"

bool ComputeRoundVp(Tournament& t, ScoringState& scoring, int round) {
  const std::optional<RoundImps> match = ComputeRoundVp(t, round);
  if (!match) return false;
  scoring.listing = *match;
  scoring.listing_round = round;
  return true;
}
