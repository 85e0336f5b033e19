// Round results on the open tournament: the listing's totals and the tours file.
#include <array>

#include "platform/files.h"
#include "scoring/match.h"
#include "shell/app.h"
#include "store/records.h"

bool ComputeRoundVp(App& app, int round) {
  const std::optional<RoundImps> match = ComputeRoundVp(app.tour, round);
  if (!match) return false;
  app.scoring.listing = *match;
  app.scoring.listing_round = round;
  return true;
}

void WriteRoundVp(App& app, int round) {
  RecordFile& tours = app.files.tours;
  if (!IsOpen(tours) || round < 1 || round > kMaxPairs) return;
  const std::array<uint8_t, kRoundVpSize> bytes = EncodeRoundVp(RoundVpRecord(app.tour, round));
  SeekRecord(tours, round - 1);
  WriteRecord(tours, bytes.data());
}
