// The help viewer on a help text of outside bytes, paged through with the
// keys it knows.
#include <cstddef>
#include <cstdint>

#include "fuzz_app.h"
#include "shell/help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzApp f(ScratchDir());
  f.Write("read.me", std::string_view(reinterpret_cast<const char*>(data), size));
  for (uint8_t scan : {81, 81, 118, 73, 132, 81}) f.io.PressExt(scan);
  f.io.Press(kEsc);
  try {
    ShowHelp(f.app, f.app.dir, f.app.help_folders);
  } catch (const KeysExhausted&) {
  }
  return 0;
}
