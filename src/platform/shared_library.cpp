#include "platform/shared_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

std::string LoaderReason() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

}  // namespace

void SharedLibrary::Close::operator()(void* handle) const { dlclose(handle); }

std::optional<SharedLibrary> OpenSharedLibrary(const std::string& name, std::string& why) {
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    why = LoaderReason();
    return std::nullopt;
  }
  return SharedLibrary{std::unique_ptr<void, SharedLibrary::Close>(handle)};
}

void* LibrarySymbol(const SharedLibrary& lib, const char* symbol, std::string& why) {
  dlerror();
  void* address = dlsym(lib.handle.get(), symbol);
  if (!address) why = LoaderReason();
  return address;
}

void KeepLoaded(SharedLibrary& lib) { (void)lib.handle.release(); }

std::string MissingLibraryText(const std::string& soname, const std::string& package, const std::string& why) {
  return "cannot load " + soname + " (Debian package " + package + "): " + why;
}

std::optional<SharedLibrary> OpenProgramModule(const std::string& file, std::string& why) {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::vector<std::filesystem::path> places;
  if (!ec) {
    places.push_back(program.parent_path() / file);
    places.push_back(program.parent_path() / KALVADO_MODULE_DIR_FROM_PROGRAM / file);
  }
  places.push_back(std::filesystem::path(KALVADO_MODULE_BUILD_DIR) / file);
  std::string looked;
  for (const std::filesystem::path& place : places) {
    if (!std::filesystem::exists(place, ec)) {
      looked += (looked.empty() ? "" : ", ") + place.lexically_normal().string();
      continue;
    }
    // A path with a slash: the loader opens that file, never a search.
    if (auto lib = OpenSharedLibrary(place.string(), why)) return lib;
    return std::nullopt;
  }
  why = "not found (looked for " + looked + ")";
  return std::nullopt;
}
