// The help viewer: the operating instructions "read.me", 16 lines to a
// page in a yellow box, paged with PgUp/PgDn. The file of the working
// directory is shown when there is one, else the one the program came with.
#pragma once
#include <filesystem>
#include <vector>

struct Ui;

// Where the help text the program came with may be, in order: the installed
// share folder (<prefix>/share/kalvado beside <prefix>/bin) and, for a
// program run from its build tree `build_dir`, the checkout's `source_data`
// folder. Paths are taken as given (resolved by the caller).
std::vector<std::filesystem::path> HelpFolders(const std::filesystem::path& program,
                                               const std::filesystem::path& build_dir,
                                               const std::filesystem::path& source_data);

// The menu command. Pages 1..17, so the first 272 lines can be shown; keys
// are compared by their code (PgUp 73, PgDn 81, Ctrl+PgUp 132, Ctrl+PgDn
// 118), Esc leaves. Looked for in the working directory, then in
// `help_folders`. Without the file a message shows for a moment, or until
// a key, which it takes.
void ShowHelp(Ui& ui, const std::filesystem::path& dir, const std::vector<std::filesystem::path>& help_folders);
