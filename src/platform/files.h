// Files of the data directory: typed files of fixed records and CP866 text
// files with CR LF. Names are matched without regard to letter case when a
// file is opened; a created file gets the spelling the caller gives.
// Opening, creating, renaming and replacing report their outcome as a
// FileResult with the system's reason; any other I/O error on an open file
// throws IoError, which ends the program (main restores the terminal and
// reports the file and the system's error). Record and text files are
// move-only and close themselves.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The reason given for a write refused because the file, through a link,
// lies outside the directory it was opened in (no errno has it).
inline constexpr int kOutsideDirectory = -1;
// The system's text for an errno, or ours for kOutsideDirectory.
std::string ErrorText(int error);

struct IoError : std::runtime_error {
  IoError(const std::string& file, int error, const std::string& what);
  std::string file;
  int error;  // errno, or 0 for a short read
};

// The outcome of an operation on a file: error 0 when it worked, otherwise
// the system's reason (errno; ENOENT for a file that is not there).
struct FileResult {
  int error = 0;
  explicit operator bool() const { return error == 0; }
  std::string Reason() const;  // the system's text for error
};

// The existing file whose name matches `name` without regard to case
// (an exact match first), or nullopt.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& dir, std::string_view name);
bool FileExists(const std::filesystem::path& dir, std::string_view name);
// `path` (which exists or not) lies within `dir` once links are followed.
bool LeadsInside(const std::filesystem::path& dir, const std::filesystem::path& path);
// The running program's own file (resolved, without links), or nullopt
// where the system does not tell it.
std::optional<std::filesystem::path> RunningProgram();
// Size in bytes of an existing file, or -1.
long long FileBytes(const std::filesystem::path& dir, std::string_view name);
FileResult EraseFile(const std::filesystem::path& dir, std::string_view name);
// Renames `from` (matched without regard to case) to exactly `to`, replacing it.
FileResult RenameFile(const std::filesystem::path& dir, std::string_view from, std::string_view to);
// Copies `from` to exactly `to`, which is replaced only once the copy is complete.
FileResult CopyFile(const std::filesystem::path& dir, std::string_view from, std::string_view to);
// A file created as `name` takes its place alone: every other spelling of
// the name (another letter case) in the directory is removed.
void RemoveOtherSpellings(const std::filesystem::path& dir, std::string_view name);

struct RecordFile {
  std::filesystem::path path;      // empty when closed
  std::filesystem::path replaces;  // made by CreateRecordsBeside and not yet in place: its target
  int fd = -1;
  size_t record_size = 1;
  long long position = 0;  // current record
  int write_error = 0;     // opened for reading only: why writing was refused (errno)

  RecordFile() = default;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  ~RecordFile();  // closes without a word: CloseRecords reports a failed close
};

bool IsOpen(const RecordFile& f);
// Opens an existing file for reading and writing at record 0; a file the
// system lets the program only read is opened for reading, and a write to it
// is then an I/O error with the system's reason. So is a file that a link
// puts outside `dir` (write_error kOutsideDirectory): writing in place
// never follows a link out of the directory.
FileResult OpenRecords(RecordFile& f, const std::filesystem::path& dir, std::string_view name, size_t record_size);
// Creates the file anew, empty (any spelling of the name that exists is
// replaced; a link leading out of `dir` is replaced, not followed).
FileResult CreateRecords(RecordFile& f, const std::filesystem::path& dir, std::string_view name, size_t record_size);
void CloseRecords(RecordFile& f);
long long RecordCount(const RecordFile& f);  // whole records
void SeekRecord(RecordFile& f, long long record);
// Reads one record at the current position; a short read is an I/O error.
void ReadRecord(RecordFile& f, void* buffer);
// Reads `count` records from the current position in one go; the same.
void ReadRecords(RecordFile& f, void* buffer, long long count);
void WriteRecord(RecordFile& f, const void* buffer);
// Flushes what was written to the disk (a failure is an I/O error).
void SyncRecords(RecordFile& f);
// Cuts the file at the current position.
void TruncateRecords(RecordFile& f);

