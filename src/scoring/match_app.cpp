// Round results on the open tournament: the listing's totals.
#include "scoring/match.h"
#include "shell/app.h"

bool ComputeRoundVp(App& app, int round) {
  const std::optional<RoundImps> match = ComputeRoundVp(app.tour, round);
  if (!match) return false;
  app.scoring.listing = *match;
  app.scoring.listing_round = round;
  return true;
}
