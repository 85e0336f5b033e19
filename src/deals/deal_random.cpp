#include "deals/deal_random.h"

uint32_t SeedFromTime(const DateTime& t) {
  const uint32_t low = static_cast<uint32_t>(t.hour) * 256u + static_cast<uint32_t>(t.minute);
  const uint32_t high = static_cast<uint32_t>(t.second) * 256u + static_cast<uint32_t>(t.hundredths);
  return low + 65536u * high;
}

uint16_t RandomBelow(DealRandom& r, uint16_t m) {
  r.state = r.state * 134775813u + 1u;  // wraps mod 2^32
  return static_cast<uint16_t>((r.state >> 16) % m);
}