// Text files. Lines are CP866 bytes without their line end; reading accepts
// CR LF or LF and stops at Ctrl+Z.
FileResult ReadTextLines(const std::filesystem::path& dir, std::string_view name, std::vector<std::string>& lines);

// A text file written anew: it replaces the file of its name when it is
// closed (see NewFile below), so a report cut short leaves the old one.
// Whole-file helpers.
FileResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Replacing a whole file. The new content is written into a file beside the
// old one (a hidden name starting with kNewFilePrefix), flushed to the disk
// and then renamed over the old file, so a kill, a full disk or any other
// failure leaves the old file as it was. Writing keeps the first failure and
// the commit reports it; nothing of the new file is left behind then.
inline constexpr std::string_view kNewFilePrefix = ".kalvado-new-";
// The journal of a replacement of several files at once.
inline constexpr std::string_view kReplacementJournal = ".kalvado-replace";

struct NewFile {
  std::filesystem::path target;  // the file it replaces: dir / name as given
  std::filesystem::path temp;    // where it is written until the commit
  int fd = -1;
  int error = 0;  // the first failure while writing

  NewFile() = default;
  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&& other) noexcept;
  ~NewFile();  // an uncommitted new file is discarded
};
// Starts the new content of `name`. A file of that name that the system lets
// the program only read is not replaced (the reason is returned).
FileResult StartNewFile(NewFile& f, const std::filesystem::path& dir, std::string_view name);
void WriteNew(NewFile& f, const void* data, size_t bytes);
void WriteNew(NewFile& f, std::string_view bytes);
// Flushes the new file and renames it over the target (other spellings of
// the name go, the directory is flushed too).
FileResult CommitNewFile(NewFile& f);
// Several new files of one directory take their places together: either all
// of them or none, even across a kill (FinishReplacements completes a
// replacement that had begun its renames). On failure all are discarded.
FileResult CommitNewFiles(std::initializer_list<NewFile*> files);
void DiscardNewFile(NewFile& f);
// At start-up, before any file of the directory is read: completes a
// replacement of several files that was stopped during its renames, and
// removes the new files of replacements that never came to their commit.
void FinishReplacements(const std::filesystem::path& dir);
// Removes the new files that a killed writer left in `dir` (a folder the
// program writes whole files into, before it writes there again). A folder
// holding the journal of an unfinished replacement is left to FinishReplacements.
void RemoveUnfinishedNewFiles(const std::filesystem::path& dir);
// `bytes` become the whole content of `name`, replacing it only when complete.
FileResult ReplaceFile(const std::filesystem::path& dir, std::string_view name, std::string_view bytes);

// Files of records filled in place before they replace the files of their
// names (a new tournament's set): created beside the file of `name` under
// the hidden name of a replacement and open for reading and writing, while
// the file of that name stays untouched. Closed (or destroyed) before
// PutRecordsInPlace, it is removed.
FileResult CreateRecordsBeside(RecordFile& f, const std::filesystem::path& dir, std::string_view name,
                               size_t record_size);
// Flushes such files and puts them in place of their names all together, as
// CommitNewFiles does; they stay open, now under their names. On failure
// none replaces its file and all are closed and removed.
FileResult PutRecordsInPlace(std::initializer_list<RecordFile*> files);

struct TextFile {
  std::filesystem::path path;  // the file it replaces; empty when closed
  NewFile file;
  int unwinding = 0;  // exceptions in flight when it was created

  TextFile() = default;
  TextFile(TextFile&& other) noexcept = default;
  TextFile& operator=(TextFile&& other) noexcept;
  // Left open, it is put in place as by CloseText (without a word on
  // failure), unless an exception is ending its writer: then it is discarded.
  ~TextFile();
};
FileResult CreateText(TextFile& f, const std::filesystem::path& dir, std::string_view name);
// A failed write is an I/O error; the old file stays.
void WriteText(TextFile& f, std::string_view cp866);
void WriteTextLine(TextFile& f, std::string_view cp866);  // followed by CR LF
// Puts the text in place of the old file; a failure is an I/O error.
void CloseText(TextFile& f);
bool IsOpen(const TextFile& f);
