#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

IoError::IoError(const std::string& f, int e, const std::string& what)
    : std::runtime_error(what), file(f), error(e) {}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

[[noreturn]] void Fail(const fs::path& path, int error, const char* op) {
  std::string what = std::string(op) + " " + path.filename().string() + ": " +
                     (error ? std::strerror(error) : "unexpected end of file");
  throw IoError(path.filename().string(), error, what);
}

// Every spelling of `name` in `dir`.
std::vector<fs::path> AllSpellings(const fs::path& dir, std::string_view name) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (SameIgnoringCase(e.path().filename().string(), name)) out.push_back(e.path());
  }
  return out;
}

bool WriteAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

std::optional<fs::path> FindFile(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  fs::path exact = dir / std::string(name);
  if (fs::is_regular_file(exact, ec)) return exact;
  for (const auto& p : AllSpellings(dir, name))
    if (fs::is_regular_file(p, ec)) return p;
  return std::nullopt;
}

bool FileExists(const fs::path& dir, std::string_view name) { return FindFile(dir, name).has_value(); }

long long FileBytes(const fs::path& dir, std::string_view name) {
  auto p = FindFile(dir, name);
  if (!p) return -1;
  std::error_code ec;
  auto n = fs::file_size(*p, ec);
  return ec ? -1 : static_cast<long long>(n);
}

bool EraseFile(const fs::path& dir, std::string_view name) {
  auto p = FindFile(dir, name);
  if (!p) return false;
  std::error_code ec;
  return fs::remove(*p, ec);
}

bool RenameFile(const fs::path& dir, std::string_view from, std::string_view to) {
  auto p = FindFile(dir, from);
  if (!p) return false;
  for (const auto& other : AllSpellings(dir, to)) {
    std::error_code ec;
    if (other != *p && other.filename() != fs::path(std::string(to))) fs::remove(other, ec);
  }
  std::error_code ec;
  fs::rename(*p, dir / std::string(to), ec);
  return !ec;
}

bool CopyFile(const fs::path& dir, std::string_view from, std::string_view to) {
  auto p = FindFile(dir, from);
  if (!p) return false;
  std::string bytes;
  if (!ReadWholeFile(*p, bytes)) return false;
  for (const auto& other : AllSpellings(dir, to)) {
    std::error_code ec;
    if (other.filename() != fs::path(std::string(to))) fs::remove(other, ec);
  }
  return WriteWholeFile(dir / std::string(to), bytes);
}

bool IsOpen(const RecordFile& f) { return f.fd >= 0; }

bool OpenRecords(RecordFile& f, const fs::path& dir, std::string_view name, size_t record_size) {
  CloseRecords(f);
  auto p = FindFile(dir, name);
  if (!p) return false;
  int write_error = 0;
  int fd = ::open(p->c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    write_error = errno;
    fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return false;
  f.path = *p;
  f.fd = fd;
  f.record_size = record_size ? record_size : 1;
  f.position = 0;
  f.write_error = write_error;
  return true;
}

bool CreateRecords(RecordFile& f, const fs::path& dir, std::string_view name, size_t record_size) {
  CloseRecords(f);
  const fs::path target = dir / std::string(name);
  for (const auto& other : AllSpellings(dir, name)) {
    std::error_code ec;
    if (other.filename() != target.filename()) fs::remove(other, ec);
  }
  int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  f.path = target;
  f.fd = fd;
  f.record_size = record_size ? record_size : 1;
  f.position = 0;
  f.write_error = 0;
  return true;
}

void CloseRecords(RecordFile& f) {
  if (f.fd >= 0) {
    int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) Fail(f.path, errno, "Closing");
  }
}

long long RecordCount(const RecordFile& f) {
  if (f.fd < 0) Fail(f.path, EBADF, "Sizing");
  struct stat st{};
  if (::fstat(f.fd, &st) != 0) Fail(f.path, errno, "Sizing");
  return static_cast<long long>(st.st_size) / static_cast<long long>(f.record_size);
}

