#include "platform/dirlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool LockDataDir(DirLock& lock, const std::filesystem::path& dir, std::string& reason) {
  const auto path = dir / kLockFileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = "cannot create " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    reason = errno == EWOULDBLOCK ? "another Kalvado is already working in " + dir.string()
                                  : std::string("cannot lock ") + path.string() + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  lock.fd = fd;
  return true;
}

void UnlockDataDir(DirLock& lock) {
  if (lock.fd >= 0) {
    ::flock(lock.fd, LOCK_UN);
    ::close(lock.fd);
    lock.fd = -1;
  }
}
