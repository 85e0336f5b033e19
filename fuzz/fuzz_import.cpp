// The import of deal pictures from a text file of outside bytes, through
// the command as the director runs it.
#include <cstddef>
#include <cstdint>

#include "deals/import.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzApp f(ScratchDir());
  f.Write("deals.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  f.io.Type("deals.txt");
  f.io.Press(kEnter);
  f.io.Type("out.dat");
  f.io.Press(kEnter);
  try {
    ImportDeals(f.app, f.app);
  } catch (const KeysExhausted&) {
  }
  return 0;
}
