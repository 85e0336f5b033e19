#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <utility>

#include "platform/text.h"

namespace fs = std::filesystem;

IoError::IoError(const std::string& f, int e, const std::string& what)
    : std::runtime_error(what), file(f), error(e) {}

namespace {


[[noreturn]] void Fail(const fs::path& path, int error, const char* op) {
  std::string what =
      std::string(op) + " " + path.filename().string() + ": " + (error ? ErrorText(error) : "unexpected end of file");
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

FileResult Errno() { return FileResult{errno ? errno : EIO}; }

bool WriteAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) {
      errno = EIO;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Closes a descriptor without a word (the owner is going away).
void CloseQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Flushes a directory, so that a rename in it is on the disk.
FileResult SyncDirectory(const fs::path& dir) {
  const fs::path d = dir.empty() ? fs::path(".") : dir;
  const int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Errno();
  const int r = ::fsync(fd);
  const int e = errno;
  ::close(fd);
  // Some file systems cannot flush a directory; the rename stands all the same.
  if (r != 0 && e != EINVAL && e != EROFS) return FileResult{e};
  return {};
}

// Renames the new file over its target and lets no other spelling stand beside it.
FileResult PutInPlace(const fs::path& temp, const fs::path& target) {
  if (::rename(temp.c_str(), target.c_str()) != 0) return Errno();
  RemoveOtherSpellings(target.parent_path(), target.filename().string());
  return {};
}

// Flushes and closes the new file; its first failure comes out here.
FileResult FinishWriting(NewFile& f) {
  if (f.fd < 0 && f.error == 0) f.error = EBADF;
  if (f.error == 0 && ::fsync(f.fd) != 0) f.error = errno ? errno : EIO;
  if (f.fd >= 0) {
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0 && f.error == 0) f.error = errno ? errno : EIO;
  }
  return FileResult{f.error};
}

// A whole small file written directly (the journal's own new file).
FileResult WriteSynced(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Errno();
  FileResult r;
  if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) r = Errno();
  if (::close(fd) != 0 && r) r = Errno();
  return r;
}

}  // namespace

std::string ErrorText(int error) {
  if (error == kOutsideDirectory) return "a link leads out of the data directory";
  return std::strerror(error);
}

std::string FileResult::Reason() const { return error ? ErrorText(error) : std::string(); }

bool LeadsInside(const fs::path& dir, const fs::path& path) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(dir.empty() ? fs::path(".") : dir, ec);
  if (ec) return false;
  const fs::path full = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto b = base.begin(), f = full.begin();
  for (; b != base.end(); ++b, ++f)
    if (f == full.end() || *b != *f) return false;
  return f != full.end();  // the directory itself is no file of it
}

