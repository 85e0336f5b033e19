// One Kalvado per data directory: two would overwrite each other's files.
#pragma once
#include <filesystem>
#include <string>

struct DirLock {
  int fd = -1;
};

inline constexpr const char* kLockFileName = ".kalvado.lock";

// Takes the advisory lock of the directory; false (with a reason) when
// another process holds it or the lock file cannot be made.
bool LockDataDir(DirLock& lock, const std::filesystem::path& dir, std::string& reason);
void UnlockDataDir(DirLock& lock);
