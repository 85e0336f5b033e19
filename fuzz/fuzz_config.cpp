// The configuration file from outside bytes, and the settings read from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "deals/view_delete.h"
#include "fuzz_app.h"
#include "platform/config.h"
#include "shell/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzApp f(ScratchDir());
  f.Write(kConfigFileName, std::string_view(reinterpret_cast<const char*>(data), size));
  char* no_environment[] = {nullptr};
  f.app.config = LoadConfig(f.app.dir, no_environment);
  for (const auto& [key, value] : f.app.config.values)
    if (ConfigValue(f.app.config, key) != value) __builtin_trap();
  (void)DeletionAccessKey(f.app.config);
  return 0;
}
