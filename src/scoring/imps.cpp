#include "scoring/imps.h"

#include <array>
#include <cstdlib>

namespace {

// Largest absolute difference that still gives i IMPs; 24 beyond the last.
constexpr std::array<int, 24> kImpUpper = {14,  44,  84,   124,  164,  214,  264,  314,
                                           364, 424, 494,  594,  744,  894,  1094, 1294,
                                           1494, 1744, 1994, 2244, 2494, 2994, 3494, 3994};

int DecodePart(int part) { return part > kDirectorPartMax ? part - 100 : part; }

}  // namespace

int16_t ImpsForDifference(int difference) {
  const int magnitude = std::abs(difference);
  // The number of ranges whose upper end lies below the difference.
  int imps = 0;
  for (int upper : kImpUpper) imps += magnitude > upper;
  return static_cast<int16_t>(difference < 0 ? -imps : imps);
}

bool IsDirectorScore(int score) { return std::abs(score) > kDirectorScoreLimit; }

std::optional<int16_t> EncodeDirectorScore(int ns, int ew) {
  if (ns < kDirectorPartMin || ns > kDirectorPartMax || ew < kDirectorPartMin || ew > kDirectorPartMax)
    return std::nullopt;
  const int a = ns >= 0 ? ns : ns + 100;
  const int b = ew >= 0 ? ew : ew + 100;
  return static_cast<int16_t>(-(10000 + 100 * a + b));
}

DirectorParts DecodeDirectorScore(int16_t score) {
  const int magnitude = std::abs(static_cast<int>(score));
  DirectorParts parts;
  parts.ns = static_cast<int16_t>(DecodePart((magnitude / 100) % 100));
  parts.ew = static_cast<int16_t>(DecodePart(magnitude % 100));
  return parts;
}
