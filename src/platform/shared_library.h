// A shared library opened while the program runs (dlopen) rather than when
// it starts, for a dependency that only some runs use.
#pragma once
#include <memory>
#include <optional>
#include <string>

// An open library, closed (dlclose) when it is let go. A library opened
// after the start must be closed before the program's exit destroys its
// static objects: its own clean-up runs at the close, and would run after
// them at the exit. An owner that is a function-local static is destroyed
// early enough (it is made after the library's objects).
struct SharedLibrary {
  struct Close {
    void operator()(void* handle) const;
  };
  std::unique_ptr<void, Close> handle;
};

// Opens `name` (a soname, looked for as the dynamic loader looks for the
// program's own libraries), binding every symbol now. nullopt, with the
// loader's reason in `why`, when it cannot.
std::optional<SharedLibrary> OpenSharedLibrary(const std::string& name, std::string& why);

// The address of the function `symbol` in `lib`; nullptr, with the
// loader's reason in `why`, when the library has none of that name.
void* LibrarySymbol(const SharedLibrary& lib, const char* symbol, std::string& why);

// The function `symbol` of `lib` as a pointer of its own type `F`; false,
// with the loader's reason in `why`, when the library has none of that name.
template <typename F>
bool FindFunction(const SharedLibrary& lib, const char* symbol, F& out, std::string& why) {
  void* address = LibrarySymbol(lib, symbol, why);
  if (!address) return false;
  out = reinterpret_cast<F>(address);
  return true;
}

// Leaves `lib` loaded until the process ends, as a library linked into the
// program is. For a library that keeps memory in its own globals (caches,
// a font configuration, threads): closed, that memory would be unreachable.
void KeepLoaded(SharedLibrary& lib);

// Why the library `soname` of the Debian package `package` cannot be used,
// in the words the features report: "cannot load <soname> (Debian package
// <package>): <reason>".
std::string MissingLibraryText(const std::string& soname, const std::string& package, const std::string& why);

// Opens the program's own module `file` (a shared module built with the
// program): beside the running program, then in its installed module folder,
// then in the build tree (for the test programs). nullopt with the loader's
// reason for the last place tried when none holds it.
std::optional<SharedLibrary> OpenProgramModule(const std::string& file, std::string& why);
