// File names typed by the director (the import's source and output, backup
// extensions, the deal copy's extension) name files of the data directory
// and nothing else: no absolute path, no "..", no folder part where a plain
// name is asked for, nothing that leads outside through a link, and none of
// the program's own files (the lock, the configuration, the files of an
// unfinished replacement).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

enum class NameRefusal {
  kNone,
  kEmpty,        // nothing typed
  kAbsolute,     // starts with "/"
  kParent,       // has a ".." part
  kFolder,       // has a "/" where a plain name is asked for
  kControl,      // has a control character
  kProgramFile,  // one of the program's own files
  kOutside,      // leads outside the data directory (through a link)
};

enum class NameForm {
  kPath,   // a file of the data directory or of a folder inside it
  kPlain,  // a file of the data directory itself: no folder part
};

// Why `name` may not be used in `dir`, or kNone.
NameRefusal CheckTypedName(const std::filesystem::path& dir, std::string_view name, NameForm form);
// The message for the director (CP866), without the name itself.
std::string NameRefusalText(NameRefusal refusal);

// An extension typed for backup copies (the tournament's files, the deal
// copy "Hands."): only Latin letters, digits, "_" and "-", at least one.
bool IsExtensionText(std::string_view text);
// The message for an extension that is not such a text (CP866).
std::string ExtensionRefusalText();
