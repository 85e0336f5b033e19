// The terminal key decoder on outside bytes, fed as the terminal backend
// feeds it: a decoded or dropped key always uses bytes, never more than it
// was given, and with the wait over nothing stays undecided.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/term_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    DecodeResult r = DecodeKey(rest, false);
    if (r.status == DecodeStatus::kIncomplete) r = DecodeKey(rest, true);
    if (r.status == DecodeStatus::kIncomplete || r.used == 0 || r.used > rest.size()) __builtin_trap();
    rest.remove_prefix(r.used);
  }
  return 0;
}
