// Files of the data directory: typed files of fixed records and CP866 text
// files with CR LF. Names are matched without regard to letter case when a
// file is opened; a created file gets the spelling the caller gives.
// Opening reports failure to the caller; any other I/O error on an open file
// throws IoError, which ends the program (main restores the terminal and
// reports the file and the system's error).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct IoError : std::runtime_error {
  IoError(const std::string& file, int error, const std::string& what);
  std::string file;
  int error;  // errno, or 0 for a short read
};

// The existing file whose name matches `name` without regard to case
// (an exact match first), or nullopt.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& dir, std::string_view name);
bool FileExists(const std::filesystem::path& dir, std::string_view name);
// Size in bytes of an existing file, or -1.
long long FileBytes(const std::filesystem::path& dir, std::string_view name);
bool EraseFile(const std::filesystem::path& dir, std::string_view name);
// Renames `from` (matched without regard to case) to exactly `to`, replacing it.
bool RenameFile(const std::filesystem::path& dir, std::string_view from, std::string_view to);
bool CopyFile(const std::filesystem::path& dir, std::string_view from, std::string_view to);

struct RecordFile {
  std::filesystem::path path;  // empty when closed
  int fd = -1;
  size_t record_size = 1;
  long long position = 0;  // current record
  int write_error = 0;     // opened for reading only: why writing was refused (errno)
};

bool IsOpen(const RecordFile& f);
// Opens an existing file for reading and writing at record 0; a file the
// system lets the program only read is opened for reading, and a write to it
// is then an I/O error with the system's reason.
bool OpenRecords(RecordFile& f, const std::filesystem::path& dir, std::string_view name, size_t record_size);
// Creates the file anew, empty (any spelling of the name that exists is replaced).
bool CreateRecords(RecordFile& f, const std::filesystem::path& dir, std::string_view name, size_t record_size);
void CloseRecords(RecordFile& f);
long long RecordCount(const RecordFile& f);  // whole records
void SeekRecord(RecordFile& f, long long record);
// Reads one record at the current position; a short read is an I/O error.
void ReadRecord(RecordFile& f, void* buffer);
void WriteRecord(RecordFile& f, const void* buffer);
// Cuts the file at the current position.
void TruncateRecords(RecordFile& f);

// Text files. Lines are CP866 bytes without their line end; reading accepts
// CR LF or LF and stops at Ctrl+Z.
bool ReadTextLines(const std::filesystem::path& dir, std::string_view name, std::vector<std::string>& lines);

struct TextFile {
  std::filesystem::path path;
  int fd = -1;
};
bool CreateText(TextFile& f, const std::filesystem::path& dir, std::string_view name);
bool AppendText(TextFile& f, const std::filesystem::path& dir, std::string_view name);
void WriteText(TextFile& f, std::string_view cp866);
void WriteTextLine(TextFile& f, std::string_view cp866);  // followed by CR LF
void CloseText(TextFile& f);
bool IsOpen(const TextFile& f);

// Whole-file helpers.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);
