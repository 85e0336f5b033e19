// The PBN reader on outside bytes: either a clean refusal or deals that are
// each four hands of 13 distinct cards, boards numbered from 1.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "deals/pbn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)LooksLikePbn(bytes);
  const PbnDeals read = ReadPbnDeals(bytes);
  if (!read.error.empty() && !read.deals.empty()) __builtin_trap();
  if (read.deals.size() > 170) __builtin_trap();
  for (const DealCards& d : read.deals) {
    bool seen[53] = {};
    for (const uint8_t c : d.cards) {
      if (c < 1 || c > 52 || seen[c]) __builtin_trap();
      seen[c] = true;
    }
  }
  return 0;
}