void SeekRecord(RecordFile& f, long long record) {
  if (f.fd < 0) Fail(f.path, EBADF, "Positioning");
  if (record < 0) Fail(f.path, EINVAL, "Positioning");
  f.position = record;
}

void ReadRecord(RecordFile& f, void* buffer) {
  if (f.fd < 0) Fail(f.path, EBADF, "Reading");
  size_t got = 0;
  char* p = static_cast<char*>(buffer);
  const off_t base = static_cast<off_t>(f.position * static_cast<long long>(f.record_size));
  while (got < f.record_size) {
    ssize_t r = ::pread(f.fd, p + got, f.record_size - got, base + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      Fail(f.path, errno, "Reading");
    }
    if (r == 0) Fail(f.path, 0, "Reading");
    got += static_cast<size_t>(r);
  }
  ++f.position;
}

void WriteRecord(RecordFile& f, const void* buffer) {
  if (f.fd < 0) Fail(f.path, EBADF, "Writing");
  if (f.write_error) Fail(f.path, f.write_error, "Writing");
  size_t done = 0;
  const char* p = static_cast<const char*>(buffer);
  const off_t base = static_cast<off_t>(f.position * static_cast<long long>(f.record_size));
  while (done < f.record_size) {
    ssize_t w = ::pwrite(f.fd, p + done, f.record_size - done, base + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      Fail(f.path, errno, "Writing");
    }
    done += static_cast<size_t>(w);
  }
  ++f.position;
}

void TruncateRecords(RecordFile& f) {
  if (f.fd < 0) Fail(f.path, EBADF, "Truncating");
  if (f.write_error) Fail(f.path, f.write_error, "Truncating");
  if (::ftruncate(f.fd, static_cast<off_t>(f.position * static_cast<long long>(f.record_size))) != 0)
    Fail(f.path, errno, "Truncating");
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      Fail(path, e, "Reading");
    }
    if (r == 0) break;
    bytes.append(buf, static_cast<size_t>(r));
  }
  ::close(fd);
  return true;
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    int e = errno;
    ::close(fd);
    Fail(path, e, "Writing");
  }
  if (::close(fd) != 0) Fail(path, errno, "Closing");
  return true;
}

bool ReadTextLines(const fs::path& dir, std::string_view name, std::vector<std::string>& lines) {
  auto p = FindFile(dir, name);
  if (!p) return false;
  std::string bytes;
  if (!ReadWholeFile(*p, bytes)) return false;
  lines.clear();
  auto eof = bytes.find('\x1a');
  if (eof != std::string::npos) bytes.resize(eof);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t nl = bytes.find('\n', start);
    size_t end = nl == std::string::npos ? bytes.size() : nl;
    size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes, start, stop - start);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return true;
}

bool IsOpen(const TextFile& f) { return f.fd >= 0; }

bool CreateText(TextFile& f, const fs::path& dir, std::string_view name) {
  CloseText(f);
  const fs::path target = dir / std::string(name);
  for (const auto& other : AllSpellings(dir, name)) {
    std::error_code ec;
    if (other.filename() != target.filename()) fs::remove(other, ec);
  }
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  f.path = target;
  f.fd = fd;
  return true;
}

bool AppendText(TextFile& f, const fs::path& dir, std::string_view name) {
  CloseText(f);
  auto existing = FindFile(dir, name);
  const fs::path target = existing ? *existing : dir / std::string(name);
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  f.path = target;
  f.fd = fd;
  return true;
}

void WriteText(TextFile& f, std::string_view text) {
  if (f.fd < 0) Fail(f.path, EBADF, "Writing");
  if (!WriteAll(f.fd, text.data(), text.size())) Fail(f.path, errno, "Writing");
}

void WriteTextLine(TextFile& f, std::string_view text) {
  WriteText(f, text);
  WriteText(f, "\r\n");
}

void CloseText(TextFile& f) {
  if (f.fd >= 0) {
    int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) Fail(f.path, errno, "Closing");
  }
}
