/*
 * Checks how shared libraries are opened and how functions are found in them, on success and on
 * failure. A library is opened first and then searched for a function; either step puts the reason
 * for a failure in why, which must name what was missing. Functions that are found are also
 * called, to show that the pointer leads to the right code.
 */
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tables/http_module.h"

// A test program lives in its own folder of the build tree, away from the
// program: the module is found all the same, with its entry point.
TEST(ProgramModule, FoundFromATestProgramAndNamedWhenMissing) {
  std::string why;
  std::optional<SharedLibrary> http = OpenProgramModule(kHttpModuleFile, why);
  ASSERT_TRUE(http) << why;
  using Entry = const KalvadoHttpServerApi* (*)();
  Entry entry = nullptr;
  ASSERT_TRUE(FindFunction(*http, kHttpModuleEntry, entry, why)) << why;
  ASSERT_NE(entry(), nullptr);
  EXPECT_EQ(entry()->version, kKalvadoHttpVersion);

  why.clear();
  EXPECT_FALSE(OpenProgramModule("kalvado-no-such-module.so", why));
  // The running binary's own folder, read from the /proc link, is among the places tried, so the
  // reason must give the full path there.
  const std::filesystem::path beside =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kalvado-no-such-module.so";
  EXPECT_NE(why.find("not found"), std::string::npos) << why;
  EXPECT_NE(why.find(beside.string()), std::string::npos) << why;
}

TEST(SharedLibrary, FunctionsFoundByNameAndMissingOnesNamed) {
  struct Case {
    const char* library;
    const char* symbol;
    bool found;
    const char* reason;  // in the loader's words, when not found
  };
  for (const Case& c : {Case{"libc.so.6", "strlen", true, ""}, Case{"libc.so.6", "KalvadoNoSuchFunction", false,
                                                                      "KalvadoNoSuchFunction"},
                        Case{"libkalvado-no-such.so.1", "strlen", false, "libkalvado-no-such.so.1"}}) {
    SCOPED_TRACE(std::string(c.library) + " " + c.symbol);
    std::string why;
    std::optional<SharedLibrary> lib = OpenSharedLibrary(c.library, why);
    size_t (*function)(const char*) = nullptr;
    // When the library does not open, the lookup is skipped, so why keeps the loader's reason and
    // function stays null.
    const bool found = lib && FindFunction(*lib, c.symbol, function, why);
    EXPECT_EQ(found, c.found);
    if (found) {
      EXPECT_EQ(function("four"), 4u);
    } else {
      EXPECT_EQ(function, nullptr);
      const std::string text = MissingLibraryText(c.library, "libkalvado-package", why);
      EXPECT_EQ(text.rfind(std::string("cannot load ") + c.library + " (Debian package libkalvado-package): ", 0), 0u)
          << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
  }
}