std::optional<fs::path> FindFile(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  fs::path exact = dir / std::string(name);
  if (fs::is_regular_file(exact, ec)) return exact;
  const fs::path where = exact.parent_path();
  for (const auto& p : AllSpellings(where, exact.filename().string()))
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

void RemoveOtherSpellings(const fs::path& dir, std::string_view name) {
  const fs::path exact = dir / std::string(name);
  const fs::path where = exact.parent_path();
  const std::string file = exact.filename().string();
  for (const auto& other : AllSpellings(where, file)) {
    std::error_code ec;
    if (other.filename().string() != file) fs::remove(other, ec);
  }
}

FileResult EraseFile(const fs::path& dir, std::string_view name) {
  auto p = FindFile(dir, name);
  if (!p) return FileResult{ENOENT};
  if (::unlink(p->c_str()) != 0) return Errno();
  return {};
}

FileResult RenameFile(const fs::path& dir, std::string_view from, std::string_view to) {
  auto p = FindFile(dir, from);
  if (!p) return FileResult{ENOENT};
  const fs::path target = dir / std::string(to);
  if (::rename(p->c_str(), target.c_str()) != 0) return Errno();
  RemoveOtherSpellings(dir, to);
  return SyncDirectory(target.parent_path());
}

FileResult CopyFile(const fs::path& dir, std::string_view from, std::string_view to) {
  auto p = FindFile(dir, from);
  if (!p) return FileResult{ENOENT};
  std::string bytes;
  if (FileResult r = ReadWholeFile(*p, bytes); !r) return r;
  return ReplaceFile(dir, to, bytes);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path(std::move(other.path)),
      replaces(std::move(other.replaces)),
      fd(std::exchange(other.fd, -1)),
      record_size(other.record_size),
      position(other.position),
      write_error(other.write_error) {
  other.path.clear();
  other.replaces.clear();
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    CloseQuietly(fd);
    if (!replaces.empty()) ::unlink(path.c_str());
    path = std::move(other.path);
    other.path.clear();
    replaces = std::move(other.replaces);
    other.replaces.clear();
    fd = std::exchange(other.fd, -1);
    record_size = other.record_size;
    position = other.position;
    write_error = other.write_error;
  }
  return *this;
}

RecordFile::~RecordFile() {
  CloseQuietly(fd);
  if (!replaces.empty()) ::unlink(path.c_str());
}

bool IsOpen(const RecordFile& f) { return f.fd >= 0; }

FileResult OpenRecords(RecordFile& f, const fs::path& dir, std::string_view name, size_t record_size) {
  CloseRecords(f);
  auto p = FindFile(dir, name);
  if (!p) return FileResult{ENOENT};
  int write_error = 0;
  int fd = -1;
  if (!LeadsInside(dir, *p)) {
    write_error = kOutsideDirectory;
  } else {
    fd = ::open(p->c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) write_error = errno;
  }
  if (fd < 0) fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Errno();
  f.path = *p;
  f.fd = fd;
  f.record_size = record_size ? record_size : 1;
  f.position = 0;
  f.write_error = write_error;
  return {};
}

FileResult CreateRecords(RecordFile& f, const fs::path& dir, std::string_view name, size_t record_size) {
  CloseRecords(f);
  const fs::path target = dir / std::string(name);
  RemoveOtherSpellings(dir, name);
  std::error_code ec;
  if (fs::is_symlink(target, ec) && !LeadsInside(dir, target) && ::unlink(target.c_str()) != 0) return Errno();
  int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Errno();
  f.path = target;
  f.fd = fd;
  f.record_size = record_size ? record_size : 1;
  f.position = 0;
  f.write_error = 0;
  return {};
}

void CloseRecords(RecordFile& f) {
  if (!f.replaces.empty()) {
    // Never put in place: the file it was to replace stays as it is.
    CloseQuietly(f.fd);
    ::unlink(f.path.c_str());
    f.replaces.clear();
    return;
  }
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

void ReadRecord(RecordFile& f, void* buffer) { ReadRecords(f, buffer, 1); }

void ReadRecords(RecordFile& f, void* buffer, long long count) {
  if (f.fd < 0) Fail(f.path, EBADF, "Reading");
  if (count < 0) Fail(f.path, EINVAL, "Reading");
  const size_t bytes = f.record_size * static_cast<size_t>(count);
  size_t got = 0;
  char* p = static_cast<char*>(buffer);
  const off_t base = static_cast<off_t>(f.position * static_cast<long long>(f.record_size));
  while (got < bytes) {
    ssize_t r = ::pread(f.fd, p + got, bytes - got, base + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      Fail(f.path, errno, "Reading");
    }
    if (r == 0) Fail(f.path, 0, "Reading");
    got += static_cast<size_t>(r);
  }
  f.position += count;
}

void SyncRecords(RecordFile& f) {
  if (f.fd < 0) Fail(f.path, EBADF, "Writing");
  if (::fdatasync(f.fd) != 0) Fail(f.path, errno, "Writing");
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
    if (w == 0) Fail(f.path, EIO, "Writing");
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

FileResult ReadWholeFile(const fs::path& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Errno();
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
  return {};
}

std::optional<fs::path> RunningProgram() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  if (ec || p.empty()) return std::nullopt;
  return p;
}

FileResult ReadTextLines(const fs::path& dir, std::string_view name, std::vector<std::string>& lines) {
  auto p = FindFile(dir, name);
  if (!p) return FileResult{ENOENT};
  std::string bytes;
  if (FileResult r = ReadWholeFile(*p, bytes); !r) return r;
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
  return {};
}

NewFile::NewFile(NewFile&& other) noexcept
    : target(std::move(other.target)),
      temp(std::move(other.temp)),
      fd(std::exchange(other.fd, -1)),
      error(other.error) {
  other.target.clear();
  other.temp.clear();
}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
  if (this != &other) {
    DiscardNewFile(*this);
    target = std::move(other.target);
    temp = std::move(other.temp);
    other.target.clear();
    other.temp.clear();
    fd = std::exchange(other.fd, -1);
    error = other.error;
  }
  return *this;
}

NewFile::~NewFile() { DiscardNewFile(*this); }

void DiscardNewFile(NewFile& f) {
  CloseQuietly(f.fd);
  if (!f.temp.empty()) ::unlink(f.temp.c_str());
  f.temp.clear();
  f.target.clear();
  f.error = 0;
}

FileResult StartNewFile(NewFile& f, const fs::path& dir, std::string_view name) {
  DiscardNewFile(f);
  const fs::path exact = dir / std::string(name);
  const std::string file = exact.filename().string();
  if (file.empty() || file == "." || file == "..") return FileResult{EINVAL};
  std::error_code ec;
  if (fs::is_directory(exact, ec)) return FileResult{EISDIR};
  // The existing file under any spelling keeps its permissions; one the
  // system lets the program only read is not replaced behind its back.
  mode_t mode = 0644;
  if (auto old = FindFile(dir, name)) {
    const int probe = ::open(old->c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) return Errno();
    struct stat st{};
    if (::fstat(probe, &st) == 0) mode = st.st_mode & 07777;
    ::close(probe);
  }
  const fs::path temp = exact.parent_path() / (std::string(kNewFilePrefix) + file);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Errno();
  f.target = exact;
  f.temp = temp;
  f.fd = fd;
  f.error = 0;
  if (::fchmod(fd, mode) != 0) f.error = errno;
  return {};
}

void WriteNew(NewFile& f, const void* data, size_t bytes) {
  if (f.error) return;
  if (f.fd < 0) {
    f.error = EBADF;
    return;
  }
  if (!WriteAll(f.fd, data, bytes)) f.error = errno ? errno : EIO;
}

void WriteNew(NewFile& f, std::string_view bytes) { WriteNew(f, bytes.data(), bytes.size()); }

FileResult CommitNewFile(NewFile& f) {
  FileResult r = FinishWriting(f);
  if (r) r = PutInPlace(f.temp, f.target);
  if (!r) {
    DiscardNewFile(f);
    return r;
  }
  const fs::path dir = f.target.parent_path();
  f.temp.clear();
  f.target.clear();
  return SyncDirectory(dir);
}

namespace {

// Renames each complete new file of `dir` over its target, all or none: the
// journal naming them is on the disk before the first rename, so a start
// after a kill completes the renames. `renamed` counts those done; after a
// failure at the first nothing is replaced and the journal is gone.
FileResult RenameTogether(const fs::path& dir, const std::vector<std::pair<fs::path, fs::path>>& moves,
                          size_t& renamed) {
  renamed = 0;
  std::string journal;
  for (const auto& [temp, target] : moves) {
    if (temp.parent_path() != dir || target.parent_path() != dir) return FileResult{EXDEV};
    const std::string t = temp.filename().string(), n = target.filename().string();
    if (t.find('\n') != std::string::npos || n.find('\n') != std::string::npos) return FileResult{EINVAL};
    journal += t + "\n" + n + "\n";
  }
  const fs::path journal_path = dir / std::string(kReplacementJournal);
  const fs::path journal_new = dir / (std::string(kNewFilePrefix) + std::string(kReplacementJournal));
  FileResult r = WriteSynced(journal_new, journal);
  if (r && ::rename(journal_new.c_str(), journal_path.c_str()) != 0) r = Errno();
  if (r) r = SyncDirectory(dir);
  if (!r) {
    ::unlink(journal_new.c_str());
    ::unlink(journal_path.c_str());
    return r;
  }
  for (const auto& [temp, target] : moves) {
    r = PutInPlace(temp, target);
    if (!r) {
      // Nothing replaced yet: the old set stands. Otherwise the journal stays
      // and the next start completes the replacement.
      if (renamed == 0) ::unlink(journal_path.c_str());
      return r;
    }
    ++renamed;
  }
  r = SyncDirectory(dir);
  if (!r) return r;  // the journal stays: the next start completes what may not be on the disk
  ::unlink(journal_path.c_str());
  return SyncDirectory(dir);
}

}  // namespace

FileResult CommitNewFiles(std::initializer_list<NewFile*> files) {
  auto discard_all = [&](FileResult r) {
    for (NewFile* f : files) DiscardNewFile(*f);
    return r;
  };
  if (files.size() == 0) return {};
  std::vector<std::pair<fs::path, fs::path>> moves;
  for (NewFile* f : files) {
    if (FileResult r = FinishWriting(*f); !r) return discard_all(r);
    moves.emplace_back(f->temp, f->target);
  }
  size_t renamed = 0;
  const FileResult r = RenameTogether((*files.begin())->target.parent_path(), moves, renamed);
  // Renamed files are in place; after a partial renaming the rest waits for the next start.
  if (renamed > 0)
    for (NewFile* f : files) f->temp.clear();
  if (!r) return discard_all(r);
  for (NewFile* f : files) f->target.clear();
  return r;
}

FileResult CreateRecordsBeside(RecordFile& f, const fs::path& dir, std::string_view name, size_t record_size) {
  CloseRecords(f);
  NewFile probe;  // the checks and the hidden name of a replacement
  if (FileResult r = StartNewFile(probe, dir, name); !r) return r;
  f.fd = std::exchange(probe.fd, -1);
  f.path = probe.temp;
  f.replaces = probe.target;
  probe.temp.clear();
  f.record_size = record_size ? record_size : 1;
  f.position = 0;
  f.write_error = 0;
  return {};
}

FileResult PutRecordsInPlace(std::initializer_list<RecordFile*> files) {
  auto discard_all = [&](FileResult r) {
    for (RecordFile* f : files) {
      CloseQuietly(f->fd);
      if (!f->replaces.empty()) ::unlink(f->path.c_str());
      f->replaces.clear();
      f->path.clear();
    }
    return r;
  };
  if (files.size() == 0) return {};
  std::vector<std::pair<fs::path, fs::path>> moves;
  for (RecordFile* f : files) {
    if (f->fd < 0 || f->replaces.empty()) return discard_all(FileResult{EBADF});
    if (::fsync(f->fd) != 0) return discard_all(Errno());
    moves.emplace_back(f->path, f->replaces);
  }
  size_t renamed = 0;
  const FileResult r = RenameTogether((*files.begin())->replaces.parent_path(), moves, renamed);
  if (!r) {
    if (renamed > 0)
      for (RecordFile* f : files) f->replaces.clear();  // the next start completes the renames
    return discard_all(r);
  }
  // The files stay open: the same files, now under their names.
  for (RecordFile* f : files) {
    f->path = f->replaces;
    f->replaces.clear();
  }
  return r;
}

void FinishReplacements(const fs::path& dir) {
  const fs::path journal_path = dir / std::string(kReplacementJournal);
  std::string journal;
  std::error_code ec;
  if (fs::is_regular_file(journal_path, ec) && ReadWholeFile(journal_path, journal)) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < journal.size()) {
      const size_t nl = journal.find('\n', start);
      if (nl == std::string::npos) break;
      names.push_back(journal.substr(start, nl - start));
      start = nl + 1;
    }
    for (size_t i = 0; i + 1 < names.size(); i += 2) {
      const std::string& temp = names[i];
      const std::string& target = names[i + 1];
      // Only names of this directory, as the commit wrote them.
      if (temp.rfind(kNewFilePrefix, 0) != 0 || temp.find('/') != std::string::npos ||
          target.empty() || target.find('/') != std::string::npos || target == "." || target == "..")
        continue;
      if (fs::is_regular_file(dir / temp, ec)) PutInPlace(dir / temp, dir / target);
    }
    SyncDirectory(dir);
    ::unlink(journal_path.c_str());
    SyncDirectory(dir);
  }
  // New files whose replacement never came to its commit.
  RemoveUnfinishedNewFiles(dir);
}

void RemoveUnfinishedNewFiles(const fs::path& dir) {
  std::error_code ec;
  if (fs::exists(dir / std::string(kReplacementJournal), ec)) return;
  bool removed = false;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    std::error_code kind;
    if (name.rfind(kNewFilePrefix, 0) == 0 && e.is_regular_file(kind)) removed = fs::remove(e.path(), kind) || removed;
  }
  if (removed) SyncDirectory(dir);
}

FileResult ReplaceFile(const fs::path& dir, std::string_view name, std::string_view bytes) {
  NewFile f;
  if (FileResult r = StartNewFile(f, dir, name); !r) return r;
  WriteNew(f, bytes);
  return CommitNewFile(f);
}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    if (IsOpen(*this)) DiscardNewFile(file);
    path = std::move(other.path);
    other.path.clear();
    file = std::move(other.file);
    unwinding = other.unwinding;
  }
  return *this;
}

TextFile::~TextFile() {
  if (IsOpen(*this) && std::uncaught_exceptions() <= unwinding) CommitNewFile(file);
}

bool IsOpen(const TextFile& f) { return f.file.fd >= 0; }

FileResult CreateText(TextFile& f, const fs::path& dir, std::string_view name) {
  if (IsOpen(f)) DiscardNewFile(f.file);
  f.path.clear();
  if (FileResult r = StartNewFile(f.file, dir, name); !r) return r;
  f.path = dir / std::string(name);
  f.unwinding = std::uncaught_exceptions();
  return {};
}

void WriteText(TextFile& f, std::string_view text) {
  if (!IsOpen(f)) Fail(f.path, EBADF, "Writing");
  WriteNew(f.file, text);
  if (f.file.error) {
    const int error = f.file.error;
    DiscardNewFile(f.file);
    Fail(f.path, error, "Writing");
  }
}

void WriteTextLine(TextFile& f, std::string_view text) {
  WriteText(f, text);
  WriteText(f, "\r\n");
}

void CloseText(TextFile& f) {
  if (!IsOpen(f)) return;
  if (FileResult r = CommitNewFile(f.file); !r) Fail(f.path, r.error, "Writing");
}
